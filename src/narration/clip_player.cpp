// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors

// What the clip player does alike on every system; the sound output itself is in
// clip_player_pulse.cpp (Linux) and clip_player_waveout.cpp (Windows).
#include "narration/clip_player.h"

#include "narration/full_scale.h"
#include "narration/wav_frame_source.h"

#include <QMetaObject>
#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace narration {

namespace {

// Samples made in memory, handed over as a clip file's are: float frames clipped to full scale.
class MemoryFrames : public QIODevice
{
public:
    explicit MemoryFrames(std::vector<float> samples)
        : m_samples(std::move(samples))
    { }

    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override
    {
        return qint64((m_samples.size() - m_next) * sizeof(float)) + QIODevice::bytesAvailable();
    }
    bool atEnd() const override
    {
        return !isOpen() || (m_next == m_samples.size() && QIODevice::bytesAvailable() == 0);
    }

protected:
    qint64 readData(char* data, qint64 maxSize) override
    {
        const std::size_t count = std::min(std::size_t(maxSize) / sizeof(float), m_samples.size() - m_next);
        // `data` need not be aligned for floats: each sample is copied in.
        for (std::size_t i = 0; i < count; ++i) {
            const float sample = ClampToFullScale(m_samples[m_next + i]);
            std::memcpy(data + i * sizeof(float), &sample, sizeof(float));
        }
        m_next += count;
        return qint64(count * sizeof(float));
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    std::vector<float> m_samples;
    std::size_t m_next = 0;
};

} // namespace

void ClipPlayer::PlayClip(const QString& name)
{
    m_fileName = name; // 1. the file name
    CloseClip(); // 2. the loaded clip stops at once
    std::unique_ptr<WavFrameSource> clip = WavFrameSource::Open(name); // 3. throws LabError
    m_sourceRate = clip->FileSampleRate();
    m_sourceChannels = clip->FileChannelCount();
    m_source = std::move(clip);
    StartPlayback(); // 4. returns at once
}

void ClipPlayer::PlaySamples(std::vector<float> samples, int rate, int channels, const QString& name)
{
    if (rate < 1 || channels < 1 || samples.size() % std::size_t(channels) != 0)
        throw std::invalid_argument("PlaySamples: a rate and a channel count of at least 1, and whole frames");
    auto frames = std::make_unique<MemoryFrames>(std::move(samples));
    m_fileName = name;
    CloseClip();
    m_sourceRate = rate;
    m_sourceChannels = channels;
    m_source = std::move(frames);
    StartPlayback();
}

void ClipPlayer::Stop()
{
    CloseClip();
}

const WavFrameSource* ClipPlayer::LoadedClip() const
{
    return qobject_cast<const WavFrameSource*>(m_source.get());
}

bool ClipPlayer::IsPlaying() const
{
    return PlaybackState() != State::Stopped;
}

bool ClipPlayer::HasLoadedClip() const
{
    return m_source != nullptr;
}

void ClipPlayer::FailLater() noexcept
{
    // From the event loop, so that whoever started the clip has finished doing so when it hears of
    // the failure; dropped if the player has closed the clip by then.
    try {
        QMetaObject::invokeMethod(
            this,
            [this, clip = m_clipsClosed] {
                if (clip == m_clipsClosed)
                    Q_EMIT PlaybackFailed();
            },
            Qt::QueuedConnection);
    } catch (...) {
        // Without memory for the call, the failure goes untold, as in the laboratory work.
    }
}

} // namespace narration

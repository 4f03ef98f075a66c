// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors

#include "narration/clip_player.h"

#include "narration/wav_frame_source.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QCoreApplication>
#include <QMediaDevices>
#include <QPointer>

#include <sndfile.h>

#include <algorithm>
#include <array>

namespace {

// After the source has run dry the output still plays what it holds; the stream is released
// this long after its buffer would have been played out.
constexpr int ReleaseMarginMs = 500;

// The format to ask the output for: the file's own rate and channel count if the device takes
// them, otherwise the device's preferred format (the frame source converts).
QAudioFormat OutputFormatFor(const QAudioDevice& device, const narration::WavFrameSource& source)
{
    QAudioFormat wanted;
    wanted.setSampleRate(source.FileSampleRate());
    wanted.setChannelCount(source.FileChannelCount());
    wanted.setChannelConfig(QAudioFormat::defaultChannelConfigForChannelCount(source.FileChannelCount()));

    const int encoding = source.FileFormat() & SF_FORMAT_SUBMASK;
    const bool narrow = encoding == SF_FORMAT_PCM_U8 || encoding == SF_FORMAT_PCM_S8 || encoding == SF_FORMAT_PCM_16
        || encoding == SF_FORMAT_ULAW || encoding == SF_FORMAT_ALAW;
    using Formats = std::array<QAudioFormat::SampleFormat, 4>;
    const Formats formats = narrow
        ? Formats { QAudioFormat::Int16, QAudioFormat::Float, QAudioFormat::Int32, QAudioFormat::UInt8 }
        : Formats { QAudioFormat::Float, QAudioFormat::Int32, QAudioFormat::Int16, QAudioFormat::UInt8 };
    for (const QAudioFormat::SampleFormat format : formats) {
        wanted.setSampleFormat(format);
        if (device.isFormatSupported(wanted))
            return wanted;
    }
    const QAudioFormat preferred = device.preferredFormat();
    if (preferred.isValid())
        return preferred;
    wanted.setSampleFormat(QAudioFormat::Int16);
    return wanted;
}

// Deletes a stopped output later: Qt's PulseAudio output processes events in its destructor,
// which must not happen in the middle of PlayClip.
void Dispose(std::unique_ptr<QAudioSink> sink)
{
    if (!sink)
        return;
    sink->disconnect();
    sink->stop();
    if (QCoreApplication::instance())
        sink.release()->deleteLater();
}

} // namespace

ClipPlayer::ClipPlayer(QObject* parent)
    : QObject(parent)
{
    m_release.setSingleShot(true);
    connect(&m_release, &QTimer::timeout, this, &ClipPlayer::ReleaseOutput);
}

ClipPlayer::~ClipPlayer()
{
    CloseClip();
}

void ClipPlayer::PlayClip(const QString& name)
{
    m_fileName = name; // 1. the file name
    CloseClip(); // 2. the loaded clip stops at once
    m_source = narration::WavFrameSource::Open(name); // 3. throws forms::LabError
    StartPlayback(); // 4. returns at once
}

bool ClipPlayer::HasLoadedClip() const
{
    return m_source != nullptr;
}

bool ClipPlayer::IsPlaying() const
{
    if (!m_sink)
        return false;
    const QAudio::State state = m_sink->state();
    return state == QAudio::ActiveState || state == QAudio::IdleState;
}

QAudio::State ClipPlayer::PlaybackState() const
{
    return m_sink ? m_sink->state() : QAudio::StoppedState;
}

qint64 ClipPlayer::ProcessedUSecs() const
{
    return m_sink ? m_sink->processedUSecs() : m_playedUSecs;
}

void ClipPlayer::CloseClip() noexcept
{
    m_release.stop();
    m_playedUSecs = 0;
    // Take both out first, so that the player is consistent whatever runs while they go.
    std::unique_ptr<QAudioSink> sink = std::move(m_sink);
    std::unique_ptr<narration::WavFrameSource> source = std::move(m_source);
    Dispose(std::move(sink)); // the stream is disconnected here: the sound stops at once
    source.reset(); // closes the file
}

void ClipPlayer::StartPlayback() noexcept
{
    try {
        const QAudioDevice device = QMediaDevices::defaultAudioOutput();
        if (device.isNull())
            return; // no audio output (no server reachable): nothing is heard
        m_source->SetOutputFormat(OutputFormatFor(device, *m_source));
        if (!m_source->open(QIODevice::ReadOnly | QIODevice::Unbuffered))
            return;
        auto sink = std::make_unique<QAudioSink>(device, m_source->OutputFormat());
        if (sink->isNull())
            return;
        const QPointer<QAudioSink> watched(sink.get());
        // Qt's PulseAudio output may report from its own thread: handle it on this one.
        connect(
            sink.get(), &QAudioSink::stateChanged, this,
            [this, watched](QAudio::State state) {
                if (watched && watched == m_sink.get())
                    OnOutputStateChanged(state);
            },
            Qt::QueuedConnection);
        sink->start(m_source.get());
        if (sink->state() == QAudio::StoppedState) {
            Dispose(std::move(sink)); // could not start: reported to no one
            return;
        }
        m_sink = std::move(sink);
    } catch (...) {
        // A failure to start playback is reported to no one.
    }
}

void ClipPlayer::OnOutputStateChanged(QAudio::State state)
{
    if (state == QAudio::IdleState && m_source && m_source->atEnd()) {
        // Everything has been handed over; what the output holds plays out first.
        const qint64 bufferedUSecs
            = m_sink->format().durationForBytes(qint32(qMax<qsizetype>(m_sink->bufferSize(), 0)));
        m_release.start(int(std::clamp<qint64>(bufferedUSecs / 1000, 0, 60000)) + ReleaseMarginMs);
    } else if (state == QAudio::StoppedState) {
        // The output gave up (the server went away): the clip stays loaded, silent.
        m_release.stop();
        m_playedUSecs = m_sink->processedUSecs();
        Dispose(std::move(m_sink));
    }
}

void ClipPlayer::ReleaseOutput()
{
    if (!m_sink)
        return;
    m_playedUSecs = m_sink->processedUSecs();
    Dispose(std::move(m_sink));
    Q_EMIT PlaybackEnded();
}

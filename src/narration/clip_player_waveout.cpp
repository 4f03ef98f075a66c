// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors

// The clip player's sound output on Windows: WinMM's wave mapper, which plays on the default
// device and converts the clip's float frames to what it takes. A few buffers of about 60 ms each
// are queued ahead; the device signals an event each time it has played one out, and that event
// becomes a call on the player's thread, which hands the device the next piece of the clip.
#include "narration/clip_phase.h"
#include "narration/clip_player.h"

#include <QTimer>
#include <QWinEventNotifier>
#include <algorithm>
#include <array>

// clang-format off
#include <windows.h>
#include <mmreg.h>
#include <mmsystem.h>
// clang-format on

namespace narration {

namespace {

// What is queued ahead of what is heard: BufferCount buffers of 1/BuffersPerSecond s each, enough
// to ride out a busy moment of the program's thread, which feeds them.
constexpr std::size_t BufferCount = 4;
constexpr int BuffersPerSecond = 16;

// A device that takes buffers but plays nothing for this long has gone (unplugged, or its driver
// stopped): the clip is given up as lost.
constexpr int StallLimitMs = 2000;
constexpr int WatchIntervalMs = 250;

using Phase = ClipPhase;

// KSDATAFORMAT_SUBTYPE_IEEE_FLOAT, the sub-format of 32-bit float samples.
constexpr GUID FloatSamples = { 0x00000003, 0x0000, 0x0010, { 0x80, 0x00, 0x00, 0xaa, 0x00, 0x38, 0x9b, 0x71 } };

// The wave format of float frames with `channels` channels at `rate`, the speakers in the order a
// WAV file gives them (front left, front right, centre, ...); past the 18 it names, none.
WAVEFORMATEXTENSIBLE FloatFormat(int rate, int channels)
{
    WAVEFORMATEXTENSIBLE format {};
    format.Format.wFormatTag = WAVE_FORMAT_EXTENSIBLE;
    format.Format.nChannels = WORD(channels);
    format.Format.nSamplesPerSec = DWORD(rate);
    format.Format.wBitsPerSample = 32;
    format.Format.nBlockAlign = WORD(channels * int(sizeof(float)));
    format.Format.nAvgBytesPerSec = format.Format.nSamplesPerSec * format.Format.nBlockAlign;
    format.Format.cbSize = sizeof(WAVEFORMATEXTENSIBLE) - sizeof(WAVEFORMATEX);
    format.Samples.wValidBitsPerSample = 32;
    format.dwChannelMask = channels >= 18 ? DWORD((1u << 18) - 1) : DWORD((1u << channels) - 1);
    format.SubFormat = FloatSamples;
    return format;
}

} // namespace

struct ClipPlayer::Stream
{
    quint64 id = 0;
    HWAVEOUT handle = nullptr;
    HANDLE played = nullptr; // signalled by the device when a buffer has played out
    // Both are let go with deleteLater: the stream can end in a call from either.
    QWinEventNotifier* notifier = nullptr;
    QTimer* watch = nullptr; // notices a device that has stopped playing
    std::array<WAVEHDR, BufferCount> headers {};
    std::array<std::vector<char>, BufferCount> buffers;
    Phase phase = Phase::Flowing;
    int rate = 0;
    qint64 handedUSecs = 0; // the length of the sound handed over
    mutable qint64 heardUSecs = 0; // the last position reading
    qint64 lastPosition = -1; // for the stall watch
    int stalledMs = 0;

    // The device has played `frames` frames of the clip: false when it cannot tell.
    bool Position(qint64& frames) const
    {
        MMTIME time {};
        time.wType = TIME_SAMPLES;
        if (waveOutGetPosition(handle, &time, sizeof(time)) != MMSYSERR_NOERROR || time.wType != TIME_SAMPLES)
            return false;
        frames = qint64(time.u.sample);
        return true;
    }

    bool Queued() const
    {
        return std::any_of(headers.begin(), headers.end(),
            [](const WAVEHDR& header) { return (header.dwFlags & WHDR_PREPARED) && !(header.dwFlags & WHDR_DONE); });
    }
};

ClipPlayer::ClipPlayer(QObject* parent)
    : QObject(parent)
{ }

ClipPlayer::~ClipPlayer()
{
    CloseClip();
}

ClipPlayer::State ClipPlayer::PlaybackState() const
{
    return m_stream ? StateOf(m_stream->phase) : State::Stopped;
}

qint64 ClipPlayer::ProcessedUSecs() const
{
    if (!m_stream)
        return m_playedUSecs;
    qint64 frames = 0;
    if (m_stream->Position(frames))
        m_stream->heardUSecs = frames * 1000000 / m_stream->rate;
    return m_stream->heardUSecs;
}

void ClipPlayer::CloseClip() noexcept
{
    ++m_clipsClosed;
    m_playedUSecs = 0;
    ReleaseStream(); // the device drops what it holds: the sound stops at once
    m_source.reset(); // closes the file
}

void ClipPlayer::StartPlayback() noexcept
{
    OpenStream();
    if (!m_stream)
        FailLater();
}

void ClipPlayer::OpenStream() noexcept
{
    try {
        if (!m_source->open(QIODevice::ReadOnly | QIODevice::Unbuffered))
            return;
        static quint64 streamsMade = 0;
        auto stream = std::make_unique<Stream>();
        stream->id = ++streamsMade;
        stream->rate = m_sourceRate;
        stream->played = CreateEventW(nullptr, FALSE, FALSE, nullptr);
        if (!stream->played)
            return;
        WAVEFORMATEXTENSIBLE format = FloatFormat(m_sourceRate, m_sourceChannels);
        // No device, or one that takes no such format: the clip is silent.
        if (waveOutOpen(&stream->handle, WAVE_MAPPER, &format.Format, DWORD_PTR(stream->played), 0, CALLBACK_EVENT)
            != MMSYSERR_NOERROR) {
            CloseHandle(stream->played);
            return;
        }
        const qint64 frameBytes = qint64(m_sourceChannels) * qint64(sizeof(float));
        const qint64 bufferFrames = std::max<qint64>(1, m_sourceRate / BuffersPerSecond);
        for (auto& buffer : stream->buffers)
            buffer.resize(std::size_t(bufferFrames * frameBytes));

        // Each signal of the device's event is a call on this thread; one about a stream the player
        // has moved on from finds it gone with its notifier.
        stream->notifier = new QWinEventNotifier(stream->played);
        QObject::connect(stream->notifier, &QWinEventNotifier::activated, this, [this] { Feed(); });
        stream->watch = new QTimer;
        stream->watch->setInterval(WatchIntervalMs);
        QObject::connect(stream->watch, &QTimer::timeout, this, [this] {
            Stream& watched = *m_stream;
            qint64 frames = 0;
            if (!watched.Position(frames)) {
                Finish(false);
                return;
            }
            watched.stalledMs
                = frames == watched.lastPosition && watched.Queued() ? watched.stalledMs + WatchIntervalMs : 0;
            watched.lastPosition = frames;
            if (watched.stalledMs >= StallLimitMs)
                Finish(false);
        });
        stream->watch->start();
        m_stream = std::move(stream);
        // The first buffers go from the event loop, so that even an empty clip's end is told after
        // PlayClip has returned.
        QMetaObject::invokeMethod(
            this,
            [this, id = m_stream->id] {
                if (m_stream && m_stream->id == id)
                    Feed();
            },
            Qt::QueuedConnection);
    } catch (...) {
        // A failure to start playback is reported to no one.
        ReleaseStream();
    }
}

void ClipPlayer::Feed()
{
    if (!m_stream || !m_source)
        return;
    Stream& stream = *m_stream;
    for (std::size_t i = 0; i < BufferCount; ++i) {
        WAVEHDR& header = stream.headers[i];
        if (header.dwFlags & WHDR_PREPARED) {
            if (!(header.dwFlags & WHDR_DONE))
                continue; // still queued
            waveOutUnprepareHeader(stream.handle, &header, sizeof(header));
        }
        if (stream.phase != Phase::Flowing)
            continue;
        std::vector<char>& buffer = stream.buffers[i];
        const qint64 got = m_source->read(buffer.data(), qint64(buffer.size()));
        if (got <= 0) {
            stream.phase = Phase::Draining;
            continue;
        }
        header = WAVEHDR {};
        header.lpData = buffer.data();
        header.dwBufferLength = DWORD(got);
        if (waveOutPrepareHeader(stream.handle, &header, sizeof(header)) != MMSYSERR_NOERROR
            || waveOutWrite(stream.handle, &header, sizeof(header)) != MMSYSERR_NOERROR) {
            Finish(false); // the device has gone
            return;
        }
        stream.handedUSecs += got / (m_sourceChannels * qint64(sizeof(float))) * 1000000 / stream.rate;
    }
    if (stream.phase == Phase::Flowing && m_source->atEnd())
        stream.phase = Phase::Draining;
    if (stream.phase == Phase::Draining && !stream.Queued())
        Finish(true);
}

void ClipPlayer::Finish(bool ended)
{
    m_stream->phase = ended ? Phase::Ended : Phase::Lost;
    // Played out: all that was handed over has been heard, whatever the last position said.
    m_playedUSecs = ended ? std::max(ProcessedUSecs(), m_stream->handedUSecs) : ProcessedUSecs();
    ReleaseStream();
    if (ended)
        Q_EMIT PlaybackEnded();
    else
        Q_EMIT PlaybackFailed();
}

void ClipPlayer::ReleaseStream() noexcept
{
    std::unique_ptr<Stream> stream = std::move(m_stream);
    if (!stream)
        return;
    for (QObject* helper : { static_cast<QObject*>(stream->notifier), static_cast<QObject*>(stream->watch) }) {
        if (helper) {
            helper->disconnect();
            helper->deleteLater();
        }
    }
    if (stream->watch)
        stream->watch->stop();
    if (stream->notifier)
        stream->notifier->setEnabled(false);
    if (stream->handle) {
        waveOutReset(stream->handle); // every queued buffer comes back marked done
        for (WAVEHDR& header : stream->headers) {
            if (header.dwFlags & WHDR_PREPARED)
                waveOutUnprepareHeader(stream->handle, &header, sizeof(header));
        }
        waveOutClose(stream->handle);
    }
    CloseHandle(stream->played);
}

} // namespace narration

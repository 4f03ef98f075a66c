// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors

#include "narration/audio_server.h"
#include "narration/clip_phase.h"
#include "narration/clip_player.h"
#include "narration/wav_frame_source.h"

#include <QMetaObject>
#include <algorithm>
#include <atomic>
#include <pulse/context.h>
#include <pulse/proplist.h>
#include <pulse/sample.h>
#include <pulse/stream.h>
#include <pulse/timeval.h>

namespace narration {

namespace {

// What the server holds ahead of what is heard: enough to ride out a busy moment of the
// program's thread, which feeds it.
constexpr pa_usec_t TargetLatencyUSecs = 250 * PA_USEC_PER_MSEC;

// Samples are handed over in pieces of at most this many bytes.
constexpr std::size_t FeedPieceBytes = 64 * 1024;

// A method the connection's thread calls by its meta-object entry: looked up once, so that a
// renamed method fails here and not as silence when the call is made.
QMetaMethod InvokableMethod(const QMetaObject& type, const char* signature)
{
    const QMetaMethod method = type.method(type.indexOfMethod(signature));
    Q_ASSERT_X(method.isValid(), "InvokableMethod", signature);
    return method;
}

using Phase = ClipPhase;

// The state callback of a stream let go while the server was still making it.
void DisconnectOnceMade(pa_stream* handle, void*)
{
    switch (pa_stream_get_state(handle)) {
    case PA_STREAM_READY:
        pa_stream_disconnect(handle); // reported back as terminated
        break;
    case PA_STREAM_FAILED:
    case PA_STREAM_TERMINATED:
        pa_stream_set_state_callback(handle, nullptr, nullptr);
        pa_stream_unref(handle);
        break;
    default:
        break;
    }
}

} // namespace

// One clip's stream on the sound server. Its callbacks run on the connection's thread, with the
// connection's lock held; they only note what happened and ask the player's thread to act.
struct ClipPlayer::Stream
{
    ClipPlayer* player = nullptr;
    quint64 id = 0; // tells a report about this stream from one about an earlier one
    pa_stream* handle = nullptr;
    pa_operation* drain = nullptr;
    std::atomic<Phase> phase { Phase::Flowing };
    std::atomic<bool> feedAsked { false };
    mutable qint64 heardUSecs = 0; // the last time reading of the stream
    qint64 handedUSecs = 0; // the length of the sound handed over

    static void OnState(pa_stream* handle, void* data)
    {
        auto* self = static_cast<Stream*>(data);
        const pa_stream_state_t state = pa_stream_get_state(handle);
        if (state == PA_STREAM_FAILED || state == PA_STREAM_TERMINATED) {
            self->phase = Phase::Lost;
            self->player->Post({ Report::Kind::Lost, self->id });
        }
    }

    static void OnWritable(pa_stream*, std::size_t, void* data)
    {
        auto* self = static_cast<Stream*>(data);
        if (!self->feedAsked.exchange(true))
            self->player->Post({ Report::Kind::FeedAsked, self->id });
    }

    static void OnDrained(pa_stream*, int success, void* data)
    {
        auto* self = static_cast<Stream*>(data);
        self->phase = success ? Phase::Ended : Phase::Lost;
        self->player->Post({ success ? Report::Kind::Ended : Report::Kind::Lost, self->id });
    }
};

ClipPlayer::ClipPlayer(QObject* parent)
    : QObject(parent)
    , m_takeReports(InvokableMethod(staticMetaObject, "TakeReports()"))
    , m_connectionSettled(InvokableMethod(staticMetaObject, "ConnectionSettled()"))
{ }

ClipPlayer::~ClipPlayer()
{
    CloseClip();
}

void ClipPlayer::Post(const Report& report)
{
    bool first = false;
    {
        const std::lock_guard<std::mutex> lock(m_reportsGuard);
        first = m_reports.empty();
        m_reports.push_back(report);
    }
    // One call takes all the reports waiting. It is a call of a method rather than of code built
    // on this thread: what crosses to the player's thread goes through the reports' own lock,
    // which ThreadSanitizer sees, not through Qt's event queue.
    if (first)
        m_takeReports.invoke(this, Qt::QueuedConnection);
}

void ClipPlayer::TakeReports()
{
    std::vector<Report> reports;
    {
        const std::lock_guard<std::mutex> lock(m_reportsGuard);
        reports.swap(m_reports);
    }
    for (const Report& report : reports) {
        // A report about a stream the player has moved on from is stale.
        if (!m_stream || m_stream->id != report.Stream)
            continue;
        if (report.What == Report::Kind::FeedAsked)
            Feed();
        else
            Finish(report.What == Report::Kind::Ended);
    }
}

void ClipPlayer::ConnectionSettled()
{
    if (!m_waitingForConnection || !m_source || m_stream)
        return;
    // Unavailable: the attempt failed, and the clip with it. Connecting: another attempt has begun
    // since (for a clip of another player), and the clip waits for that one.
    AudioServer::Connection connection = m_server->State();
    if (connection != AudioServer::Connection::Unavailable)
        connection = m_server->Connect(this, m_connectionSettled);
    if (connection == AudioServer::Connection::Connecting)
        return;
    m_waitingForConnection = false;
    if (connection == AudioServer::Connection::Ready)
        OpenStream();
    if (!m_stream)
        Q_EMIT PlaybackFailed();
}

ClipPlayer::State ClipPlayer::PlaybackState() const
{
    return m_stream ? StateOf(m_stream->phase) : State::Stopped;
}

qint64 ClipPlayer::ProcessedUSecs() const
{
    if (!m_stream)
        return m_playedUSecs;
    const AudioServer::Lock lock(*m_server);
    pa_usec_t heard = 0;
    if (pa_stream_get_state(m_stream->handle) == PA_STREAM_READY && pa_stream_get_time(m_stream->handle, &heard) == 0)
        m_stream->heardUSecs = qint64(heard);
    return m_stream->heardUSecs;
}

void ClipPlayer::CloseClip() noexcept
{
    ++m_clipsClosed;
    m_playedUSecs = 0;
    m_waitingForConnection = false; // a clip still waiting for the connection is not started
    if (m_server)
        m_server->Forget(this);
    ReleaseStream(); // the server drops the stream: the sound stops at once
    m_source.reset(); // closes the file
}

void ClipPlayer::StartPlayback() noexcept
{
    try {
        if (!m_server)
            m_server = AudioServer::Shared();
        // Never waits for the server: while the connection is being made, the clip starts once it
        // is ready; without a server nothing is heard.
        const auto connection = m_server->Connect(this, m_connectionSettled);
        if (connection == AudioServer::Connection::Connecting) {
            m_waitingForConnection = true;
            return;
        }
        if (connection == AudioServer::Connection::Ready)
            OpenStream();
    } catch (...) {
        // Told as any failure to start playback.
    }
    if (!m_stream)
        FailLater();
}

void ClipPlayer::OpenStream() noexcept
{
    try {
        // Float samples at the clip's own rate and channel count: the server converts them to
        // what its output takes. A file beyond what it takes at all stays silent.
        if (m_sourceRate > int(PA_RATE_MAX) || m_sourceChannels > int(PA_CHANNELS_MAX))
            return;
        pa_sample_spec samples {};
        samples.format = PA_SAMPLE_FLOAT32NE;
        samples.rate = uint32_t(m_sourceRate);
        samples.channels = uint8_t(m_sourceChannels);
        // The speakers in the order a WAV file gives them (front left, front right, centre, ...);
        // past the 18 it names, channels are auxiliary ones, which no speaker plays.
        pa_channel_map map;
        if (!pa_sample_spec_valid(&samples)
            || !pa_channel_map_init_extend(&map, samples.channels, PA_CHANNEL_MAP_WAVEEX))
            return;

        if (!m_source->open(QIODevice::ReadOnly | QIODevice::Unbuffered))
            return;

        static quint64 streamsMade = 0;
        auto stream = std::make_unique<Stream>();
        stream->player = this;
        stream->id = ++streamsMade;

        const AudioServer::Lock lock(*m_server);
        if (m_server->StateLocked() != AudioServer::Connection::Ready)
            return; // lost again since it was ready
        pa_proplist* properties = pa_proplist_new();
        pa_proplist_sets(properties, PA_PROP_MEDIA_NAME, m_fileName.toUtf8().constData());
        stream->handle = pa_stream_new_with_proplist(m_server->Context(), "clip", &samples, &map, properties);
        pa_proplist_free(properties);
        if (!stream->handle)
            return;
        pa_stream_set_state_callback(stream->handle, &Stream::OnState, stream.get());
        pa_stream_set_write_callback(stream->handle, &Stream::OnWritable, stream.get());

        pa_buffer_attr buffering;
        buffering.maxlength = uint32_t(-1);
        buffering.tlength = uint32_t(pa_usec_to_bytes(TargetLatencyUSecs, &samples));
        buffering.prebuf = uint32_t(-1);
        buffering.minreq = uint32_t(-1);
        buffering.fragsize = uint32_t(-1);
        // Timing from the server's own reports, not interpolated between them: before a stream
        // has really started, interpolation runs ahead of what was heard.
        const auto flags = pa_stream_flags_t(PA_STREAM_AUTO_TIMING_UPDATE | PA_STREAM_ADJUST_LATENCY);
        if (pa_stream_connect_playback(stream->handle, nullptr, &buffering, flags, nullptr, nullptr) < 0) {
            pa_stream_set_state_callback(stream->handle, nullptr, nullptr);
            pa_stream_set_write_callback(stream->handle, nullptr, nullptr);
            pa_stream_unref(stream->handle);
            return; // reported to no one
        }
        m_stream = std::move(stream);
    } catch (...) {
        // A failure to start playback is reported to no one.
    }
}

void ClipPlayer::Feed()
{
    if (!m_stream || !m_source)
        return;
    Stream& stream = *m_stream;
    stream.feedAsked = false; // a request from now on asks again
    const qint64 frameBytes = m_sourceChannels * qint64(sizeof(float));

    std::size_t wanted = 0;
    {
        const AudioServer::Lock lock(*m_server);
        if (stream.phase != Phase::Flowing || pa_stream_get_state(stream.handle) != PA_STREAM_READY)
            return;
        wanted = pa_stream_writable_size(stream.handle);
        if (wanted == std::size_t(-1))
            return;
    }
    // The file is read without the lock, so that a slow disk never holds up the connection.
    bool exhausted = false;
    while (wanted >= std::size_t(frameBytes)) {
        std::size_t piece = std::min(wanted, FeedPieceBytes);
        piece -= piece % std::size_t(frameBytes);
        m_feedBuffer.resize(piece);
        const qint64 got = m_source->read(m_feedBuffer.data(), qint64(piece));
        if (got <= 0) {
            exhausted = true;
            break;
        }
        const AudioServer::Lock lock(*m_server);
        if (pa_stream_get_state(stream.handle) != PA_STREAM_READY
            || pa_stream_write(stream.handle, m_feedBuffer.data(), std::size_t(got), nullptr, 0, PA_SEEK_RELATIVE) < 0)
            return; // the state report follows
        wanted -= std::size_t(got);
        stream.handedUSecs += qint64(pa_bytes_to_usec(uint64_t(got), pa_stream_get_sample_spec(stream.handle)));
    }
    if (exhausted || m_source->atEnd()) {
        const AudioServer::Lock lock(*m_server);
        if (stream.phase == Phase::Flowing && !stream.drain) {
            stream.phase = Phase::Draining;
            stream.drain = pa_stream_drain(stream.handle, &Stream::OnDrained, &stream);
        }
    }
}

void ClipPlayer::Finish(bool ended)
{
    // Played out: all that was handed over has been heard, whatever the last time reading said.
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
    const AudioServer::Lock lock(*m_server);
    // No callback of it runs after this: they run with the lock held.
    pa_stream_set_state_callback(stream->handle, nullptr, nullptr);
    pa_stream_set_write_callback(stream->handle, nullptr, nullptr);
    if (stream->drain) {
        pa_operation_cancel(stream->drain);
        pa_operation_unref(stream->drain);
    }
    const pa_stream_state_t state = pa_stream_get_state(stream->handle);
    if (state == PA_STREAM_CREATING) {
        // The server has not made it yet, and a stream cannot be disconnected before it has
        // been: left alone it would stay on the server for as long as the connection does.
        // It is disconnected as soon as it is made, and let go then.
        pa_stream_set_state_callback(stream->handle, &DisconnectOnceMade, nullptr);
        return;
    }
    if (state == PA_STREAM_READY)
        pa_stream_disconnect(stream->handle);
    pa_stream_unref(stream->handle);
}

} // namespace narration

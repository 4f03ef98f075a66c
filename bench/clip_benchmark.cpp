// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors

// The start of a 60 s spoken clip: the time PlayClip takes to return (it streams the file),
// against a player that first decodes the whole file into memory and then starts the same audio
// output on it. Each clip started replaces the previous one, as in the program. Run with
// --benchmark_repetitions and --benchmark_enable_random_interleaving, so that the two alternate
// within one run, and with an audio server, so that the output really starts. `first streaming`
// and `first whole` time the first clip of a fresh process instead.

#include "narration/audio_server.h"
#include "narration/clip_player.h"
#include "support/clip_fixtures.h"

#include <QAudioFormat>
#include <QtGlobal>
// Qt 5/6: the headers of Qt Multimedia's output (QAudioSink in Qt 6, QAudioOutput in Qt 5).
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
#include <QAudioDevice>
#include <QAudioSink>
#include <QMediaDevices>
#else
#include <QAudioDeviceInfo>
#include <QAudioOutput>
#endif
#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <sndfile.h>
#include <unistd.h>

namespace {

constexpr double ClipSeconds = 60.0;
constexpr int ClipRate = 22050; // what the spoken clips are recorded at, mono 16-bit

QTemporaryDir& ClipDirectory()
{
    static QTemporaryDir directory;
    return directory;
}

QString ClipPath()
{
    const QString path = ClipDirectory().filePath(QStringLiteral("60s.WAV"));
    if (QFile::exists(path) || testing::WriteClip(path, ClipSeconds, ClipRate))
        return path;
    return {};
}

// Lets deferred deletions and the audio output's reports run between two timed starts.
void Drain()
{
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 2);
}

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Qt Multimedia's output of 16-bit samples at the default device.
// Qt 5/6: a QAudioSink on QMediaDevices' default output in Qt 6; a QAudioOutput on
// QAudioDeviceInfo's, its sample format spelled out, in Qt 5.
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
using AudioOutput = QAudioSink;

std::unique_ptr<AudioOutput> MakeAudioOutput(int sampleRate, int channels)
{
    QAudioFormat format;
    format.setSampleRate(sampleRate);
    format.setChannelCount(channels);
    format.setSampleFormat(QAudioFormat::Int16);
    return std::make_unique<QAudioSink>(QMediaDevices::defaultAudioOutput(), format);
}

bool HasAudioOutput()
{
    return !QMediaDevices::defaultAudioOutput().isNull();
}
#else
using AudioOutput = QAudioOutput;

std::unique_ptr<AudioOutput> MakeAudioOutput(int sampleRate, int channels)
{
    QAudioFormat format;
    format.setSampleRate(sampleRate);
    format.setChannelCount(channels);
    format.setSampleSize(16);
    format.setSampleType(QAudioFormat::SignedInt);
    format.setByteOrder(QAudioFormat::LittleEndian);
    format.setCodec(QStringLiteral("audio/pcm"));
    return std::make_unique<QAudioOutput>(QAudioDeviceInfo::defaultOutputDevice(), format);
}

bool HasAudioOutput()
{
    return !QAudioDeviceInfo::defaultOutputDevice().isNull();
}
#endif

// The player a user would otherwise get: the whole file decoded first, then played from memory.
class WholeFilePlayer
{
public:
    void PlayClip(const QString& path)
    {
        if (m_sink) {
            m_sink->disconnect();
            m_sink->stop();
            m_sink.release()->deleteLater();
        }
        SF_INFO info {};
        SNDFILE* file = sf_open(QFile::encodeName(path).constData(), SFM_READ, &info);
        if (!file)
            return;
        m_samples.resize(std::size_t(info.frames) * std::size_t(info.channels) * sizeof(short));
        sf_readf_short(file, reinterpret_cast<short*>(m_samples.data()), info.frames);
        sf_close(file);
        m_buffer.close();
        m_buffer.setBuffer(&m_samples);
        m_buffer.open(QIODevice::ReadOnly);

        m_sink = MakeAudioOutput(info.samplerate, info.channels);
        m_sink->start(&m_buffer);
    }

    bool IsPlaying() const { return m_sink && m_sink->state() != QAudio::StoppedState; }

private:
    QByteArray m_samples;
    QBuffer m_buffer;
    std::unique_ptr<AudioOutput> m_sink;
};

// Times PlayClip to its return, the output started anew each time.
template <typename Player> void TimeClipStarts(benchmark::State& state)
{
    const QString path = ClipPath();
    Player player;
    int started = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        player.PlayClip(path);
        state.SetIterationTime(Seconds(start));
        started += player.IsPlaying() ? 1 : 0;
        Drain();
    }
    state.counters["started"] = double(started) / double(state.iterations());
}

void PlayClipStreaming(benchmark::State& state)
{
    TimeClipStarts<narration::ClipPlayer>(state);
}

void PlayWholeDecoded(benchmark::State& state)
{
    TimeClipStarts<WholeFilePlayer>(state);
}

BENCHMARK(PlayClipStreaming)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);
BENCHMARK(PlayWholeDecoded)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);

// Leaves without tearing the audio backend down: libpulse's teardown right after a stream has
// started sometimes fails an assertion ("'!e->dead' failed at mainloop.c"), which is no part of
// what is measured here.
[[noreturn]] void LeaveNow()
{
    ClipDirectory().remove();
    std::fflush(stdout);
    std::fflush(stderr);
    _exit(0);
}

// The first clip of a process, which also connects the audio backend to the server: `first
// streaming` or `first whole` prints its time in milliseconds.
template <typename Player> [[noreturn]] void FirstClip()
{
    const QString path = ClipPath();
    Player player;
    const auto start = Clock::now();
    player.PlayClip(path);
    const double ms = Seconds(start) * 1000.0;
    // The streaming player does not wait for the connection: its sound starts once it is made.
    for (int wait = 0; wait < 200 && !player.IsPlaying(); ++wait) {
        QCoreApplication::processEvents();
        QThread::msleep(1);
    }
    std::printf(
        "first_clip_ms=%.3f\nstarted=%d\nsounding_ms=%.3f\n", ms, player.IsPlaying() ? 1 : 0, Seconds(start) * 1000.0);
    LeaveNow();
}

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    QCoreApplication app(argc, argv);
    if (argc == 3 && std::strcmp(argv[1], "first") == 0) {
        if (std::strcmp(argv[2], "streaming") == 0)
            FirstClip<narration::ClipPlayer>();
        FirstClip<WholeFilePlayer>();
    }
    // Both audio outputs connect to the server at their first use, once per process, before any
    // clip: that is not part of a clip's start.
    const std::shared_ptr<narration::AudioServer> server = narration::AudioServer::Shared();
    for (int wait = 0; wait < 100 && server->Connect() == narration::AudioServer::Connection::Connecting; ++wait)
        QThread::msleep(10);
    if (server->State() != narration::AudioServer::Connection::Ready || !HasAudioOutput())
        std::fprintf(stderr, "bench-clip-start: no audio output; the figures do not include starting one\n");
    if (ClipPath().isEmpty()) {
        std::fprintf(stderr, "bench-clip-start: could not write the 60 s clip\n");
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    LeaveNow();
}

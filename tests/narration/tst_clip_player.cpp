// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors

#include "forms/handler_boundary.h"
#include "lab/lab_error.h"
#include "narration/audio_server.h"
#include "narration/clip_player.h"
#include "narration/wav_frame_source.h"
#include "support/lab_test_main.h"
#include "support/modal_helper.h"
#include "support/sound_fixtures.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <pulse/sample.h>
#include <sndfile.h>
#include <stdexcept>
#include <vector>

// The clip player with the PulseAudio server that ./test.sh starts (PULSE_SERVER), on a null
// sink of this test's own: what it records there comes from its own clips only, whatever the
// tests running beside it play. Without PULSE_SERVER the player is pointed at no server at all,
// so that nothing is heard, and the tests that need real playback are skipped.
class TestClipPlayer : public QObject
{
    Q_OBJECT

private:
    bool m_audio = false;
    QString m_sink; // the null sink the clips of this test play on
    std::unique_ptr<testing::NullSink> m_nullSink;
    std::shared_ptr<narration::AudioServer> m_connection;
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_previousDirectory;

    static constexpr int Pcm16 = SF_FORMAT_WAV | SF_FORMAT_PCM_16;

    // A clip in the working directory.
    bool Clip(const QString& name, double seconds, int rate = 22050, int channels = 1, int format = Pcm16) const
    {
        return testing::WriteTone(m_dir->filePath(name), format, rate, channels, seconds);
    }

    // The playback streams of this process on the server; fails the test if pactl cannot tell.
    QStringList Streams() const
    {
        bool ok = false;
        const QStringList streams = testing::OwnSinkInputs(&ok);
        if (!ok)
            qWarning("pactl list sink-inputs failed");
        return streams;
    }

    // What the null sink plays while `during` runs, as float samples of `channels` channels at
    // `rate` (recorded from its monitor by parec), one vector per channel.
    std::vector<std::vector<float>> Heard(int rate, int channels, const std::function<void()>& during) const
    {
        testing::SpawnedProgram parec(QStringLiteral("parec"),
            { QStringLiteral("--device=%1.monitor").arg(m_sink), QStringLiteral("--raw"),
                QStringLiteral("--format=float32le"), QStringLiteral("--rate=%1").arg(rate),
                QStringLiteral("--channels=%1").arg(channels), QStringLiteral("--latency-msec=20") });
        if (!parec.Started())
            return {};
        QTest::qWait(300); // the recording stream is up before the clip starts
        during();
        parec.Stop();
        const std::vector<float> samples = testing::Float32Samples(parec.Output());
        std::vector<std::vector<float>> heard { std::size_t(channels) };
        const std::size_t count = samples.size() / std::size_t(channels) * std::size_t(channels);
        for (std::size_t i = 0; i < count; ++i)
            heard[i % std::size_t(channels)].push_back(samples[i]);
        return heard;
    }

    // The power of `frequency` in `samples` (Goertzel), per sample.
    static double Power(const std::vector<float>& samples, double frequency, int rate)
    {
        const double coefficient = 2.0 * std::cos(2.0 * M_PI * frequency / rate);
        double previous = 0.0;
        double beforePrevious = 0.0;
        for (const float sample : samples) {
            const double current = sample + coefficient * previous - beforePrevious;
            beforePrevious = previous;
            previous = current;
        }
        const double power
            = previous * previous + beforePrevious * beforePrevious - coefficient * previous * beforePrevious;
        return power / double(samples.size() * samples.size());
    }

#define REQUIRE_AUDIO()                                                                                                \
    do {                                                                                                               \
        if (!m_audio)                                                                                                  \
            QSKIP("PULSE_SERVER is not set: run ./test.sh, which starts a private PulseAudio server for this test");   \
    } while (false)

private Q_SLOTS:
    void initTestCase()
    {
        m_audio = !qEnvironmentVariableIsEmpty("PULSE_SERVER");
        if (!m_audio) {
            // Never the desktop's own sound server: nothing may be heard from a test.
            qputenv("PULSE_SERVER", "unix:/nonexistent/ikm30-no-audio-server/native");
            qWarning("PULSE_SERVER is not set: the tests that need real playback are skipped (run ./test.sh)");
            return;
        }
        // Under ./test.sh the server must really be there.
        bool ok = false;
        testing::OwnSinkInputs(&ok);
        QVERIFY2(ok, "pactl list sink-inputs does not work with PULSE_SERVER");
        m_sink = QStringLiteral("clip_player_%1").arg(QCoreApplication::applicationPid());
        m_nullSink = std::make_unique<testing::NullSink>(m_sink);
        QVERIFY(m_nullSink->Loaded());
        qputenv("PULSE_SINK", m_sink.toLatin1()); // read when the connection is made
        // The connection is kept for the whole run, as the program's players keep it: a clip
        // then starts within PlayClip, and the checks below can look at its stream at once.
        // (A clip asked for while the connection is still being made starts when it is ready:
        // ConnectingDoesNotWait.)
        m_connection = narration::AudioServer::Shared();
        QTRY_COMPARE_WITH_TIMEOUT(m_connection->Connect(), narration::AudioServer::Connection::Ready, 5000);
    }
    void cleanupTestCase()
    {
        m_connection.reset();
        m_nullSink.reset();
    }

    // The first clip of a process does not wait for the connection to the server: PlayClip
    // returns before it is made (the stream is opened only afterwards, on this thread), and the
    // clip starts once it is.
    void ConnectingDoesNotWait()
    {
        REQUIRE_AUDIO();
        QVERIFY(Clip(QStringLiteral("02.WAV"), 5.0));
        const std::weak_ptr<narration::AudioServer> previous = m_connection;
        m_connection.reset(); // the last holder: the connection closes
        QVERIFY(previous.expired());
        narration::ClipPlayer player;
        player.PlayClip(QStringLiteral("02.WAV"));
        QVERIFY(!player.IsPlaying());
        QTRY_VERIFY_WITH_TIMEOUT(player.IsPlaying(), 5000);
        QTRY_VERIFY_WITH_TIMEOUT(player.ProcessedUSecs() > 100000, 10000);
        m_connection = narration::AudioServer::Shared();
        QCOMPARE(m_connection->State(), narration::AudioServer::Connection::Ready);
    }

    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        m_previousDirectory = QDir::currentPath();
        QVERIFY(QDir::setCurrent(m_dir->path()));
    }

    void cleanup()
    {
        QDir::setCurrent(m_previousDirectory);
        // Let stopped outputs be deleted before the next test counts streams.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        m_dir.reset();
    }

    // Invisible: an object, not a widget; nothing loaded and no name at start.
    void StartsEmptyAndInvisible()
    {
        narration::ClipPlayer player;
        QVERIFY(!qobject_cast<QWidget*>(&player));
        QVERIFY(player.FileName().isEmpty());
        QVERIFY(!player.HasLoadedClip());
        QVERIFY(!player.IsPlaying());
        QCOMPARE(player.PlaybackState(), narration::ClipPlayer::State::Stopped);
        QCOMPARE(player.ProcessedUSecs(), 0);
        QVERIFY(!player.LoadedClip());
    }

    // Every open failure: libsndfile's text through LabError, no loaded clip, the name
    // stored, and the clip that was playing on the player already cut off.
    void OpenFailures_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("name");
        QTest::newRow("missing file") << "missing"
                                      << "05.WAV";
        QTest::newRow("empty file") << "empty"
                                    << "05.WAV";
        QTest::newRow("text file named .WAV") << "text"
                                              << "05.WAV";
        QTest::newRow("header cut to 20 bytes") << "truncated"
                                                << "05.WAV";
        QTest::newRow("directory named X.WAV") << "directory"
                                               << "X.WAV";
        QTest::newRow("FIFO named X.WAV") << "fifo"
                                          << "X.WAV";
        QTest::newRow("device behind X.WAV") << "device"
                                             << "X.WAV";
        QTest::newRow("empty name") << "missing"
                                    << "";
    }
    void OpenFailures()
    {
        QFETCH(QString, kind);
        QFETCH(QString, name);
        const QString path = m_dir->filePath(name);
        QString expected;
        if (kind == QLatin1String("missing")) {
            expected = testing::SndfileOpenError(name);
        } else if (kind == QLatin1String("empty")) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.close();
            expected = testing::SndfileOpenError(name);
        } else if (kind == QLatin1String("text")) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("Комментарий к схеме декодера.\r\n");
            file.close();
            expected = testing::SndfileOpenError(name);
        } else if (kind == QLatin1String("truncated")) {
            QVERIFY(Clip(name, 1.0));
            QVERIFY(testing::Truncate(path, 20));
            expected = testing::SndfileOpenError(name);
        } else if (kind == QLatin1String("directory")) {
            QVERIFY(QDir(m_dir->path()).mkdir(name));
            expected = testing::SndfileOpenError(name);
        } else if (kind == QLatin1String("fifo")) {
            QVERIFY(testing::MakeFifo(path)); // sf_open would block on it
            expected = QStringLiteral("Format not recognised.");
        } else {
            QVERIFY(QFile::link(QStringLiteral("/dev/zero"), path));
            expected = QStringLiteral("Format not recognised.");
        }
        QVERIFY(!expected.isEmpty());

        narration::ClipPlayer player;
        QVERIFY(Clip(QStringLiteral("04.WAV"), 5.0));
        player.PlayClip(QStringLiteral("04.WAV"));
        QVERIFY(player.HasLoadedClip());
        QCOMPARE(player.IsPlaying(), m_audio);
        if (m_audio)
            QCOMPARE(Streams().size(), 1);

        QElapsedTimer timer;
        timer.start();
        QString text;
        try {
            player.PlayClip(name);
            QFAIL("PlayClip did not raise an error");
        } catch (const lab::LabError& error) {
            text = error.Text();
        }
        QVERIFY(timer.elapsed() < 10000);
        QCOMPARE(text, expected);
        QVERIFY(!text.isEmpty());
        QCOMPARE(player.FileName(), name);
        QVERIFY(!player.HasLoadedClip());
        QVERIFY(!player.LoadedClip());
        QVERIFY(!player.IsPlaying());
        QCOMPARE(player.PlaybackState(), narration::ClipPlayer::State::Stopped);
        if (m_audio)
            QCOMPARE(Streams(), QStringList());
    }

    // The error reaches the handler boundary: the error box shows it and the handler's later
    // steps do not run.
    void OpenFailureEndsTheHandler()
    {
        testing::ErrorRecorder errors;
        narration::ClipPlayer player;
        QStringList steps;
        const bool completed = forms::HandlerBoundary::Run([&] {
            player.PlayClip(QStringLiteral("05.WAV"));
            steps << QStringLiteral("after the clip");
        });
        QVERIFY(!completed);
        QVERIFY(steps.isEmpty());
        QCOMPARE(errors.Texts(), QStringList { QStringLiteral("System error : No such file or directory.") });
    }

    // The encodings that play: the clip opens, is loaded in its own format, and (with the server)
    // its stream starts. After decoding every encoding takes the same path to the server, so the
    // sound itself is waited for in one row only: the spoken clips' own encoding.
    void EncodingsPlay_data()
    {
        QTest::addColumn<int>("format");
        QTest::addColumn<int>("rate");
        QTest::addColumn<int>("channels");
        QTest::addColumn<bool>("waitForSound");
        QTest::newRow("8-bit mono 8000 Hz") << (SF_FORMAT_WAV | SF_FORMAT_PCM_U8) << 8000 << 1 << false;
        QTest::newRow("8-bit stereo 22050 Hz") << (SF_FORMAT_WAV | SF_FORMAT_PCM_U8) << 22050 << 2 << false;
        QTest::newRow("16-bit mono 22050 Hz") << Pcm16 << 22050 << 1 << true;
        QTest::newRow("16-bit stereo 44100 Hz") << Pcm16 << 44100 << 2 << false;
        QTest::newRow("24-bit mono 96000 Hz") << (SF_FORMAT_WAV | SF_FORMAT_PCM_24) << 96000 << 1 << false;
        QTest::newRow("24-bit stereo 44100 Hz") << (SF_FORMAT_WAV | SF_FORMAT_PCM_24) << 44100 << 2 << false;
        QTest::newRow("32-bit stereo 8000 Hz") << (SF_FORMAT_WAV | SF_FORMAT_PCM_32) << 8000 << 2 << false;
        QTest::newRow("32-bit mono 44100 Hz") << (SF_FORMAT_WAV | SF_FORMAT_PCM_32) << 44100 << 1 << false;
        QTest::newRow("float mono 22050 Hz") << (SF_FORMAT_WAV | SF_FORMAT_FLOAT) << 22050 << 1 << false;
        QTest::newRow("float stereo 96000 Hz") << (SF_FORMAT_WAV | SF_FORMAT_FLOAT) << 96000 << 2 << false;
    }
    void EncodingsPlay()
    {
        QFETCH(int, format);
        QFETCH(int, rate);
        QFETCH(int, channels);
        QFETCH(bool, waitForSound);
        QVERIFY(Clip(QStringLiteral("07.WAV"), 2.0, rate, channels, format));
        narration::ClipPlayer player;
        player.PlayClip(QStringLiteral("07.WAV"));
        QVERIFY(player.HasLoadedClip());
        QCOMPARE(player.FileName(), QStringLiteral("07.WAV"));
        const narration::WavFrameSource* clip = player.LoadedClip();
        QVERIFY(clip);
        QCOMPARE(clip->FileSampleRate(), rate);
        QCOMPARE(clip->FileChannelCount(), channels);
        if (!m_audio)
            return;
        QVERIFY(player.IsPlaying());
        QCOMPARE(player.PlaybackState(), narration::ClipPlayer::State::Active);
        QCOMPARE(Streams().size(), 1);
        // The server asks for the first samples at once, whatever it then takes to sound them.
        QTRY_VERIFY_WITH_TIMEOUT(clip->FileFramesRead() > 0, 10000);
        if (waitForSound)
            QTRY_VERIFY_WITH_TIMEOUT(player.ProcessedUSecs() > 100000, 10000);
    }

    // PlayClip returns at once while the clip sounds, and the sound really flows.
    void PlaybackFlows()
    {
        REQUIRE_AUDIO();
        QVERIFY(Clip(QStringLiteral("02.WAV"), 10.0));
        narration::ClipPlayer player;
        QElapsedTimer timer;
        timer.start();
        player.PlayClip(QStringLiteral("02.WAV"));
        QVERIFY2(timer.elapsed() < 2000, "PlayClip waited for the clip");
        QVERIFY(player.IsPlaying());
        QCOMPARE(player.PlaybackState(), narration::ClipPlayer::State::Active);
        QCOMPARE(Streams().size(), 1);
        QTRY_VERIFY_WITH_TIMEOUT(player.ProcessedUSecs() > 300000, 10000);
        const qint64 earlier = player.ProcessedUSecs();
        QTRY_VERIFY_WITH_TIMEOUT(player.ProcessedUSecs() > earlier + 200000, 10000);
        QVERIFY(player.IsPlaying());
    }

    // What reaches the output is the clip: its tones on their channels, at their level. The tone
    // fixture has 440 Hz on the first channel and 880 Hz on the second, amplitude 0.1.
    void WhatIsHeardIsTheClip_data()
    {
        QTest::addColumn<int>("format");
        QTest::addColumn<int>("rate");
        QTest::addColumn<int>("channels");
        QTest::addColumn<QList<double>>("tones"); // per output channel
        QTest::addColumn<double>("gain"); // of the level
        QTest::newRow("16-bit mono 22050 Hz on both sides") << Pcm16 << 22050 << 1 << QList<double> { 440, 440 } << 1.0;
        QTest::newRow("24-bit stereo 44100 Hz")
            << (SF_FORMAT_WAV | SF_FORMAT_PCM_24) << 44100 << 2 << QList<double> { 440, 880 } << 1.0;
        QTest::newRow("float stereo 96000 Hz")
            << (SF_FORMAT_WAV | SF_FORMAT_FLOAT) << 96000 << 2 << QList<double> { 440, 880 } << 1.0;
        // Only the first two channels sound: they are the front pair, whatever the count. The
        // server's down-mix shares each side among the speakers it stands for (front, centre,
        // rear), so the front pair comes out at about 0.62 of its level.
        QTest::newRow("16-bit 6 channels 44100 Hz") << Pcm16 << 44100 << 6 << QList<double> { 440, 880 } << 0.62;
        QTest::newRow("float 9 channels 22050 Hz")
            << (SF_FORMAT_WAV | SF_FORMAT_FLOAT) << 22050 << 9 << QList<double> { 440, 880 } << 0.62;
    }
    void WhatIsHeardIsTheClip()
    {
        REQUIRE_AUDIO();
        QFETCH(int, format);
        QFETCH(int, rate);
        QFETCH(int, channels);
        QFETCH(QList<double>, tones);
        QFETCH(double, gain);
        if (channels <= 2) {
            QVERIFY(Clip(QStringLiteral("12.WAV"), 4.0, rate, channels, format));
        } else {
            QVERIFY(testing::WriteWav(m_dir->filePath(QStringLiteral("12.WAV")), format, rate, channels, 4 * rate,
                [rate](qint64 frame, int channel) {
                    return channel < 2 ? 0.1 * std::sin(2.0 * M_PI * 440.0 * (channel + 1) * double(frame) / rate)
                                       : 0.0;
                }));
        }
        constexpr int RecordRate = 48000;
        narration::ClipPlayer player;
        const auto heard = Heard(RecordRate, 2, [&] {
            player.PlayClip(QStringLiteral("12.WAV"));
            // The null sink may take up to its latency (about a second) to take a new stream.
            QTRY_VERIFY_WITH_TIMEOUT(player.ProcessedUSecs() > 700000, 10000);
        });
        QCOMPARE(int(heard.size()), 2);
        for (int channel = 0; channel < 2; ++channel) {
            const std::vector<float>& samples = heard[std::size_t(channel)];
            // Half a second from where the sound begins.
            const auto begin
                = std::find_if(samples.begin(), samples.end(), [](float x) { return std::abs(x) > 0.01f; });
            QVERIFY2(
                samples.end() - begin > RecordRate / 2, qPrintable(QStringLiteral("channel %1 silent").arg(channel)));
            const std::vector<float> sound(begin + RecordRate / 20, begin + RecordRate / 2);
            double energy = 0.0;
            for (const float x : sound)
                energy += double(x) * x;
            const double rms = std::sqrt(energy / double(sound.size()));
            const double level = 0.1 / std::sqrt(2.0) * gain;
            QVERIFY2(rms > level * 0.8 && rms < level * 1.2,
                qPrintable(QStringLiteral("channel %1: level %2").arg(channel).arg(rms)));
            const double tone = tones[channel];
            const double other = tone == 440 ? 880 : 440;
            const double wanted = Power(sound, tone, RecordRate);
            const double unwanted = Power(sound, other, RecordRate) + Power(sound, 660, RecordRate);
            QVERIFY2(wanted > 100 * unwanted,
                qPrintable(QStringLiteral("channel %1: %2 Hz %3, others %4")
                               .arg(channel)
                               .arg(tone)
                               .arg(wanted)
                               .arg(unwanted)));
        }
    }

    // Samples made in memory play as a clip does: heard at their level, to their end, under the
    // name given; they have no file.
    void SamplesFromMemoryAreHeard()
    {
        REQUIRE_AUDIO();
        constexpr int Rate = 22050;
        std::vector<float> tone(Rate * 6 / 10);
        for (std::size_t i = 0; i < tone.size(); ++i)
            tone[i] = float(0.1 * std::sin(2.0 * M_PI * 440.0 * double(i) / Rate));
        constexpr int RecordRate = 48000;
        narration::ClipPlayer player;
        QSignalSpy ended(&player, &narration::ClipPlayer::PlaybackEnded);
        QSignalSpy failed(&player, &narration::ClipPlayer::PlaybackFailed);
        const auto heard = Heard(RecordRate, 1, [&] {
            player.PlaySamples(tone, Rate, 1, QStringLiteral("A-закон, -30 дБ"));
            QVERIFY(player.IsPlaying());
            QCOMPARE(Streams().size(), 1);
            QTRY_COMPARE_WITH_TIMEOUT(ended.size(), 1, 10000);
            QTest::qWait(300); // what the recording stream still holds
        });
        QCOMPARE(failed.size(), 0);
        QCOMPARE(player.FileName(), QStringLiteral("A-закон, -30 дБ"));
        QVERIFY(player.HasLoadedClip());
        QVERIFY(!player.LoadedClip());
        QVERIFY(player.ProcessedUSecs() >= 550000);
        QCOMPARE(int(heard.size()), 1);
        const std::vector<float>& samples = heard.front();
        const auto loud = [](float x) { return std::abs(x) > 0.05f; };
        const auto begin = std::find_if(samples.begin(), samples.end(), loud);
        const auto end = std::find_if(samples.rbegin(), samples.rend(), loud).base();
        QVERIFY2(end - begin > RecordRate / 2, qPrintable(QString::number(end - begin)));
        const std::vector<float> sound(begin + RecordRate / 20, end - RecordRate / 20);
        const double wanted = Power(sound, 440, RecordRate);
        QVERIFY(wanted > 100 * (Power(sound, 880, RecordRate) + Power(sound, 660, RecordRate)));
        QVERIFY2(std::abs(2.0 * std::sqrt(wanted) - 0.1) < 0.02, qPrintable(QString::number(wanted)));
    }

    // What is no clip is refused before anything happens: the clip that plays goes on.
    void SamplesThatAreNoClip_data()
    {
        QTest::addColumn<int>("samples");
        QTest::addColumn<int>("rate");
        QTest::addColumn<int>("channels");
        QTest::newRow("rate 0") << 100 << 0 << 1;
        QTest::newRow("no channels") << 100 << 22050 << 0;
        QTest::newRow("half a stereo frame") << 101 << 22050 << 2;
    }
    void SamplesThatAreNoClip()
    {
        QFETCH(int, samples);
        QFETCH(int, rate);
        QFETCH(int, channels);
        QVERIFY(Clip(QStringLiteral("04.WAV"), 5.0));
        narration::ClipPlayer player;
        player.PlayClip(QStringLiteral("04.WAV"));
        bool refused = false;
        try {
            player.PlaySamples(std::vector<float>(std::size_t(samples)), rate, channels, QStringLiteral("x"));
        } catch (const std::invalid_argument&) {
            refused = true;
        }
        QVERIFY(refused);
        QCOMPARE(player.FileName(), QStringLiteral("04.WAV"));
        QVERIFY(player.LoadedClip());
        QCOMPARE(player.IsPlaying(), m_audio);
    }

    // Stop silences the clip at once, and nothing is told about it afterwards.
    void StopSilencesAtOnce()
    {
        REQUIRE_AUDIO();
        QVERIFY(Clip(QStringLiteral("05.WAV"), 5.0));
        narration::ClipPlayer player;
        QSignalSpy ended(&player, &narration::ClipPlayer::PlaybackEnded);
        QSignalSpy failed(&player, &narration::ClipPlayer::PlaybackFailed);
        player.PlayClip(QStringLiteral("05.WAV"));
        QTRY_VERIFY_WITH_TIMEOUT(player.ProcessedUSecs() > 100000, 10000);
        player.Stop();
        QCOMPARE(Streams(), QStringList());
        QVERIFY(!player.HasLoadedClip());
        QVERIFY(!player.IsPlaying());
        QTest::qWait(300);
        QCOMPARE(ended.size() + failed.size(), 0);
    }

    // The clip goes to the server in its own layout and rate, which the server converts for its
    // output; a file beyond what the server takes at all (more than 32 channels, a rate above its
    // limit: 384 kHz in PulseAudio 16, 768 kHz from 17 on) is loaded and silent, as without a server.
    void ServerTakesOrRefusesTheFile_data()
    {
        QTest::addColumn<int>("rate");
        QTest::addColumn<int>("channels");
        QTest::addColumn<bool>("plays");
        QTest::newRow("5.1 at 44100 Hz") << 44100 << 6 << true;
        QTest::newRow("7 channels") << 22050 << 7 << true;
        QTest::newRow("9 channels") << 22050 << 9 << true;
        QTest::newRow("19 channels: the last one auxiliary") << 22050 << 19 << true;
        QTest::newRow("32 channels") << 8000 << 32 << true;
        QTest::newRow("33 channels") << 8000 << 33 << false;
        const int limit = int(PA_RATE_MAX);
        QTest::addRow("mono at %d Hz", limit) << limit << 1 << true;
        QTest::addRow("mono at %d Hz", limit + 1) << limit + 1 << 1 << false;
    }
    void ServerTakesOrRefusesTheFile()
    {
        REQUIRE_AUDIO();
        QFETCH(int, rate);
        QFETCH(int, channels);
        QFETCH(bool, plays);
        QVERIFY(Clip(QStringLiteral("14.WAV"), 2.0, rate, channels, SF_FORMAT_WAV | SF_FORMAT_FLOAT));
        narration::ClipPlayer player;
        player.PlayClip(QStringLiteral("14.WAV"));
        QVERIFY(player.HasLoadedClip());
        QCOMPARE(player.IsPlaying(), plays);
        if (plays) {
            QCOMPARE(Streams().size(), 1);
            QTRY_VERIFY_WITH_TIMEOUT(player.ProcessedUSecs() > 300000, 10000);
            QVERIFY(player.IsPlaying());
        } else {
            QCOMPARE(player.PlaybackState(), narration::ClipPlayer::State::Stopped);
            QCOMPARE(Streams(), QStringList());
            QCOMPARE(player.ProcessedUSecs(), 0);
        }
    }

    // A second PlayClip on the same player cuts the first clip off at once.
    void SecondClipCutsTheFirstOff()
    {
        REQUIRE_AUDIO();
        QVERIFY(Clip(QStringLiteral("03.WAV"), 10.0, 22050));
        QVERIFY(Clip(QStringLiteral("04.WAV"), 10.0, 44100, 2));
        narration::ClipPlayer player;
        player.PlayClip(QStringLiteral("03.WAV"));
        QTRY_VERIFY_WITH_TIMEOUT(player.ProcessedUSecs() > 200000, 10000);
        const QStringList first = Streams();
        QCOMPARE(first.size(), 1);

        player.PlayClip(QStringLiteral("04.WAV"));
        // No event has been processed since: the first stream is already gone.
        const QStringList second = Streams();
        QCOMPARE(second.size(), 1);
        QVERIFY(second.first() != first.first());
        QCOMPARE(player.FileName(), QStringLiteral("04.WAV"));
        QCOMPARE(player.LoadedClip()->FileSampleRate(), 44100);
        QVERIFY(player.IsPlaying());
        QVERIFY(player.ProcessedUSecs() < 200000);
        QTRY_VERIFY_WITH_TIMEOUT(player.ProcessedUSecs() > 200000, 10000);
        QCOMPARE(Streams(), second);
    }

    // The same clip named again restarts from its beginning.
    void SameClipRestarts()
    {
        REQUIRE_AUDIO();
        QVERIFY(Clip(QStringLiteral("08.WAV"), 10.0));
        narration::ClipPlayer player;
        player.PlayClip(QStringLiteral("08.WAV"));
        QTRY_VERIFY_WITH_TIMEOUT(player.ProcessedUSecs() > 500000, 10000);
        const QStringList first = Streams();
        const qint64 framesBefore = player.LoadedClip()->FileFramesRead();
        QVERIFY(framesBefore > 22050 / 2);

        player.PlayClip(QStringLiteral("08.WAV"));
        const QStringList second = Streams();
        QCOMPARE(second.size(), 1);
        QVERIFY(second.first() != first.first());
        QVERIFY(player.ProcessedUSecs() < 500000);
        QVERIFY(player.LoadedClip()->FileFramesRead() < framesBefore);
        QVERIFY(player.IsPlaying());
    }

    // Clips on different players sound together; neither stops the other.
    void TwoPlayersSoundTogether()
    {
        REQUIRE_AUDIO();
        QVERIFY(Clip(QStringLiteral("12.WAV"), 10.0));
        QVERIFY(Clip(QStringLiteral("13.WAV"), 10.0, 44100, 2));
        narration::ClipPlayer mainPlayer;
        narration::ClipPlayer polarityPlayer;
        mainPlayer.PlayClip(QStringLiteral("12.WAV"));
        QTRY_VERIFY_WITH_TIMEOUT(mainPlayer.ProcessedUSecs() > 200000, 10000);
        polarityPlayer.PlayClip(QStringLiteral("13.WAV"));
        QVERIFY(mainPlayer.IsPlaying());
        QVERIFY(polarityPlayer.IsPlaying());
        QCOMPARE(Streams().size(), 2);

        const qint64 mainBefore = mainPlayer.ProcessedUSecs();
        QTRY_VERIFY_WITH_TIMEOUT(polarityPlayer.ProcessedUSecs() > 300000, 10000);
        QVERIFY(mainPlayer.ProcessedUSecs() > mainBefore + 100000);
        QVERIFY(mainPlayer.IsPlaying());
        QCOMPARE(Streams().size(), 2);

        // A clip on the main player again cuts only the main player's clip.
        mainPlayer.PlayClip(QStringLiteral("12.WAV"));
        QVERIFY(polarityPlayer.IsPlaying());
        QCOMPARE(Streams().size(), 2);
        QCOMPARE(polarityPlayer.FileName(), QStringLiteral("13.WAV"));
    }

    // A clip plays to its end and stays loaded; its stream is then released.
    void ClipStaysLoadedAfterItEnds()
    {
        REQUIRE_AUDIO();
        QVERIFY(Clip(QStringLiteral("06.WAV"), 0.4));
        narration::ClipPlayer player;
        QSignalSpy ended(&player, &narration::ClipPlayer::PlaybackEnded);
        player.PlayClip(QStringLiteral("06.WAV"));
        QVERIFY(player.IsPlaying());
        QTRY_COMPARE_WITH_TIMEOUT(ended.size(), 1, 10000);
        QVERIFY(!player.IsPlaying());
        QVERIFY(player.HasLoadedClip());
        QVERIFY(player.LoadedClip()->atEnd());
        QCOMPARE(player.FileName(), QStringLiteral("06.WAV"));
        QVERIFY2(player.ProcessedUSecs() >= 350000, qPrintable(QString::number(player.ProcessedUSecs())));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(Streams(), QStringList());

        // And it can be played again.
        player.PlayClip(QStringLiteral("06.WAV"));
        QVERIFY(player.IsPlaying());
    }

    // A clip replaced before the server has made its stream leaves nothing behind there.
    void ClipReplacedAtOnceLeavesNoStream()
    {
        REQUIRE_AUDIO();
        QVERIFY(Clip(QStringLiteral("05.WAV"), 5.0));
        {
            narration::ClipPlayer player;
            player.PlayClip(QStringLiteral("05.WAV"));
            player.PlayClip(QStringLiteral("05.WAV"));
            QTRY_VERIFY_WITH_TIMEOUT(player.ProcessedUSecs() > 100000, 10000);
            QTRY_COMPARE_WITH_TIMEOUT(Streams().size(), 1, 5000);
        }
        QTRY_COMPARE_WITH_TIMEOUT(Streams(), QStringList(), 5000);
    }

    // Destroying the player (its owner window) closes its clip.
    void DestroyingThePlayerClosesTheClip()
    {
        REQUIRE_AUDIO();
        QVERIFY(Clip(QStringLiteral("09.WAV"), 10.0));
        auto owner = std::make_unique<QObject>();
        auto* player = new narration::ClipPlayer(owner.get());
        player->PlayClip(QStringLiteral("09.WAV"));
        QTRY_VERIFY_WITH_TIMEOUT(player->ProcessedUSecs() > 100000, 10000);
        QCOMPARE(Streams().size(), 1);
        owner.reset();
        QCOMPARE(Streams(), QStringList());
    }

    // A clip whose file is 2 GB starts at once and is streamed: the player holds a few
    // kilobytes of it, never the file.
    void LargeClipIsStreamed()
    {
        const qint64 dataBytes = 2LL * 1024 * 1024 * 1024 - 4096;
        QVERIFY(testing::WriteSparseWav(m_dir->filePath(QStringLiteral("10.WAV")), dataBytes));
        const qint64 residentBefore = testing::ResidentBytes();
        narration::ClipPlayer player;
        QElapsedTimer timer;
        timer.start();
        player.PlayClip(QStringLiteral("10.WAV"));
        QVERIFY2(timer.elapsed() < 5000, "PlayClip read the file");
        QVERIFY(player.HasLoadedClip());
        const narration::WavFrameSource* clip = player.LoadedClip();
        QCOMPARE(clip->FileFrameCount(), dataBytes / 4);
        QVERIFY2(clip->BufferBytes() <= 256 * 1024, qPrintable(QString::number(clip->BufferBytes())));
        if (m_audio) {
            QVERIFY(player.IsPlaying());
            QTRY_VERIFY_WITH_TIMEOUT(player.ProcessedUSecs() > 300000, 10000);
            // What was taken from the file is about what has been played plus the output's buffer.
            QVERIFY2(clip->FileFramesRead() < 44100 * 30, qPrintable(QString::number(clip->FileFramesRead())));
        }
        QVERIFY2(clip->BufferBytes() <= 256 * 1024, qPrintable(QString::number(clip->BufferBytes())));
        const qint64 growth = testing::ResidentBytes() - residentBefore;
        QVERIFY2(growth < 64 * 1024 * 1024, qPrintable(QStringLiteral("resident memory grew by %1 bytes").arg(growth)));
    }

    // The player uses the name exactly as given, relative to the current directory.
    void NameIsUsedAsGiven()
    {
        QVERIFY(Clip(QStringLiteral("11.WAV"), 0.5));
        narration::ClipPlayer player;
        try {
            player.PlayClip(QStringLiteral("11.wav")); // no case folding
            QFAIL("a lower-case name found the upper-case file");
        } catch (const lab::LabError& error) {
            QCOMPARE(error.Text(), QStringLiteral("System error : No such file or directory."));
        }
        QCOMPARE(player.FileName(), QStringLiteral("11.wav"));
        player.PlayClip(QStringLiteral("11.WAV"));
        QVERIFY(player.HasLoadedClip());
        QCOMPARE(player.FileName(), QStringLiteral("11.WAV"));
    }
};

LAB_TEST_MAIN(TestClipPlayer)
#include "tst_clip_player.moc"

// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors

#include "lab/lab_error.h"
#include "narration/audio_server.h"
#include "narration/clip_player.h"
#include "narration/wav_frame_source.h"
#include "support/lab_test_main.h"
#include "support/sound_fixtures.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <cstring>
#include <sndfile.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <vector>

// The clip player when no audio server can be reached (the test's environment points
// PULSE_SERVER at a socket that does not exist): a failure to start playback is silent, and told
// only to whoever listens for it.
class TestClipPlayerNoServer : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    QString m_previousDirectory;

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QVERIFY2(qEnvironmentVariable("PULSE_SERVER").contains(QLatin1String("nonexistent")),
            "this test expects PULSE_SERVER to name a socket that does not exist");
        for (const char* name : { "02.WAV", "03.WAV" })
            QVERIFY(testing::WriteTone(
                m_dir.filePath(QLatin1String(name)), SF_FORMAT_WAV | SF_FORMAT_PCM_16, 22050, 1, 3.0));
        m_previousDirectory = QDir::currentPath();
        QVERIFY(QDir::setCurrent(m_dir.path()));
    }

    void cleanupTestCase() { QDir::setCurrent(m_previousDirectory); }

    // Connecting fails at once: nothing is waiting on the named socket, and no server is started.
    void NoServerIsReachable()
    {
        QElapsedTimer timer;
        timer.start();
        QCOMPARE(narration::AudioServer::Shared()->Connect(), narration::AudioServer::Connection::Unavailable);
        QVERIFY2(
            timer.elapsed() < narration::AudioServer::ConnectTimeoutMs, qPrintable(QString::number(timer.elapsed())));
    }

    // PlayClip returns normally, reports nothing, and the clip counts as loaded.
    void PlayClipIsSilentWithoutServer()
    {
        narration::ClipPlayer player;
        QElapsedTimer timer;
        timer.start();
        player.PlayClip(QStringLiteral("02.WAV"));
        QVERIFY2(timer.elapsed() < 10000, "PlayClip hung without an audio server");
        QCOMPARE(player.FileName(), QStringLiteral("02.WAV"));
        QVERIFY(player.HasLoadedClip());
        QVERIFY(player.LoadedClip());
        QVERIFY(!player.IsPlaying());
        QCOMPARE(player.PlaybackState(), narration::ClipPlayer::State::Stopped);
        QTest::qWait(200);
        QVERIFY(player.HasLoadedClip());
    }

    // Replacing and restarting clips, and open errors, behave as with a server.
    void ClipsAndErrorsStillWork()
    {
        narration::ClipPlayer first;
        narration::ClipPlayer second;
        first.PlayClip(QStringLiteral("02.WAV"));
        second.PlayClip(QStringLiteral("03.WAV"));
        first.PlayClip(QStringLiteral("03.WAV"));
        first.PlayClip(QStringLiteral("03.WAV"));
        QVERIFY(first.HasLoadedClip());
        QVERIFY(second.HasLoadedClip());
        QCOMPARE(first.FileName(), QStringLiteral("03.WAV"));

        try {
            first.PlayClip(QStringLiteral("05.WAV"));
            QFAIL("a missing clip played");
        } catch (const lab::LabError& error) {
            QCOMPARE(error.Text(), QStringLiteral("System error : No such file or directory."));
        }
        QVERIFY(!first.HasLoadedClip());
        QCOMPARE(first.FileName(), QStringLiteral("05.WAV"));
        QVERIFY(second.HasLoadedClip());
    }

    // The failure is told once, from the event loop, and only about the clip last started.
    void FailureIsToldLater()
    {
        narration::ClipPlayer player;
        QSignalSpy failed(&player, &narration::ClipPlayer::PlaybackFailed);
        player.PlayClip(QStringLiteral("02.WAV"));
        player.PlaySamples(std::vector<float>(100, 0.5f), 8000, 1, QStringLiteral("из памяти"));
        QCOMPARE(failed.size(), 0);
        QTRY_COMPARE(failed.size(), 1);
        QTest::qWait(100);
        QCOMPARE(failed.size(), 1);

        // A clip stopped before the failure arrives is not told about.
        player.PlayClip(QStringLiteral("03.WAV"));
        player.Stop();
        QTest::qWait(100);
        QCOMPARE(failed.size(), 1);
    }

    // A server that takes the connection but never answers: given up after ConnectTimeoutMs, and
    // the clip that waited for it is told it failed.
    void ServerThatNeverAnswers()
    {
        const QByteArray socketPath = QFile::encodeName(m_dir.filePath(QStringLiteral("mute")));
        const int listening = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        QVERIFY(listening >= 0);
        const auto closing = qScopeGuard([listening] { ::close(listening); });
        sockaddr_un address {};
        address.sun_family = AF_UNIX;
        QVERIFY(std::size_t(socketPath.size()) < sizeof(address.sun_path));
        std::memcpy(address.sun_path, socketPath.constData(), std::size_t(socketPath.size()));
        QVERIFY(::bind(listening, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0);
        QVERIFY(::listen(listening, 4) == 0); // connections wait in the backlog, never accepted
        const QByteArray previous = qgetenv("PULSE_SERVER");
        qputenv("PULSE_SERVER", "unix:" + socketPath);
        const auto restoring = qScopeGuard([previous] { qputenv("PULSE_SERVER", previous); });

        narration::ClipPlayer player;
        QSignalSpy failed(&player, &narration::ClipPlayer::PlaybackFailed);
        player.PlayClip(QStringLiteral("02.WAV"));
        QCOMPARE(narration::AudioServer::Shared()->State(), narration::AudioServer::Connection::Connecting);
        QTRY_COMPARE_WITH_TIMEOUT(failed.size(), 1, 10 * narration::AudioServer::ConnectTimeoutMs);
        QCOMPARE(narration::AudioServer::Shared()->State(), narration::AudioServer::Connection::Unavailable);
        QVERIFY(!player.IsPlaying());
    }
};

LAB_TEST_MAIN(TestClipPlayerNoServer)
#include "tst_clip_player_no_server.moc"

// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors

#include "narration/audio_server.h"
#include "narration/clip_player.h"
#include "support/lab_test_main.h"
#include "support/pulseaudio_process.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <algorithm>
#include <memory>

// The audio server dies while a clip plays and is started again: clip requests return at once
// without an error box, the windows go on silently, and clips sound again once the server is back.
// The steps build on each other and run in order.
class TestAudioServerRestart : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<testing::PulseAudioLab> m_lab;

    // Kills the server while a clip plays: the output stops at once, the player tells that the
    // clip failed (not that it ended), and the clip stays loaded.
    void KillWhileAClipPlays()
    {
        if (!m_lab->Player().IsPlaying())
            QVERIFY(m_lab->OpenHelp() >= 0);
        QTRY_VERIFY_WITH_TIMEOUT(m_lab->Player().IsPlaying(), 5000);
        QSignalSpy ended(&m_lab->Player(), &narration::ClipPlayer::PlaybackEnded);
        QSignalSpy failed(&m_lab->Player(), &narration::ClipPlayer::PlaybackFailed);
        m_lab->Server().Kill();
        QTRY_VERIFY_WITH_TIMEOUT(!m_lab->Player().IsPlaying(), 5000);
        QTRY_COMPARE_WITH_TIMEOUT(failed.size(), 1, 5000);
        QCOMPARE(ended.size(), 0);
        QVERIFY(m_lab->Player().HasLoadedClip());
    }

    void VerifySounding()
    {
        QTRY_VERIFY_WITH_TIMEOUT(m_lab->Player().IsPlaying(), 5000); // once connected
        QTRY_VERIFY_WITH_TIMEOUT(m_lab->Player().ProcessedUSecs() > 200000, 10000);
        QCOMPARE(m_lab->StreamsOnServer(), 1);
        QVERIFY(m_lab->Errors().isEmpty());
        QVERIFY(m_lab->GalleryOpens());
    }

private Q_SLOTS:
    void initTestCase()
    {
        if (!testing::PulseAudioProcess::Available())
            QSKIP("pulseaudio and pactl are needed (tools/install-deps.sh installs them)");
        m_lab = std::make_unique<testing::PulseAudioLab>();
        QVERIFY(m_lab->Server().Start());
    }
    void cleanupTestCase() { m_lab.reset(); }

    void ClipSoundsWithTheServer()
    {
        QVERIFY(m_lab->OpenHelp() >= 0);
        VerifySounding();
    }

    // Back at once, before Qt's output tries to reconnect (three seconds after it lost the server).
    void KilledAndBackAtOnce()
    {
        KillWhileAClipPlays();
        QVERIFY(m_lab->Server().Start());
        const qint64 after = m_lab->OpenHelpUntilTheClipSounds(10000);
        qInfo("a clip sounded %lld ms after the server came back", after);
        QVERIFY2(after >= 0, "no clip sounded within 10 s of the audio server coming back");
        VerifySounding();
    }

    void KilledAndBackAfterSixSeconds()
    {
        QElapsedTimer down;
        KillWhileAClipPlays();
        down.start();
        for (int opening = 0; opening < 3; ++opening) {
            const qint64 took = m_lab->OpenHelp();
            QVERIFY2(took >= 0 && took < 5000, qPrintable(QString::number(took)));
            QVERIFY(!m_lab->Player().IsPlaying());
        }
        QVERIFY2(m_lab->Errors().isEmpty(), qPrintable(m_lab->Errors().join(QLatin1Char('|'))));
        QVERIFY(m_lab->GalleryOpens());

        QTest::qWait(int(std::max<qint64>(0, 6000 - down.elapsed())));
        QVERIFY(m_lab->Server().Start());
        const qint64 after = m_lab->OpenHelpUntilTheClipSounds(10000);
        QVERIFY(m_lab->Errors().isEmpty());
        QVERIFY(m_lab->GalleryOpens());
        QVERIFY2(after >= 0, "no clip sounded within 10 s of the audio server coming back");
        VerifySounding();
    }

    // A server that accepts connections but answers nothing (a stopped one) holds nothing up:
    // the clip's handler returns while the connection is still being made, the windows go on,
    // and once the server answers again the clips sound.
    void StoppedServerHoldsNothingUp()
    {
        KillWhileAClipPlays();
        QVERIFY(m_lab->Server().Start());
        m_lab->Server().Stop();
        QElapsedTimer clock;
        clock.start();
        m_lab->Player().PlayClip(QStringLiteral("12.WAV"));
        QCOMPARE(narration::AudioServer::Shared()->State(), narration::AudioServer::Connection::Connecting);
        qInfo("PlayClip returned after %lld ms with the server stopped", clock.elapsed());
        QVERIFY(!m_lab->Player().IsPlaying());
        QVERIFY(m_lab->GalleryOpens());
        QVERIFY(m_lab->Errors().isEmpty());
        m_lab->Server().Continue();
        const qint64 after = m_lab->OpenHelpUntilTheClipSounds(10000);
        QVERIFY2(after >= 0, "no clip sounded within 10 s of the audio server going on");
        VerifySounding();
    }
};

LAB_TEST_MAIN(TestAudioServerRestart)
#include "tst_audio_server_restart.moc"

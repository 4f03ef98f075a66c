// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors

#include "narration/clip_player.h"
#include "support/lab_test_main.h"
#include "support/pulseaudio_process.h"

#include <memory>

// The program starts before the audio server: its clips are silent and nothing is reported; once
// the server is up, clips should sound. The steps build on each other and run in order.
class TestAudioServerLate : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<testing::PulseAudioLab> m_lab;

private Q_SLOTS:
    void initTestCase()
    {
        if (!testing::PulseAudioProcess::Available())
            QSKIP("pulseaudio and pactl are needed (tools/install-deps.sh installs them)");
        m_lab = std::make_unique<testing::PulseAudioLab>();
    }
    void cleanupTestCase() { m_lab.reset(); }

    void NoServerAtStart()
    {
        const qint64 took = m_lab->OpenHelp();
        QVERIFY2(took >= 0 && took < 5000, qPrintable(QString::number(took)));
        QVERIFY(m_lab->Player().HasLoadedClip());
        QVERIFY(!m_lab->Player().IsPlaying());
        QVERIFY(m_lab->Errors().isEmpty());
        QVERIFY(m_lab->GalleryOpens());
    }

    void ServerComesUp()
    {
        QVERIFY(m_lab->Server().Start());
        const qint64 after = m_lab->OpenHelpUntilTheClipSounds(10000);
        QVERIFY(m_lab->Errors().isEmpty());
        QVERIFY(m_lab->GalleryOpens());
        QVERIFY2(after >= 0, "no clip sounded within 10 s of the audio server coming up");
        QTRY_VERIFY_WITH_TIMEOUT(m_lab->Player().ProcessedUSecs() > 200000, 10000);
        QCOMPARE(m_lab->StreamsOnServer(), 1);
    }
};

LAB_TEST_MAIN(TestAudioServerLate)
#include "tst_audio_server_late.moc"

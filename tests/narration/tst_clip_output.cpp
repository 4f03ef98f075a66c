// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors

#include "narration/clip_player.h"
#include "support/lab_test_main.h"

#include <QSignalSpy>
#include <QTest>
#include <cmath>
#include <vector>

// The clip player's sound output as every system has it: libpulse on Linux, WinMM's wave mapper on
// Windows (run under Wine, which plays it on the same PulseAudio server). A clip plays to its end
// and says so, a stopped one says nothing, a new one replaces the one before. Needs the sound
// server ./test.sh and tools/windows/test.sh start (PULSE_SERVER); skipped without it.
class TestClipOutput : public QObject
{
    Q_OBJECT

    // A quiet tone of `seconds` in `channels` channels at 22.05 kHz.
    static std::vector<float> Tone(double seconds, int channels)
    {
        const int frames = int(seconds * 22050);
        std::vector<float> samples(std::size_t(frames) * std::size_t(channels));
        for (int frame = 0; frame < frames; ++frame) {
            for (int channel = 0; channel < channels; ++channel)
                samples[std::size_t(frame * channels + channel)] = float(0.1 * std::sin(0.05 * (channel + 1) * frame));
        }
        return samples;
    }

private Q_SLOTS:
    void initTestCase()
    {
        if (qEnvironmentVariableIsEmpty("PULSE_SERVER"))
            QSKIP("no sound server of the suite's (PULSE_SERVER)");
    }

    // In the channel layouts the output is given in two ways on Windows: the plain stereo and mono
    // formats and the extensible one with its speaker mask.
    void PlaysToItsEndAndSaysSo_data()
    {
        QTest::addColumn<int>("channels");
        QTest::newRow("mono") << 1;
        QTest::newRow("stereo") << 2;
        QTest::newRow("5.1") << 6;
    }
    void PlaysToItsEndAndSaysSo()
    {
        QFETCH(int, channels);
        narration::ClipPlayer player;
        QSignalSpy ended(&player, &narration::ClipPlayer::PlaybackEnded);
        QSignalSpy failed(&player, &narration::ClipPlayer::PlaybackFailed);
        player.PlaySamples(Tone(0.6, channels), 22050, channels, QStringLiteral("tone"));
        QVERIFY(player.HasLoadedClip());
        QCOMPARE(ended.count(), 0); // told from the event loop, never within PlaySamples
        QTRY_COMPARE_WITH_TIMEOUT(ended.count(), 1, 10000);
        QCOMPARE(failed.count(), 0);
        QVERIFY(!player.IsPlaying());
        QCOMPARE(player.PlaybackState(), narration::ClipPlayer::State::Stopped);
        QVERIFY(player.HasLoadedClip());
        QVERIFY2(player.ProcessedUSecs() >= 599000, qPrintable(QString::number(player.ProcessedUSecs())));
    }

    void StoppedClipSaysNothing()
    {
        narration::ClipPlayer player;
        QSignalSpy ended(&player, &narration::ClipPlayer::PlaybackEnded);
        QSignalSpy failed(&player, &narration::ClipPlayer::PlaybackFailed);
        player.PlaySamples(Tone(3.0, 1), 22050, 1, QStringLiteral("long tone"));
        QTRY_VERIFY_WITH_TIMEOUT(player.ProcessedUSecs() > 0, 10000);
        player.Stop();
        QVERIFY(!player.IsPlaying());
        QVERIFY(!player.HasLoadedClip());
        QTest::qWait(4000); // past where the clip would have ended
        QCOMPARE(ended.count(), 0);
        QCOMPARE(failed.count(), 0);
    }

    void NewClipReplacesTheOneBefore()
    {
        narration::ClipPlayer player;
        QSignalSpy ended(&player, &narration::ClipPlayer::PlaybackEnded);
        QSignalSpy failed(&player, &narration::ClipPlayer::PlaybackFailed);
        player.PlaySamples(Tone(3.0, 2), 22050, 2, QStringLiteral("first"));
        QTRY_VERIFY_WITH_TIMEOUT(player.ProcessedUSecs() > 0, 10000);
        player.PlaySamples(Tone(0.3, 1), 22050, 1, QStringLiteral("second"));
        QCOMPARE(player.FileName(), QStringLiteral("second"));
        QTRY_COMPARE_WITH_TIMEOUT(ended.count(), 1, 10000);
        QTest::qWait(3500); // the first would have ended by now
        QCOMPARE(ended.count(), 1);
        QCOMPARE(failed.count(), 0);
        // What the second clip played, not the first one's time as well.
        QVERIFY2(player.ProcessedUSecs() >= 299000 && player.ProcessedUSecs() < 1000000,
            qPrintable(QString::number(player.ProcessedUSecs())));
    }
};

LAB_TEST_MAIN(TestClipOutput)
#include "tst_clip_output.moc"

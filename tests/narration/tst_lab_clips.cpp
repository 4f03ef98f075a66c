// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors

#include "narration/clip_player.h"
#include "narration/wav_frame_source.h"
#include "support/lab_test_main.h"

#include <QDir>

// The spoken commentaries the build makes for the laboratory directory.
class TestLabClips : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void EachClipOpensAndSpeaksForAtLeastASecond_data()
    {
        QTest::addColumn<QString>("name");
        // Padding to two digits turns 2 into "02.WAV" and leaves 13 as "13.WAV", twelve rows in
        // all.
        for (int number = 2; number <= 13; ++number) {
            const QString name = QStringLiteral("%1.WAV").arg(number, 2, 10, QLatin1Char('0'));
            QTest::newRow(qPrintable(name)) << name;
        }
    }
    void EachClipOpensAndSpeaksForAtLeastASecond()
    {
        QFETCH(QString, name);
        // The bare name needs the laboratory directory as the current one, so the old one is kept
        // here to be put back.
        const QString previous = QDir::currentPath();
        QVERIFY(QDir::setCurrent(QStringLiteral(LAB_WORKING_DIR)));
        narration::ClipPlayer player;
        // A flag holds the outcome because a failed QVERIFY returns at once and would skip
        // restoring the directory.
        bool opened = true;
        try {
            player.PlayClip(name); // by bare name, as the windows ask for it
        } catch (const std::exception&) {
            opened = false;
        }
        QDir::setCurrent(previous);
        QVERIFY(opened);
        QVERIFY(player.HasLoadedClip());
        const narration::WavFrameSource* clip = player.LoadedClip();
        QVERIFY(clip);
        QVERIFY(clip->FileSampleRate() > 0);
        // The cast keeps the fraction: 33075 frames at 22050 Hz give 1.5, where integer division
        // would give 1.
        const double seconds = double(clip->FileFrameCount()) / clip->FileSampleRate();
        QVERIFY2(seconds >= 1.0, qPrintable(QStringLiteral("%1 lasts %2 s").arg(name).arg(seconds)));
    }
};

LAB_TEST_MAIN(TestLabClips)
#include "tst_lab_clips.moc"

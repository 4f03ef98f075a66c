// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors

#include "decoding/polarity_screen.h"
#include "forms/label.h"
#include "forms/picture_control.h"
#include "narration/clip_player.h"
#include "shell/main_window.h"
#include "shell/window_set.h"
#include "support/clip_fixtures.h"
#include "support/lab_fixture.h"
#include "support/lab_test_main.h"

using decoding::TPolar;

// Checks the screen that tells the sign of a combination from its first character: "0" is
// negative, "1" is positive. The tests put a combination into the shared state, open and close the
// screen, and then read its labels and its clip player, which keep their contents after closing.
// One test looks at the screen before any opening, and another opens it with its clip removed.
class TestPolarityScreen : public testing::LabFixture
{
    Q_OBJECT

private:
    TPolar* Polar() const { return Windows().Polar.get(); }
    void Open()
    {
        // Nothing needs doing while the screen is open; the opening itself sets the texts and
        // loads the clip.
        WhileOpen(Polar(), [] {});
    }

private Q_SLOTS:
    void BuiltWithTheEmptyCombination()
    {
        QCOMPARE(Polar()->Label7->Caption(), QStringLiteral("Ваша комбинация: "));
        QVERIFY(Polar()->Label1->Caption().isEmpty());
        // Building the window does not yet decode its picture.
        QVERIFY(!Polar()->Image1->IsDecoded());
        QCOMPARE(Polar()->Label4->Caption(), QStringLiteral("если первый символ \"0\", то полярность ОТРИЦАТЕЛЬНАЯ,"));
        QCOMPARE(Polar()->Label5->Caption(), QStringLiteral("если первый символ \"1\", то полярность ПОЛОЖИТЕЛЬНАЯ."));
        // The palette's window colour is painted behind a label only if autoFillBackground is on,
        // so both are checked.
        for (forms::Label* label : Polar()->findChildren<forms::Label*>()) {
            QVERIFY(label->autoFillBackground());
            QCOMPARE(label->palette().color(QPalette::Window), QColor(Qt::white));
        }
    }

    void OpeningStatesTheSignOfTheCurrentCombination_data()
    {
        QTest::addColumn<QString>("combination");
        QTest::addColumn<QString>("sign");
        QTest::newRow("negative") << "01110000"
                                  << "\"0\", то полярность ОТРИЦАТЕЛЬНАЯ.";
        QTest::newRow("positive") << "10000000"
                                  << "\"1\", то полярность ПОЛОЖИТЕЛЬНАЯ.";
    }
    void OpeningStatesTheSignOfTheCurrentCombination()
    {
        QFETCH(QString, combination);
        QFETCH(QString, sign);
        // The first opening leaves the text for a positive sign. The "negative" row therefore
        // passes only if the second opening writes the labels anew.
        State().CodeCombination = QStringLiteral("11111111");
        Open();
        State().CodeCombination = combination; // a new entry between openings
        Open();
        QCOMPARE(Polar()->Label7->Caption(), "Ваша комбинация: " + combination);
        QCOMPARE(Polar()->Label1->Caption(), sign);
        QCOMPARE(Polar()->MediaPlayer1->FileName(), QStringLiteral("13.WAV"));
        QVERIFY(Polar()->MediaPlayer1->HasLoadedClip());
        QCOMPARE(Windows().SharedClipPlayer.FileName(), QString()); // its own player, not the main one
    }

    void MissingClipLeavesBothTextsSet()
    {
        Clips().Remove(QStringLiteral("13.WAV"));
        State().CodeCombination = QStringLiteral("01110000");
        Open();
        // The missing clip is reported once, and both texts must be there regardless of whether
        // loading succeeds.
        QCOMPARE(Errors().size(), 1);
        QCOMPARE(Polar()->Label7->Caption(), QStringLiteral("Ваша комбинация: 01110000"));
        QCOMPARE(Polar()->Label1->Caption(), QStringLiteral("\"0\", то полярность ОТРИЦАТЕЛЬНАЯ."));
        QVERIFY(!Polar()->MediaPlayer1->HasLoadedClip());
    }
};

LAB_TEST_MAIN(TestPolarityScreen)
#include "tst_polarity_screen.moc"

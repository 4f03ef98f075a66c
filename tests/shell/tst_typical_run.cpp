// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors

#include "admission/admission_window.h"
#include "decoding/entry_dialog.h"
#include "decoding/polarity_screen.h"
#include "decoding/theory_hub.h"
#include "decoding/value_walkthrough.h"
#include "forms/glyph_button.h"
#include "forms/label.h"
#include "shell/main_window.h"
#include "shell/window_set.h"
#include "support/lab_fixture.h"
#include "support/lab_test_main.h"
#include "support/modal_helper.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using admission::TTest;
using decoding::TInp;
using decoding::TValue2;
using decoding::TWork;
using shell::TForm1;
using shell::WindowSet;

// A student's way through the laboratory work, by clicks only, from the start to the theory.
class TestTypicalRun : public testing::LabFixture
{
    Q_OBJECT

private Q_SLOTS:
    // Runs as one long scenario in which each step relies on the one before. A click that opens a
    // window returns only when that window closes, so the actions for it are set up beforehand,
    // and those for windows opened from the hub are nested inside the hub's own. Texts are copied
    // out while the windows are open and compared at the end.
    void FromTheTestToTheCurrentCombination()
    {
        WindowSet& windows = Windows();
        windows.Start();
        TForm1& main = *windows.Form1;
        QVERIFY(!main.WorkButton->isEnabled());

        // The test: four right answers, two wrong ones; the window closes itself.
        TTest& test = *windows.Test;
        testing::WhenOpen answer(&test, [&] {
            // Each option is paired with the button that confirms it, one pair per question, in
            // the order they are clicked.
            const QList<QPair<QRadioButton*, QPushButton*>> answers { { test.RadioButton2, test.Button1 },
                { test.RadioButton3, test.Button2 }, { test.RadioButton5, test.Button3 },
                { test.RadioButton8, test.Button4 }, { test.RadioButton11, test.Button5 },
                { test.RadioButton13, test.Button6 } };
            for (const auto& [option, done] : answers) {
                QTest::mouseClick(option, Qt::LeftButton);
                QTest::mouseClick(done, Qt::LeftButton);
            }
            // Keeps processing events for up to three seconds, which gives the window time to
            // close without a click.
            QTRY_VERIFY_WITH_TIMEOUT(!test.isVisible(), 3000);
        });
        QTest::mouseClick(main.TestButton, Qt::LeftButton);
        QVERIFY(answer.Ran());
        // Four right answers just reach the pass mark.
        QVERIFY(main.WorkButton->isEnabled() && main.PracticButton->isEnabled());
        QVERIFY(!main.StaticText1->isVisible());

        // The theory: the combination 10110011 is accepted and shown by the hub.
        TWork& hub = *windows.Work;
        TInp& entry = *windows.Inp;
        QString status;
        bool screensOpen = false;
        QString sign;
        QString formula;
        testing::WhenOpen theory(&hub, [&] {
            // Set up inside the hub's actions, because the entry dialog is opened from the hub by
            // the next click.
            testing::WhenOpen type(&entry, [&] {
                QTest::keyClicks(entry.Edit1, QStringLiteral("10110011"));
                QTest::mouseClick(entry.Button1, Qt::LeftButton);
            });
            QTest::mouseClick(hub.BitBtn2, Qt::LeftButton);
            status = hub.Label1->Caption();
            // Read after the combination is accepted, as the two screens opened below depend on
            // it.
            screensOpen = hub.Button2->isEnabled() && hub.Button3->isEnabled();

            testing::WhenOpen polarity(windows.Polar.get(), [&] {
                // The combination begins with 1, so the text must name the positive polarity.
                sign = windows.Polar->Label1->Caption();
                QTest::mouseClick(windows.Polar->BitBtn1, Qt::LeftButton);
            });
            QTest::mouseClick(hub.Button2, Qt::LeftButton);

            TValue2& value = *windows.Value2;
            testing::WhenOpen walk(&value, [&] {
                // The walkthrough is taken in order, and the formula is read only after the fourth
                // step. The last four bits, 0011, multiply 32, 16, 8 and 4, so 64 + 0 + 0 + 8 + 4
                // = 76.
                for (QPushButton* next : { value.BitBtn1, value.BitBtn2, value.BitBtn3, value.BitBtn4 })
                    QTest::mouseClick(next, Qt::LeftButton);
                formula = value.Label51->Caption();
                QTest::mouseClick(value.BitBtn5, Qt::LeftButton);
            });
            QTest::mouseClick(hub.Button3, Qt::LeftButton);
            // Leaves the hub, which lets the click on WorkButton return.
            QTest::mouseClick(hub.BitBtn5, Qt::LeftButton);
        });
        QTest::mouseClick(main.WorkButton, Qt::LeftButton);
        // The inner actions need no such check: had one not run, its text would still be empty and
        // fail below.
        QVERIFY(theory.Ran());
        QCOMPARE(status, QStringLiteral("Ваша текущая комбинация: 10110011"));
        QVERIFY(screensOpen);
        QCOMPARE(sign, QStringLiteral("\"1\", то полярность ПОЛОЖИТЕЛЬНАЯ."));
        QCOMPARE(formula, QStringLiteral("  64 + 32⋅0 + 16⋅0 + 8⋅1 + 4⋅1 = 76"));
        QVERIFY(Errors().isEmpty());
        // The main window hides these controls while the hub is open, so they must be back.
        QVERIFY(main.Label1->isVisible() && main.ExitButton->isVisible());

        QTest::mouseClick(main.ExitButton, Qt::LeftButton);
        QVERIFY(!main.isVisible());
    }
};

LAB_TEST_MAIN(TestTypicalRun)
#include "tst_typical_run.moc"

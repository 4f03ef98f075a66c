// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors

#include "decoding/entry_dialog.h"
#include "decoding/theory_hub.h"
#include "forms/glyph_button.h"
#include "forms/label.h"
#include "shell/window_set.h"
#include "support/clip_fixtures.h"
#include "support/lab_fixture.h"
#include "support/lab_test_main.h"
#include "support/modal_helper.h"

#include <QLineEdit>
#include <QPushButton>
#include <functional>

using decoding::TInp;
using decoding::TWork;

// Drives the entry dialog and the hub window as a pair. A test opens the dialog from the hub,
// types or presses keys while it is open, and afterwards compares three places: the dialog's two
// message labels, the hub's caption and buttons, and the combination and acceptance flag in the
// shared state. The hub is shown before every test, because the dialog is reached through it.
// Several tests open the dialog more than once, to see what one opening leaves behind for the
// next.
class TestEntryAndHub : public testing::LabFixture
{
    Q_OBJECT

private:
    // Windows() keeps ownership of both windows; these are plain borrowed pointers.
    TInp* Inp() const { return Windows().Inp.get(); }
    TWork* Work() const { return Windows().Work.get(); }

    // Opens the entry dialog from the hub; `inside` runs while it is open. The dialog is closed
    // by the close box afterwards if `inside` left it open.
    void Enter(const std::function<void()>& inside)
    {
        // The last argument is the action that opens the dialog, so the test goes through the
        // hub's own button and not straight to the dialog.
        WhileOpen(Inp(), inside, [this] { Work()->BitBtn2->click(); });
    }
    void Type(const QString& text)
    {
        // setText() replaces the whole field, so text left from an earlier opening does not mix
        // with the new entry.
        Inp()->Edit1->setText(text);
        Inp()->Button1->click();
    }

private Q_SLOTS:
    void init()
    {
        // This slot takes the place of the base class's init(), so the base version has to be
        // called by hand, and before the hub is used.
        LabFixture::init();
        Work()->ShowMain(); // the hub stands open; the dialog is opened from it
    }

    void ContinueChecksTheTypedText_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QString>("detail");
        QTest::addColumn<QString>("prompt");
        QTest::addColumn<QString>("stored");
        const QString wrongLength = " Кодовая комбинация должна содержать 8 символов !";
        const QString notBinary = "Кодовая комбинация должна содержать только 0 и 1 !";
        const QString again = " Введите комбинацию снова";
        const QString first = "Введите кодовую комбинацию:";
        QTest::newRow("short") << "101" << false << wrongLength << again << "";
        // Eight characters, so the length check passes and the check for 0 and 1 rejects the "x".
        QTest::newRow("letter") << "1011001x" << false << notBinary << again << "";
        // Nine characters with the space. Both checks would fail, and the length message shows
        // that the length is tested first.
        QTest::newRow("inner space") << "1011 0011" << false << wrongLength << again << "";
        // Ten characters typed, eight left once the outer spaces are dropped. Acceptance writes no
        // message, so both labels keep their first texts.
        QTest::newRow("spaces around") << " 10110011 " << true << "" << first << "10110011";
        QTest::newRow("empty") << "" << false << wrongLength << again << "";
    }
    void ContinueChecksTheTypedText()
    {
        QFETCH(QString, typed);
        QFETCH(bool, accepted);
        QFETCH(QString, detail);
        QFETCH(QString, prompt);
        QFETCH(QString, stored);
        bool stillOpen = false;
        Enter([&] {
            Type(typed);
            // Read inside the opening: by the time Enter() returns, the dialog is closed in either
            // case.
            stillOpen = Inp()->isVisible();
        });
        QCOMPARE(stillOpen, !accepted);
        QCOMPARE(State().CombinationAccepted, accepted);
        QCOMPARE(State().CodeCombination, stored);
        QCOMPARE(Inp()->Label1->Caption(), detail);
        QCOMPARE(Inp()->Label2->Caption(), prompt);
        QCOMPARE(Inp()->Edit1->text(), typed); // the field keeps the text as typed
        QCOMPARE(Work()->Button2->isEnabled(), accepted);
        QCOMPARE(Work()->Button3->isEnabled(), accepted);
        QCOMPARE(Work()->Label1->Caption(),
            accepted ? QStringLiteral("Ваша текущая комбинация: 10110011")
                     : QStringLiteral("   Кодовая комбинация не введена."));
    }

    void CancelAtOnceChangesNothing()
    {
        Enter([&] { Inp()->Button2->click(); });
        // The hub's two further buttons stay disabled until a combination has been accepted.
        QVERIFY(!Work()->Button2->isEnabled() && !Work()->Button3->isEnabled());
        QCOMPARE(Work()->Label1->Caption(), QStringLiteral("   Кодовая комбинация не введена."));
        QVERIFY(!State().CombinationAccepted);
    }

    void EnterAndEscapePressNeitherButton()
    {
        bool stillOpen = false;
        Enter([&] {
            Inp()->Edit1->setFocus();
            // A valid combination, so a key that pressed Button1 by accident would store it and
            // fail the checks below.
            Inp()->Edit1->setText(QStringLiteral("10110011"));
            // Qt reports the main Return key and the keypad's Enter as different keys, so both are
            // tried. In an ordinary QDialog either could press a default button, and Escape would
            // close the dialog.
            QTest::keyClick(Inp()->Edit1, Qt::Key_Return);
            QTest::keyClick(Inp()->Edit1, Qt::Key_Enter);
            QTest::keyClick(Inp()->Edit1, Qt::Key_Escape);
            stillOpen = Inp()->isVisible();
        });
        QVERIFY(stillOpen);
        QVERIFY(State().CodeCombination.isEmpty());
        QVERIFY(!State().CombinationAccepted);
    }

    // The message lines are never cleared: a later accepted entry and a later opening still show them.
    void MessagesOutliveAcceptedEntries()
    {
        Enter([&] { Type(QStringLiteral("101")); });
        Enter([&] { Type(QStringLiteral(" 10110011 ")); });
        QCOMPARE(Work()->Label1->Caption(), QStringLiteral("Ваша текущая комбинация: 10110011"));
        // Copied while the dialog is open and compared after it has closed.
        QString detail, prompt, text;
        Enter([&] {
            detail = Inp()->Label1->Caption();
            prompt = Inp()->Label2->Caption();
            text = Inp()->Edit1->text();
        });
        QCOMPARE(detail, QStringLiteral(" Кодовая комбинация должна содержать 8 символов !"));
        QCOMPARE(prompt, QStringLiteral(" Введите комбинацию снова"));
        QCOMPARE(text, QStringLiteral(" 10110011 "));
        QVERIFY(State().CombinationAccepted); // the close box left it as it was
    }

    void RejectionAfterAcceptanceKeepsTheCurrentCombination()
    {
        Enter([&] { Type(QStringLiteral("10110011")); });
        Enter([&] {
            // Eight characters but not binary, so this entry is rejected for its digits and the
            // dialog is then cancelled.
            Type(QStringLiteral("12345678"));
            Inp()->Button2->click();
        });
        // A rejection clears the flag but leaves the stored combination, so the flag alone does
        // not tell whether a combination exists.
        QVERIFY(!State().CombinationAccepted);
        QCOMPARE(State().CodeCombination, QStringLiteral("10110011"));
        QCOMPARE(Work()->Label1->Caption(), QStringLiteral("Ваша текущая комбинация: 10110011"));
        QVERIFY(Work()->Button2->isEnabled() && Work()->Button3->isEnabled()); // once enabled, always enabled

        Enter([&] { Type(QStringLiteral("01110000")); });
        QCOMPARE(State().CodeCombination, QStringLiteral("01110000"));
        QCOMPARE(Work()->Label1->Caption(), QStringLiteral("Ваша текущая комбинация: 01110000"));
    }

    void HubLooksAsDesigned()
    {
        QVERIFY(Work()->Button2->font().bold());
        QCOMPARE(Work()->BitBtn5->Spacing(), 30);
        // nextInFocusChain() gives the direct neighbour in Tab order, so a widget inserted between
        // two of these fails the check.
        QCOMPARE(Work()->BitBtn2->nextInFocusChain(), Work()->Button2);
        QCOMPARE(Work()->Button3->nextInFocusChain(), Work()->BitBtn5);
        QCOMPARE(Inp()->Edit1->nextInFocusChain(), Inp()->Button1);
        QCOMPARE(Inp()->Button1->nextInFocusChain(), Inp()->Button2);
    }
};

// The Q_OBJECT class stands in a .cpp file, so its moc output has to be included below, after the
// class.
LAB_TEST_MAIN(TestEntryAndHub)
#include "tst_entry_and_hub.moc"

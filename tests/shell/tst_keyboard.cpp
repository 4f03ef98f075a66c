// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors

#include "decoding/entry_dialog.h"
#include "decoding/value_walkthrough.h"
#include "forms/glyph_button.h"
#include "forms/memo.h"
#include "forms/panel.h"
#include "reference/help_window.h"
#include "scheme/scheme_window.h"
#include "shell/application.h"
#include "shell/main_window.h"
#include "shell/window_set.h"
#include "support/lab_fixture.h"
#include "support/lab_test_main.h"
#include "support/modal_helper.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTimer>
#include <memory>

using decoding::TInp;
using decoding::TValue2;
using scheme::TShem;
using shell::TForm1;

using forms::FormWindow;

// The laboratory work at the keyboard: Enter and Space on the focused button, where the focus
// stands when a window opens and when the focused button goes away, and Qt's own texts.
class TestKeyboard : public testing::LabFixture
{
    Q_OBJECT

private:
    FormWindow* Window(const QString& name) const
    {
        for (FormWindow* window : Windows().Windows())
            if (window->objectName() == name)
                return window;
        return nullptr;
    }

    // Opens a window as a student does (the main window is shown, the others modally) and runs
    // `inside` while it is open.
    void WhileOpenAsStudent(FormWindow* window, const std::function<void()>& inside)
    {
        if (window == Windows().Form1.get()) {
            window->ShowMain();
            inside();
            window->close();
            return;
        }
        WhileOpen(window, inside);
    }

    // Presses a key where the keyboard input goes: the focused control, or the window itself.
    static void Press(FormWindow* window, Qt::Key key)
    {
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : window;
        QTest::keyClick(target, key, key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
    }

    // Makes `control` the focused one, and the window the active one, as a click or Tab would.
    static bool Focus(QWidget* control)
    {
        control->window()->activateWindow();
        control->setFocus(Qt::TabFocusReason);
        return QTest::qWaitFor([control] { return QApplication::focusWidget() == control; }, 2000);
    }

    // The window keeps the focus itself, on none of its controls.
    static bool NoControlFocused(FormWindow* window)
    {
        return !window->focusWidget() || window->focusWidget() == window;
    }

    static QStringList MenuTexts(QMenu* menu)
    {
        QStringList texts;
        for (const QAction* action : menu->actions())
            if (!action->isSeparator())
                texts << action->text().section(QLatin1Char('\t'), 0, 0).remove(QLatin1Char('&'));
        delete menu;
        return texts;
    }

private Q_SLOTS:
    void initTestCase() { shell::PrepareApplication(); }

    // Enter (the main key and the keypad's) clicks the focused button in every window. `before`
    // lists what is done first: controls clicked, or enabled with "enable:". `effect` is what the
    // click must do besides: "opens:<window>", "closes", "shows:<control>" or "enables:<control>".
    void EnterClicksTheFocusedButton_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("effect");
        QTest::addColumn<int>("key");
        struct Row
        {
            const char* window;
            QStringList before;
            const char* button;
            const char* effect;
        };
        const QList<Row> rows {
            { "Form1", {}, "HelpButton", "opens:Help" },
            { "Form1", {}, "TestButton", "opens:Test" },
            { "Form1", { "enable:WorkButton" }, "WorkButton", "opens:Work" },
            { "Form1", { "enable:PracticButton" }, "PracticButton", "opens:Shem" },
            { "Form1", {}, "SamplesButton", "opens:Samples" },
            { "Form1", {}, "ExitButton", "closes" },
            { "Test", { "RadioButton2" }, "Button1", "disables:Panel1" },
            { "Help", {}, "BitBtn1", "closes" },
            { "Table", {}, "Button1", "closes" },
            { "Work", {}, "BitBtn2", "opens:Inp" },
            { "Work", { "enable:Button2" }, "Button2", "opens:Polar" },
            { "Work", { "enable:Button3" }, "Button3", "opens:Value2" },
            { "Work", {}, "BitBtn5", "closes" },
            { "Inp", {}, "Button1", "closes" },
            { "Inp", {}, "Button2", "closes" },
            { "Polar", {}, "BitBtn1", "closes" },
            { "Value2", {}, "BitBtn1", "shows:Panel3" },
            { "Value2", { "BitBtn1" }, "BitBtn2", "shows:Panel4" },
            { "Value2", { "BitBtn1", "BitBtn2" }, "Button5", "opens:Table" },
            { "Value2", { "BitBtn1", "BitBtn2" }, "BitBtn3", "shows:Panel5" },
            { "Value2", { "BitBtn1", "BitBtn2", "BitBtn3" }, "BitBtn4", "shows:Panel6" },
            { "Value2", {}, "BitBtn5", "closes" },
            { "Shem", {}, "Button2", "enables:Panel1" },
            { "Shem", { "Button2" }, "BitBtn6", "clicked" },
            { "Shem", {}, "Button3", "shows:Panel2" },
            { "Shem", { "Button3" }, "Button1", "clicked" },
            { "Shem", {}, "ExitButton", "closes" },
            { "Samples", {}, "BitBtn1", "closes" },
        };
        for (const Row& row : rows) {
            for (const auto& [keyName, key] : { std::pair { "Return", Qt::Key_Return }, { "Enter", Qt::Key_Enter } })
                QTest::addRow("%s %s %s", row.window, row.button, keyName)
                    << row.window << row.before << row.button << row.effect << int(key);
        }
    }
    void EnterClicksTheFocusedButton()
    {
        QFETCH(QString, window);
        QFETCH(QStringList, before);
        QFETCH(QString, button);
        QFETCH(QString, effect);
        QFETCH(int, key);
        State().CodeCombination = QStringLiteral("10110011");
        Windows().Inp->Edit1->setText(QStringLiteral("10110011"));
        FormWindow* form = Window(window);
        QVERIFY(form);
        const QString kind = effect.section(QLatin1Char(':'), 0, 0);
        const QString name = effect.section(QLatin1Char(':'), 1);
        std::unique_ptr<testing::WhenOpen> opened;
        if (kind == QLatin1String("opens"))
            opened = std::make_unique<testing::WhenOpen>(Window(name), [this, name] { Window(name)->close(); });
        WhileOpenAsStudent(form, [&] {
            for (const QString& step : before) {
                if (step.startsWith(QLatin1String("enable:")))
                    form->findChild<QWidget*>(step.mid(7))->setEnabled(true);
                else
                    form->findChild<QAbstractButton*>(step)->click();
            }
            auto* target = form->findChild<QPushButton*>(button);
            QVERIFY(target && target->isVisible() && target->isEnabled());
            QVERIFY(Focus(target));
            QSignalSpy clicks(target, &QPushButton::clicked);
            Press(form, Qt::Key(key));
            QCOMPARE(clicks.count(), 1);
            if (kind == QLatin1String("closes"))
                QVERIFY(!form->isVisible());
            else if (kind == QLatin1String("shows"))
                QVERIFY(form->findChild<QWidget*>(name)->isVisible());
            else if (kind == QLatin1String("enables"))
                QVERIFY(form->findChild<QWidget*>(name)->isEnabled());
            else if (kind == QLatin1String("disables"))
                QVERIFY(!form->findChild<QWidget*>(name)->isEnabled());
        });
        if (opened)
            QVERIFY(opened->Ran());
    }

    // Enter works a button as Space does: its press pushes the button down, a held key repeats
    // nothing, and its release clicks; a button that lost the focus meanwhile is not clicked and
    // does not stay down.
    void EnterClicksOnItsRelease()
    {
        TValue2* value = Windows().Value2.get();
        State().CodeCombination = QStringLiteral("10110011");
        WhileOpenAsStudent(value, [&] {
            QVERIFY(Focus(value->BitBtn1));
            QSignalSpy clicks(value->BitBtn1, &QPushButton::clicked);
            QTest::keyPress(value->BitBtn1, Qt::Key_Return);
            QVERIFY(value->BitBtn1->isDown());
            QKeyEvent repeated(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QString(), true);
            QApplication::sendEvent(value->BitBtn1, &repeated);
            QCOMPARE(clicks.count(), 0);
            QVERIFY(!value->Panel3->isVisible());
            QTest::keyRelease(value->BitBtn1, Qt::Key_Return);
            QCOMPARE(clicks.count(), 1);
            QVERIFY(value->Panel3->isVisible());

            QVERIFY(Focus(value->BitBtn2));
            QSignalSpy next(value->BitBtn2, &QPushButton::clicked);
            QTest::keyPress(value->BitBtn2, Qt::Key_Enter, Qt::KeypadModifier);
            QVERIFY(Focus(value->BitBtn5));
            QTest::keyRelease(value->BitBtn5, Qt::Key_Enter, Qt::KeypadModifier);
            QCOMPARE(next.count(), 0);
            QVERIFY(!value->BitBtn2->isDown());
            QVERIFY(value->isVisible());
        });
    }

    // In the entry dialog Enter typed in the field presses neither button: the focus is in the
    // field, not on a button.
    void EnterInTheEntryFieldPressesNoButton()
    {
        TInp* entry = Windows().Inp.get();
        WhileOpen(entry, [&] {
            QVERIFY(Focus(entry->Edit1));
            QTest::keyClicks(entry->Edit1, QStringLiteral("10110011"));
            QSignalSpy accept(entry->Button1, &QPushButton::clicked);
            QSignalSpy cancel(entry->Button2, &QPushButton::clicked);
            Press(entry, Qt::Key_Return);
            Press(entry, Qt::Key_Enter);
            QCOMPARE(accept.count() + cancel.count(), 0);
            QVERIFY(entry->isVisible());
        });
        QVERIFY(!State().CombinationAccepted);
        QVERIFY(State().CodeCombination.isEmpty());
    }

    // The named control, or else the first enabled control of the tab order, has the focus when
    // a window opens.
    void FocusAtOpening_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("focused");
        QTest::newRow("main window") << "Form1"
                                     << "HelpButton";
        QTest::newRow("test") << "Test"
                              << "RadioButton1";
        QTest::newRow("help") << "Help"
                              << "Memo1";
        QTest::newRow("hub") << "Work"
                             << "BitBtn2";
        QTest::newRow("entry") << "Inp"
                               << "Edit1";
        QTest::newRow("polarity") << "Polar"
                                  << "BitBtn1";
        QTest::newRow("walkthrough") << "Value2"
                                     << "BitBtn1";
        QTest::newRow("table") << "Table"
                               << "Button1";
        QTest::newRow("scheme") << "Shem"
                                << "mmOutput";
        QTest::newRow("gallery") << "Samples"
                                 << "BitBtn1";
    }
    void FocusAtOpening()
    {
        QFETCH(QString, window);
        QFETCH(QString, focused);
        State().CodeCombination = QStringLiteral("10110011");
        FormWindow* form = Window(window);
        QString seen;
        WhileOpenAsStudent(form, [&] {
            QVERIFY(QTest::qWaitForWindowActive(form));
            QWidget* control = QApplication::focusWidget();
            seen = control ? control->objectName() : QStringLiteral("(none)");
        });
        QCOMPARE(seen, focused);
    }

    // The walkthrough walked by one key alone ends on step 4 with the window open; the focus
    // follows the pages' "Дальше" and then stays on no control; the next opening starts on the
    // intro's "Дальше" again.
    void WalkthroughByOneKey_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("Space") << int(Qt::Key_Space);
        QTest::newRow("Return") << int(Qt::Key_Return);
        QTest::newRow("Enter") << int(Qt::Key_Enter);
    }
    void WalkthroughByOneKey()
    {
        QFETCH(int, key);
        TValue2* value = Windows().Value2.get();
        State().CodeCombination = QStringLiteral("11111111");
        WhileOpen(value, [&] {
            QVERIFY(QTest::qWaitFor([&] { return QApplication::focusWidget() == value->BitBtn1; }, 2000));
            const QList<QPushButton*> next { value->BitBtn2, value->BitBtn3, value->BitBtn4 };
            for (QPushButton* button : next) {
                Press(value, Qt::Key(key));
                QCOMPARE(QApplication::focusWidget(), button);
            }
            Press(value, Qt::Key(key));
            QVERIFY(value->Panel6->isVisible());
            QVERIFY(NoControlFocused(value));
            Press(value, Qt::Key(key)); // a key on no control does nothing
            QVERIFY(value->isVisible());
            QVERIFY(value->Panel6->isVisible());
        });
        WhileOpen(value, [&] { QCOMPARE(value->focusWidget(), value->BitBtn1); });
    }

    // The scheme's run, started and stepped from the keyboard: the focus goes to the stage
    // button, and at the return to start mode to no control; it never reaches "Выход".
    void SchemeRunByKeyboard()
    {
        TShem* scheme = Windows().Shem.get();
        scheme->Timer1->stop(); // the phases are ticked by hand
        WhileOpen(scheme, [&] {
            QVERIFY(Focus(scheme->Button3));
            Press(scheme, Qt::Key_Space);
            QVERIFY(scheme->Panel2->isVisible());
            QCOMPARE(QApplication::focusWidget(), scheme->Button1);
            for (int stage = 1; stage <= 4; ++stage) {
                Press(scheme, Qt::Key_Space);
                QCOMPARE(QApplication::focusWidget(), scheme->Button1);
                const scheme::run::RunStage ended
                    = scheme::run::RunStage(int(scheme::run::RunStage::Reception) + 2 * stage - 1);
                for (int tick = 0; tick < 1000 && scheme->State.Run.Stage() != ended; ++tick)
                    scheme->Timer1Timer();
                QCOMPARE(scheme->State.Run.Stage(), ended);
            }
            Press(scheme, Qt::Key_Space);
            QVERIFY(scheme->Panel3->isVisible());
            QVERIFY(NoControlFocused(scheme));
            Press(scheme, Qt::Key_Space);
            QVERIFY(scheme->isVisible());
        });
    }

    // "Тестирование" and "Теория" hide every control of the main window while their window is
    // open: back in the main window the focus stands on the control that continues the work (after
    // a passed test "Теория", after a failed one "Тестирование" again, after the hub "Схема"), and
    // a screen reader hears the test's result.
    void MainWindowAfterASection_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("section");
        QTest::addColumn<bool>("admitted");
        QTest::addColumn<QString>("focused");
        QTest::addColumn<QString>("announced");
        QTest::newRow("test failed") << "TestButton"
                                     << "Test" << false << "TestButton"
                                     << "Допуск не получен: правильных ответов 0 из 6, нужно не меньше 4.";
        QTest::newRow("test passed") << "TestButton"
                                     << "Test" << true << "WorkButton"
                                     << "Допуск получен: правильных ответов 0 из 6.";
        QTest::newRow("theory") << "WorkButton"
                                << "Work" << false << "PracticButton" << QString();
    }
    void MainWindowAfterASection()
    {
        QFETCH(QString, button);
        QFETCH(QString, section);
        QFETCH(bool, admitted);
        QFETCH(QString, focused);
        QFETCH(QString, announced);
        TForm1* main = Windows().Form1.get();
        main->Label2Click(); // opens "Теория" without the test
        State().AdmissionGranted = admitted;
        main->ShowMain();
        testing::WhenOpen closing(Window(section), [&] { Window(section)->close(); });
        QVERIFY(Focus(main->findChild<QPushButton*>(button)));
        Press(main, Qt::Key_Space);
        QVERIFY(closing.Ran());
        QVERIFY(main->ExitButton->isVisible());
        QVERIFY(QTest::qWaitFor([&] { return main->focusWidget() == main->findChild<QWidget*>(focused); }, 2000));
        if (!announced.isEmpty())
            QTRY_COMPARE(main->LastAnnouncement(), announced);
        State().AdmissionGranted = false;
        main->close();
    }

    // A question answered from the keyboard hands the focus to the next open question.
    void AnsweredQuestionPassesTheFocusOn()
    {
        auto* test = Window(QStringLiteral("Test"));
        WhileOpen(test, [&] {
            auto* option = test->findChild<QRadioButton*>(QStringLiteral("RadioButton2"));
            option->click();
            QVERIFY(Focus(test->findChild<QPushButton*>(QStringLiteral("Button1"))));
            Press(test, Qt::Key_Space);
            QVERIFY(!test->findChild<QWidget*>(QStringLiteral("Panel1"))->isEnabled());
            QCOMPARE(QApplication::focusWidget(), test->findChild<QWidget*>(QStringLiteral("RadioButton3")));
        });
    }

    // Qt's own menus read Russian, as the rest of the program does.
    void QtMenusAreRussian()
    {
        const QRegularExpression latin(QStringLiteral("[A-Za-z]"));
        const QRegularExpression cyrillic(QStringLiteral("[А-Яа-яЁё]"));
        const QList<QStringList> menus { MenuTexts(Windows().Inp->Edit1->createStandardContextMenu()),
            MenuTexts(Windows().Help->Memo1->createStandardContextMenu()) };
        for (const QStringList& texts : menus) {
            QVERIFY(texts.size() >= 2);
            for (const QString& text : texts)
                QVERIFY2(text.contains(cyrillic) && !text.contains(latin), qPrintable(text));
        }
    }
};

LAB_TEST_MAIN(TestKeyboard)
#include "tst_keyboard.moc"

// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors

#include "admission/admission_window.h"
#include "decoding/theory_hub.h"
#include "forms/bevel.h"
#include "forms/glyph_button.h"
#include "forms/label.h"
#include "shell/main_window.h"
#include "shell/window_set.h"
#include "support/clip_fixtures.h"
#include "support/lab_fixture.h"
#include "support/lab_test_main.h"
#include "support/modal_helper.h"

#include <QApplication>
#include <QEvent>
#include <QSignalSpy>
#include <QTimer>
#include <memory>

using shell::TForm1;

namespace {

// Records, in order, every hide, show, enable and disable of the watched controls.
class ChangeLog : public QObject
{
public:
    // Installs this object as an event filter on each control. The log does not own the controls,
    // and Qt drops the filter when the log is destroyed, so a test can keep it as a local
    // variable. A null entry in the list would crash here, so the names the tests look up must
    // exist.
    explicit ChangeLog(const QList<QWidget*>& controls)
    {
        for (QWidget* control : controls)
            control->installEventFilter(this);
    }
    // Public so that a test can add its own marker, such as "test open", into the same sequence
    // and show what came before and after a window opened.
    QStringList Entries;

protected:
    // Runs before the control handles the event. The cast holds because the constructor installs
    // the filter on widgets only.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* widget = static_cast<QWidget*>(watched);
        // Hide and Show arrive only when visibility really changes, so hiding a hidden control
        // leaves no entry. EnabledChange is sent after the change, so isEnabled() already gives
        // the new state.
        if (event->type() == QEvent::Hide)
            Entries << "hide " + watched->objectName();
        else if (event->type() == QEvent::Show)
            Entries << "show " + watched->objectName();
        else if (event->type() == QEvent::EnabledChange)
            Entries << (widget->isEnabled() ? "enable " : "disable ") + watched->objectName();
        // False passes the event on to the control; true would swallow it and alter the behaviour
        // being recorded.
        return false;
    }
};

// Builds expected entries in the format ChangeLog writes. The prefix must carry its own trailing
// space: "hide " with Label1 and Label3 gives "hide Label1" and "hide Label3".
QStringList Prefixed(const QString& prefix, const QStringList& names)
{
    QStringList entries;
    for (const QString& name : names)
        entries << prefix + name;
    return entries;
}

} // namespace

// Drives the main window through its own controls and checks what the user would see. init() shows
// the window before each test and each data row, and cleanup() checks the collected errors after
// it. A slot ending in _data supplies the rows for the slot of the same name.
class TestMainWindow : public testing::LabFixture
{
    Q_OBJECT

private:
    // The window set keeps ownership; the pointer is only borrowed.
    TForm1* Form1() const { return Windows().Form1.get(); }

    // Takes the admission test by clicking "Тестирование"; the attempt gives `correct` answers.
    void TakeTest(int correct)
    {
        FormWindow* test = Windows().Test.get();
        // Must be set up before the click, because click() returns only after the test window has
        // closed. The count is written while that window is open, so the main window finds it when
        // its handler goes on.
        testing::WhenOpen answer(test, [this, test, correct] {
            State().CorrectAnswerCount = correct;
            test->close();
        });
        Form1()->TestButton->click();
        // A failure here leaves only this helper, not the test that called it; the test is still
        // marked as failed.
        QVERIFY(answer.Ran());
    }

    // The open and closed checks are not opposites. With one section enabled and the other
    // disabled both return false, so a half-open state fails a QVERIFY of either.
    bool SectionsOpen() const { return Form1()->WorkButton->isEnabled() && Form1()->PracticButton->isEnabled(); }
    bool SectionsClosed() const { return !Form1()->WorkButton->isEnabled() && !Form1()->PracticButton->isEnabled(); }
    // isVisible() also depends on the parents, so the notice counts as shown only while the main
    // window itself is on screen.
    bool NoticeShown() const { return Form1()->StaticText1->isVisible() && Form1()->StaticText2->isVisible(); }
    bool NoticeHidden() const { return !Form1()->StaticText1->isVisible() && !Form1()->StaticText2->isVisible(); }

    using FormWindow = forms::FormWindow;

private Q_SLOTS:
    void init()
    {
        // The slot of the same name in this class replaces the fixture's, so the base version runs
        // only because it is called here.
        LabFixture::init();
        Form1()->ShowMain();
        // Visibility checks and simulated mouse clicks need a window that is really on screen. If
        // the wait fails, Qt Test skips the test function.
        QVERIFY(QTest::qWaitForWindowExposed(Form1()));
    }
    void cleanup()
    {
        // The errors are copied before the fixture is cleaned up and checked after it. QVERIFY2
        // returns at once on failure, so checking first would skip the base cleanup.
        const QStringList errors = Errors();
        LabFixture::cleanup();
        QVERIFY2(errors.isEmpty(), qPrintable(errors.join('|')));
    }

    // Texts, resolved fonts, colours and tooltips (where they stand, the screenshots show).
    void ControlsLookAsDesigned_data()
    {
        // Each row must supply its values in this order and with these types, and QFETCH finds
        // them by these names.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("family");
        QTest::addColumn<int>("pixelSize");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<QColor>("color");
        QTest::addColumn<QString>("toolTip");
        const QColor navy(0, 0, 128);
        const QColor grey(128, 128, 128);
        const QColor red(255, 0, 0);
        // The designed faces on Windows, their stand-ins elsewhere.
#ifdef _WIN32
        const QString sans = "MS Sans Serif";
        const QString mono = "Courier New";
#else
        const QString sans = "Liberation Sans";
        const QString mono = "Liberation Mono";
#endif
        QTest::newRow("Label1") << "Label1"
                                << "ИКМ-30" << mono << 96 << true << grey << "";
        QTest::newRow("Label3") << "Label3"
                                << "Декодер" << mono << 64 << true << grey << "";
        QTest::newRow("TestButton") << "TestButton"
                                    << "Тестирование" << sans << 13 << false << navy << "Пройдите тестирование";
        QTest::newRow("WorkButton") << "WorkButton"
                                    << "Теория" << sans << 13 << false << navy << "Теоретические основы декодирования";
        QTest::newRow("ExitButton") << "ExitButton"
                                    << "Выход" << sans << 13 << false << navy << "Выход из программы";
        QTest::newRow("StaticText1") << "StaticText1"
                                     << "  Для допуска к лабораторной работе нужно" << mono << 16 << false << red << "";
        QTest::newRow("PracticButton") << "PracticButton"
                                       << "Схема" << sans << 13 << false << navy << "Схема декодера";
        QTest::newRow("HelpButton") << "HelpButton"
                                    << "Справка" << sans << 13 << false << QColor(128, 0, 0)
                                    << "Как пользоваться программой";
        QTest::newRow("SamplesButton") << "SamplesButton"
                                       << "ИКМ в жизни" << sans << 13 << false << QColor(0, 128, 0) << "";
        QTest::newRow("StaticText2") << "StaticText2"
                                     << "ответить не меньше чем на 4 вопроса из 6" << mono << 16 << false << red << "";
    }
    void ControlsLookAsDesigned()
    {
        QFETCH(QString, name);
        QFETCH(QString, text);
        QFETCH(QString, family);
        QFETCH(int, pixelSize);
        QFETCH(bool, bold);
        QFETCH(QColor, color);
        QFETCH(QString, toolTip);
        // The search goes by objectName, so the "name" column has to match the object names set in
        // the window.
        auto* control = Form1()->findChild<QWidget*>(name);
        QVERIFY(control);
        // Reading the text as a property lets one line serve both labels and buttons. A control
        // without such a property would give an empty string and fail.
        QCOMPARE(control->property("text").toString(), text);
        QCOMPARE(control->font().family(), family);
        QCOMPARE(control->font().pixelSize(), pixelSize);
        QCOMPARE(control->font().bold(), bold);
        // Buttons draw their caption with ButtonText, labels with WindowText. TestButton is
        // therefore checked for navy in the first role and Label1 for grey in the second. Asking
        // for the Active group keeps the result independent of which window has the focus.
        const auto role = qobject_cast<QAbstractButton*>(control) ? QPalette::ButtonText : QPalette::WindowText;
        QCOMPARE(control->palette().color(QPalette::Active, role), color);
        QCOMPARE(control->toolTip(), toolTip);
    }

    void StartsWithSectionsClosedAndTheNotice()
    {
        QCOMPARE(Form1()->windowTitle(), QStringLiteral("Декодер"));
        // pos() includes the window frame, while size() below covers only the area inside it.
        QCOMPARE(Form1()->pos(), QPoint(-1, -1));
        QCOMPARE(Form1()->size(), QSize(793, 545));
        QVERIFY(SectionsClosed());
        QVERIFY(NoticeShown());
        // The disabled button must be drawing its disabled picture. Converting to images makes the
        // comparison go by pixels.
        QCOMPARE(Form1()->WorkButton->CurrentImage().toImage(), Form1()->WorkButton->DisabledImage().toImage());
        // These four stay usable without admission.
        for (auto* button : { Form1()->HelpButton, Form1()->TestButton, Form1()->SamplesButton, Form1()->ExitButton }) {
            QVERIFY(button->isEnabled());
            QCOMPARE(button->NormalImage().size(), QSize(16, 16));
            // In a 16x16 picture, (0, 15) is the bottom left pixel. Zero alpha means the
            // background is transparent and the button face shows through.
            QCOMPARE(qAlpha(button->NormalImage().toImage().pixel(0, 15)), 0);
        }
        QVERIFY(Form1()->Label2->isVisible());
        // The label reacts to clicks, but its cursor must not give that away.
        QCOMPARE(Form1()->Label2->cursor().shape(), Qt::ArrowCursor);
        QVERIFY(Form1()->Label2->sizeHint().width() <= 209); // the credit fits its designed width
    }

    void FocusMovesThroughTheButtonsTopToBottom()
    {
        // The tab stops along the focus chain, from "Справка" round to it again.
        QStringList stops;
        QWidget* widget = Form1()->HelpButton;
        // The condition is tested at the end because the walk starts on the very widget that stops
        // it. The limit of 50 stops ends the loop if the chain never comes back to HelpButton.
        do {
            // The chain also holds widgets that Tab skips. The policy does not depend on the
            // enabled state, so WorkButton and PracticButton are listed although they are disabled
            // now.
            if (widget->focusPolicy() & Qt::TabFocus)
                stops << widget->objectName();
            widget = widget->nextInFocusChain();
        } while (widget != Form1()->HelpButton && stops.size() < 50);
        QCOMPARE(stops,
            (QStringList { "HelpButton", "TestButton", "WorkButton", "PracticButton", "SamplesButton", "ExitButton" }));
    }

    void AdmissionNeedsFourCorrectAnswersInOneAttempt_data()
    {
        QTest::addColumn<int>("correct");
        QTest::addColumn<bool>("admitted");
        // Three and four stand on either side of the pass mark; zero is an attempt closed without
        // answers.
        QTest::newRow("closed at once") << 0 << false;
        QTest::newRow("three") << 3 << false;
        QTest::newRow("four") << 4 << true;
        QTest::newRow("six") << 6 << true;
    }
    void AdmissionNeedsFourCorrectAnswersInOneAttempt()
    {
        QFETCH(int, correct);
        QFETCH(bool, admitted);
        TakeTest(correct);
        QCOMPARE(State().AdmissionGranted, admitted);
        QCOMPARE(SectionsOpen(), admitted);
        QCOMPARE(NoticeHidden(), admitted);
        // The handler hides these controls for the test, so they must come back whether or not the
        // student passed.
        QVERIFY(Form1()->Label1->isVisible() && Form1()->Bevel1->isVisible() && Form1()->TestButton->isVisible());
    }

    void AdmissionIsNeverLost()
    {
        // The pass comes first, so the two weaker attempts try to take it away. Each attempt
        // disables the sections and has to enable them again from the stored admission.
        TakeTest(4);
        TakeTest(1);
        TakeTest(0);
        QVERIFY(State().AdmissionGranted);
        QVERIFY(SectionsOpen());
        QVERIFY(NoticeHidden());
    }

    void CreditLabelOpensSectionsUntilTheNextTest()
    {
        // The click opens the sections but leaves AdmissionGranted false. The next attempt
        // therefore closes them again unless it is passed, and three answers are too few.
        QTest::mouseClick(Form1()->Label2, Qt::LeftButton);
        QVERIFY(SectionsOpen());
        QVERIFY(NoticeHidden());
        QVERIFY(!State().AdmissionGranted);

        TakeTest(3);
        QVERIFY(SectionsClosed());
        QVERIFY(NoticeShown());
    }

    // Around the test: hide twelve controls, disable both sections, test, show twelve, then
    // enable and hide the notice when admitted.
    void TestHandlerChangesControlsInDesignedOrder()
    {
        QTest::mouseClick(Form1()->Label2, Qt::LeftButton); // so that disabling shows in the log
        const QStringList hidden { "Label1", "Label3", "Bevel1", "Bevel2", "SamplesButton", "HelpButton", "WorkButton",
            "PracticButton", "ExitButton", "TestButton", "StaticText1", "StaticText2" };
        // Not the same order as when hiding: SamplesButton moves from fifth place to third.
        const QStringList shown { "Label1", "Label3", "SamplesButton", "Bevel1", "Bevel2", "HelpButton", "WorkButton",
            "PracticButton", "ExitButton", "TestButton", "StaticText1", "StaticText2" };
        QList<QWidget*> controls;
        for (const QString& name : hidden)
            controls << Form1()->findChild<QWidget*>(name);
        // Created after the click on the credit label, so the changes made by that click stay out
        // of the log.
        ChangeLog log(controls);
        bool onlyCreditVisible = false;
        testing::WhenOpen answer(Windows().Test.get(), [&] {
            log.Entries << "test open";
            // Taken while the test window is open, between the hiding and the showing, and checked
            // after the click.
            onlyCreditVisible = Form1()->Label2->isVisible() && !Form1()->Label1->isVisible();
            State().CorrectAnswerCount = 5;
            Windows().Test->close();
        });
        Form1()->TestButton->click();
        // The notice is already hidden by the credit label, so hiding it again sends no event.
        const QStringList expected = Prefixed("hide ", hidden.mid(0, 10))
            + QStringList { "disable WorkButton", "disable PracticButton" } + QStringList { "test open" }
            + Prefixed("show ", shown)
            + QStringList { "enable WorkButton", "enable PracticButton", "hide StaticText1", "hide StaticText2" };
        // The sequence has 29 entries: 10 hides, 2 disables, the marker, 12 shows, 2 enables and 2
        // hides. The last two do send events, because the notice has just been shown again.
        // Joining the lists makes a failure print whole sequences.
        QCOMPARE(log.Entries.join('\n'), expected.join('\n'));
        QVERIFY(onlyCreditVisible);
    }

    void TheoryHandlerChangesControlsInDesignedOrder()
    {
        // WorkButton starts disabled, and click() on a disabled button does nothing.
        QTest::mouseClick(Form1()->Label2, Qt::LeftButton);
        // All twelve are watched although only ten should change. An entry for either notice
        // label, or any enabling or disabling, would break the comparison.
        const QStringList all { "Label1", "Label3", "Bevel1", "Bevel2", "SamplesButton", "HelpButton", "WorkButton",
            "PracticButton", "ExitButton", "TestButton", "StaticText1", "StaticText2" };
        QList<QWidget*> controls;
        for (const QString& name : all)
            controls << Form1()->findChild<QWidget*>(name);
        ChangeLog log(controls);
        testing::WhenOpen leave(Windows().Work.get(), [&] {
            log.Entries << "hub open";
            Windows().Work->close();
        });
        Form1()->WorkButton->click();
        const QStringList expected = Prefixed("hide ", all.mid(0, 10)) + QStringList { "hub open" }
            + Prefixed("show ", { "Label1", "Label3", "SamplesButton", "Bevel1", "Bevel2" })
            + Prefixed("show ", { "HelpButton", "WorkButton", "PracticButton", "ExitButton", "TestButton" });
        QCOMPARE(log.Entries.join('\n'), expected.join('\n'));
        QVERIFY(SectionsOpen());
        QVERIFY(NoticeHidden());
    }

    void OtherSectionsLeaveTheMainWindowAsItIs_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("window");
        // The second value is the objectName of the window that opens, which can differ from the
        // button's: PracticButton opens "Shem".
        QTest::newRow("help") << "HelpButton"
                              << "Help";
        QTest::newRow("scheme") << "PracticButton"
                                << "Shem";
        QTest::newRow("gallery") << "SamplesButton"
                                 << "Samples";
    }
    void OtherSectionsLeaveTheMainWindowAsItIs()
    {
        QFETCH(QString, button);
        QFETCH(QString, window);
        // Needed for the scheme row, since PracticButton is disabled until the sections open.
        QTest::mouseClick(Form1()->Label2, Qt::LeftButton);
        FormWindow* opened = nullptr;
        for (FormWindow* candidate : Windows().Windows())
            if (candidate->objectName() == window)
                opened = candidate;
        // Stops a wrong window name here, before the null pointer is used.
        QVERIFY(opened);
        bool mainUnchanged = false;
        // The state is read while the section is open; looking only afterwards would miss controls
        // hidden and shown again.
        testing::WhenOpen leave(opened, [&] {
            mainUnchanged
                = Form1()->Label1->isVisible() && Form1()->HelpButton->isVisible() && NoticeHidden() && SectionsOpen();
            opened->close();
        });
        Form1()->findChild<forms::GlyphButton*>(button)->click();
        QVERIFY(leave.Ran());
        QVERIFY(mainUnchanged);
        QVERIFY(SectionsOpen());
    }

    void ExitAndCloseBoxEndTheProgram_data()
    {
        QTest::addColumn<bool>("useCloseBox");
        QTest::newRow("Выход") << false;
        QTest::newRow("close box") << true;
    }
    void ExitAndCloseBoxEndTheProgram()
    {
        QFETCH(bool, useCloseBox);
        Windows().Start();
        // Fires once exec() is running, so the loop is there to be ended. The captured locals stay
        // alive because exec() returns before the method does.
        QTimer::singleShot(0, [&] {
            if (useCloseBox)
                Form1()->close();
            else
                Form1()->ExitButton->click();
        });
        QTimer::singleShot(5000, [] { QCoreApplication::exit(1); }); // the loop must end long before
        // Zero is the normal end; the fallback timer gives 1, so a program that fails to quit
        // fails the test instead of hanging.
        QCOMPARE(QCoreApplication::exec(), 0);
        QVERIFY(!Form1()->isVisible());
    }
};

// The moc output is included below because the Q_OBJECT class is defined in this .cpp file.
LAB_TEST_MAIN(TestMainWindow)
#include "tst_main_window.moc"

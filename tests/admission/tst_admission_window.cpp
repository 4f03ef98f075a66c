// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors

#include "admission/admission_window.h"
#include "forms/glyph_button.h"
#include "forms/label.h"
#include "forms/panel.h"
#include "narration/clip_player.h"
#include "shell/main_window.h"
#include "shell/window_set.h"
#include "support/clip_fixtures.h"
#include "support/lab_fixture.h"
#include "support/lab_test_main.h"
#include "support/modal_helper.h"

#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <functional>

using admission::TTest;

namespace {

// Drives the admission test window through real widgets: it is opened by the main window's button,
// answered with mouse clicks and checked by its panels, its timer and the shared state. The body
// of each attempt runs as a lambda inside OpenTest. Many tests copy what they see into locals
// there and compare after the window has closed, since a failing check inside a lambda leaves only
// the lambda. The counters outlive the window until the next opening, which is why they can be
// read afterwards.
const QColor Grey(128, 128, 128);
const QColor Green(0, 128, 0);
const QColor Red(255, 0, 0);

} // namespace

class TestAdmissionWindow : public testing::LabFixture
{
    Q_OBJECT

private:
    TTest* Test() const { return Windows().Test.get(); }

    // Opens the test from the main window and runs `inside` while it is open; the test window
    // is closed afterwards unless `inside` leaves that to its timer.
    void OpenTest(const std::function<void()>& inside, bool waitForTimer = false)
    {
        // WhileOpen takes the window, the work to do while it is open and the action that opens
        // it.
        WhileOpen(
            Test(),
            [&] {
                inside();
                // The wait keeps the event loop running, so the closing timer can fire. Three
                // seconds leave ample room for its one-second interval.
                if (waitForTimer)
                    QTRY_VERIFY_WITH_TIMEOUT(!Test()->isVisible(), 3000);
            },
            [this] { Windows().Form1->TestButton->click(); });
    }

    // An option together with the button that submits it. Both must belong to the same question,
    // as each question has its own button.
    struct Choice
    {
        QRadioButton* Option;
        QPushButton* Done;
    };
    // The right answer of each question, in order.
    QList<Choice> RightAnswers() const
    {
        // The index is the question number less one and is shared with WrongAnswers, Verdicts and
        // QuestionPanels. Index 1 is question 2: RadioButton4, Button2, Answer2 and Panel3.
        return { { Test()->RadioButton2, Test()->Button1 }, { Test()->RadioButton4, Test()->Button2 },
            { Test()->RadioButton5, Test()->Button3 }, { Test()->RadioButton8, Test()->Button4 },
            { Test()->RadioButton10, Test()->Button5 }, { Test()->RadioButton13, Test()->Button6 } };
    }
    QList<Choice> WrongAnswers() const
    {
        // One wrong option per question, not all of them: RadioButton6 and RadioButton12 stand in
        // neither list, so no test here chooses them.
        return { { Test()->RadioButton1, Test()->Button1 }, { Test()->RadioButton3, Test()->Button2 },
            { Test()->RadioButton7, Test()->Button3 }, { Test()->RadioButton9, Test()->Button4 },
            { Test()->RadioButton11, Test()->Button5 }, { Test()->RadioButton14, Test()->Button6 } };
    }
    // Chooses an option and presses "Готово!" with the mouse, as a student does.
    static void Give(const Choice& choice)
    {
        QTest::mouseClick(choice.Option, Qt::LeftButton);
        QTest::mouseClick(choice.Done, Qt::LeftButton);
    }
    QList<forms::Panel*> Verdicts() const
    {
        return { Test()->Answer1, Test()->Answer2, Test()->Answer3, Test()->Answer4, Test()->Answer5, Test()->Answer6 };
    }
    QList<forms::Panel*> QuestionPanels() const
    {
        // The question panels carry the odd numbers: index q is Panel(2q + 1), so index 4 is
        // Panel9.
        return { Test()->Panel1, Test()->Panel3, Test()->Panel5, Test()->Panel7, Test()->Panel9, Test()->Panel11 };
    }

private Q_SLOTS:
    void init()
    {
        // This slot hides the one of the base class, so the base has to be called by hand, and
        // first, because the next line already uses the windows.
        LabFixture::init();
        Windows().Form1->ShowMain();
    }

    // Texts as designed (where they stand, the screenshots show), and every option wide enough
    // for its whole text in the stand-in font.
    void QuestionTextsAndWholeOptions_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        QTest::newRow("Label3") << "Label3"
                                << "Выберите правильный вариант и нажмите \"Готово\".";
        // The trailing space belongs to the text: the comparison is exact, and trimming it here
        // would fail the row.
        QTest::newRow("Label6") << "Label6"
                                << "Какой разряд принятой кодовой группы включает ГЭТ соответствующей ";
        QTest::newRow("RadioButton7") << "RadioButton7"
                                      << "Шестнадцать";
        QTest::newRow("RadioButton14") << "RadioButton14"
                                       << "В седьмом";
        QTest::newRow("Button6") << "Button6"
                                 << "Готово!";
    }
    void QuestionTextsAndWholeOptions()
    {
        QFETCH(QString, name);
        QFETCH(QString, text);
        auto* control = Test()->findChild<QWidget*>(name);
        QVERIFY(control);
        // Reading the text as a Qt property lets one check serve labels, radio buttons and push
        // buttons alike.
        QCOMPARE(control->property("text").toString(), text);
        QCOMPARE(Test()->Panel12->Caption(), QStringLiteral("Вопрос №6"));
        for (const QRadioButton* option : Test()->findChildren<QRadioButton*>())
            QVERIFY2(option->width() >= option->sizeHint().width(), qPrintable(option->objectName()));
    }

    // The window scrolls over 1117 pixels; questions 3 to 6 lie below the first view.
    void ContentScrollsBelowTheFirstView()
    {
        int range = 0;
        bool thirdBelowView = false;
        OpenTest([&] {
            QScrollBar* bar = Test()->ClientScrollArea()->verticalScrollBar();
            // A scroll bar's maximum is the content height less the view height, and its page step
            // is the view height, so the sum is the content height whatever the window size. A
            // view of 600 pixels would give 517 + 600 = 1117.
            range = bar->maximum() + bar->pageStep();
            // Panel5 holds question 3. The 40 pixels are slack: in a view of 600 pixels its top
            // may lie at 560 or lower, so a narrow strip of it may still show.
            thirdBelowView = Test()->Panel5->y() >= Test()->ClientScrollArea()->viewport()->height() - 40;
        });
        QCOMPARE(range, 1117);
        QVERIFY(thirdBelowView);
    }

    void EachOpeningStartsAFreshAttemptWithTheClip()
    {
        // The first attempt leaves one right and one wrong answer behind. Without them the second
        // opening would look fresh even if nothing were reset.
        OpenTest([&] {
            Give(RightAnswers()[0]);
            Give(WrongAnswers()[1]);
        });
        QCOMPARE(State().CorrectAnswerCount, 1);
        QCOMPARE(State().AnsweredCount, 2);
        QStringList verdicts;
        bool fresh = true;
        OpenTest([&] {
            for (forms::Panel* verdict : Verdicts())
                fresh = fresh && verdict->Caption().isEmpty() && verdict->Color() == Grey;
            for (forms::Panel* panel : QuestionPanels())
                fresh = fresh && panel->InputEnabled();
            for (QRadioButton* option : Test()->findChildren<QRadioButton*>())
                fresh = fresh && !option->isChecked();
            fresh
                = fresh && State().CorrectAnswerCount == 0 && State().AnsweredCount == 0 && !Test()->Timer->isActive();
        });
        QVERIFY(fresh);
        QCOMPARE(Windows().SharedClipPlayer.FileName(), QStringLiteral("02.WAV"));
        QVERIFY(Windows().SharedClipPlayer.HasLoadedClip());
    }

    void AnswerGetsItsVerdictAndClosesTheQuestion_data()
    {
        QTest::addColumn<int>("question");
        QTest::addColumn<bool>("right");
        for (int question = 0; question < 6; ++question) {
            // The row name counts questions from 1, the data from 0: "question 3 wrong" carries 2
            // and false.
            QTest::addRow("question %d right", question + 1) << question << true;
            QTest::addRow("question %d wrong", question + 1) << question << false;
        }
    }
    void AnswerGetsItsVerdictAndClosesTheQuestion()
    {
        QFETCH(int, question);
        QFETCH(bool, right);
        QString caption;
        QColor colour;
        bool panelClosed = false;
        // Starts at a value no counter takes, so the test fails if the body never runs.
        int correctAfterSecondTry = -1;
        OpenTest([&] {
            Give(right ? RightAnswers()[question] : WrongAnswers()[question]);
            caption = Verdicts()[question]->Caption();
            colour = Verdicts()[question]->Color();
            panelClosed = !QuestionPanels()[question]->InputEnabled();
            Give(RightAnswers()[question]); // an answered question takes no more input
            correctAfterSecondTry = State().CorrectAnswerCount;
        });
        QCOMPARE(caption, right ? QStringLiteral("Правильно") : QStringLiteral("Неверно!"));
        QCOMPARE(colour, right ? Green : Red);
        QVERIFY(panelClosed);
        // The second try always gives the right answer. If the closed question still took it, the
        // count would be 2 in a "right" row and 1 in a "wrong" row.
        QCOMPARE(correctAfterSecondTry, right ? 1 : 0);
        QCOMPARE(State().AnsweredCount, 1);
    }

    void DoneWithoutAChoiceChangesNothing()
    {
        bool unchanged = false;
        OpenTest([&] {
            // Relies on the opening having cleared all options; Button3, Answer3 and Panel5 belong
            // to the same question.
            Test()->Button3->click();
            unchanged
                = Test()->Answer3->Caption().isEmpty() && Test()->Panel5->InputEnabled() && State().AnsweredCount == 0;
        });
        QVERIFY(unchanged);
    }

    // The sixth answer, whichever question it is, starts the timer that closes the window.
    void SixAnswersInAnyOrderCloseTheWindowAfterASecond()
    {
        OpenTest(
            [&] {
                const QList<Choice> right = RightAnswers();
                const QList<Choice> wrong = WrongAnswers();
                // These are indexes, so index 4, question 5, gets the wrong answer. Question 4 is
                // left for the sixth answer, also wrong, which makes four right and two wrong.
                for (int question : { 5, 2, 0, 4, 1 }) // four right, one wrong so far
                    Give(question == 4 ? wrong[question] : right[question]);
                // Longer than the timer's 1000 ms: a timer started too early would have closed the
                // window by now.
                QTest::qWait(1200);
                QVERIFY(Test()->isVisible()); // five answers keep the window open
                Give(wrong[3]);
                QVERIFY(Test()->Timer->isActive());
                QCOMPARE(Test()->Timer->interval(), 1000);
            },
            true);
        QCOMPARE(State().CorrectAnswerCount, 4);
        // Four right answers out of six are enough for admission.
        QVERIFY(State().AdmissionGranted);
        QVERIFY(Test()->Timer->isActive()); // stays on until the next opening
    }

    void ClosingEarlyCountsTheGivenAnswersOnly()
    {
        OpenTest([&] {
            // The window is closed with two questions open; the four right answers still grant
            // admission.
            for (int question = 0; question < 4; ++question)
                Give(RightAnswers()[question]);
        });
        QCOMPARE(State().CorrectAnswerCount, 4);
        QVERIFY(State().AdmissionGranted);
    }

    // Without "02.WAV" the error is shown, but the opening is still a new attempt: after a
    // passed attempt the old answers, counters and closing timer are gone, the window stays open,
    // and only the new answers count.
    void MissingClipStillStartsANewAttempt_data()
    {
        QTest::addColumn<bool>("afterPassedAttempt");
        QTest::newRow("first opening") << false;
        QTest::newRow("after a passed attempt") << true;
    }
    void MissingClipStillStartsANewAttempt()
    {
        QFETCH(bool, afterPassedAttempt);
        if (afterPassedAttempt) {
            OpenTest(
                [&] {
                    for (const Choice& choice : RightAnswers())
                        Give(choice);
                },
                true);
            // Makes sure the old attempt really left something to clear before the second opening
            // is judged.
            QCOMPARE(State().CorrectAnswerCount, 6);
        }
        // The clip goes only now, so the passed attempt before it ran with the clip in place.
        Clips().Remove(QStringLiteral("02.WAV"));
        bool fresh = false;
        bool stayedOpen = false;
        OpenTest([&] {
            // Read before the wait and the new answer below, which would change these values.
            fresh = State().CorrectAnswerCount == 0 && State().AnsweredCount == 0 && !Test()->Timer->isActive();
            for (forms::Panel* verdict : Verdicts())
                fresh = fresh && verdict->Caption().isEmpty();
            for (forms::Panel* panel : QuestionPanels())
                fresh = fresh && panel->InputEnabled();
            for (QRadioButton* option : Test()->findChildren<QRadioButton*>())
                fresh = fresh && !option->isChecked();
            QTest::qWait(1500); // longer than the closing timer's second
            stayedOpen = Test()->isVisible();
            Give(WrongAnswers()[0]);
        });
        QVERIFY(fresh);
        QVERIFY(stayedOpen);
        // Exactly one error in both rows: the earlier attempt, which had its clip, must not have
        // reported any.
        QCOMPARE(Errors().size(), 1);
        QVERIFY(!Errors().first().isEmpty());
        QCOMPARE(State().AnsweredCount, 1);
        QCOMPARE(State().CorrectAnswerCount, 0);
    }
};

LAB_TEST_MAIN(TestAdmissionWindow)
#include "tst_admission_window.moc"

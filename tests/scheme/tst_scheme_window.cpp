// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors

#include "forms/label.h"
#include "forms/memo.h"
#include "forms/panel.h"
#include "forms/picture_control.h"
#include "narration/clip_player.h"
#include "scheme/scheme_window.h"
#include "shell/main_window.h"
#include "shell/window_set.h"
#include "support/clip_fixtures.h"
#include "support/lab_fixture.h"
#include "support/lab_test_main.h"
#include "support/modal_helper.h"

#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTimer>
#include <functional>

using scheme::TShem;

// Exercises the scheme window through mouse clicks, reading the outcome from the memo text, the
// loaded clip's name, the captions, the panels and the marker positions. Most scenarios run inside
// Open, which hands a lambda to the fixture's WhileOpen. The window's own timer is stopped before
// each test, so the pulses advance when a test calls the tick handler itself, usually through
// TickUntilStageLeaves. A run has to be clicked in order: Button3 for the run panel, then Button1
// to start each stage, with ticks in between to finish it.
class TestSchemeWindow : public testing::LabFixture
{
    Q_OBJECT

private:
    TShem* Shem() const { return Windows().Shem.get(); }
    narration::ClipPlayer* Player() const { return &Windows().SharedClipPlayer; }
    QStringList Memo() const { return Shem()->mmOutput->Lines(); }

    // A failing QVERIFY or QCOMPARE in `inside` by default returns from the lambda alone, so
    // statements after Open in the test still run.
    void Open(const std::function<void()>& inside) { WhileOpen(Shem(), inside); }
    static void Click(QWidget* control) { QTest::mouseClick(control, Qt::LeftButton); }
    // Calls the timer handler directly, so a stage needs no real waiting: reception's 231 ticks
    // would take about 23 seconds at the 100 ms interval. It does not start a stage, and after
    // 1000 ticks it gives up silently, so callers must check the result themselves.
    void TickUntilStageLeaves(int stage)
    {
        for (int tick = 0; tick < 1000 && Shem()->State.Run.StageNumber() == stage; ++tick)
            Shem()->Timer1Timer();
    }

private Q_SLOTS:
    void init()
    {
        // This slot hides the base class's init, and QTest calls only this one, so the fixture's
        // own setup depends on the explicit call.
        LabFixture::init();
        Shem()->Timer1->stop(); // ticks are stepped by hand
    }

    void OpensInStartModeWhereBlocksDoNotRespond()
    {
        Open([&] {
            QCOMPARE(Shem()->Label1->Caption(), QStringLiteral("Нажмите на кнопку и получите информацию"));
            QVERIFY(Shem()->Panel3->isVisible() && !Shem()->Panel2->isVisible());
            QVERIFY(Memo().isEmpty());
            Click(Shem()->BitBtn7);
            Click(Shem()->BitBtn8);
            QVERIFY(Memo().isEmpty());
            // A click that is ignored must not use up the one-time description either, so the flag
            // has to be still set.
            QVERIFY(Shem()->State.ConverterInfoPending);
        });
    }

    // Locked against the mouse in start mode, the markers and blocks still look as they do when
    // they answer it: no etched white copy under their captions.
    void LockedSchemeKeepsItsLook()
    {
        Open([&] {
            const QList<QWidget*> controls { Shem()->Direction, Shem()->Sygnal, Shem()->a[0], Shem()->BitBtn4,
                Shem()->BitBtn8 };
            // The reference pictures must be taken before Button2 is clicked. The check that
            // Panel1 is disabled at this point keeps the test from comparing two enabled states
            // with each other.
            QList<QImage> locked;
            for (QWidget* control : controls)
                locked << control->grab().toImage();
            QVERIFY(!Shem()->Panel1->isEnabled());
            Click(Shem()->Button2);
            QVERIFY(Shem()->Panel1->isEnabled());
            for (qsizetype i = 0; i < controls.size(); ++i)
                QVERIFY2(controls[i]->grab().toImage() == locked[i], qPrintable(controls[i]->objectName()));
        });
    }

    void BlocksDescribeThemselvesOncePerOpening()
    {
        Open([&] {
            Click(Shem()->Button2);
            QCOMPARE(Player()->FileName(), QStringLiteral("07.WAV"));
            QCOMPARE(Shem()->Label1->Caption(), QStringLiteral("Чтобы узнать о любом блоке схемы, нажмите на него"));
            Click(Shem()->BitBtn8);
            QCOMPARE(Memo().size(), 14);
            QCOMPARE(Memo().at(0), QString());
            QCOMPARE(Memo().at(1), QString(33, QLatin1Char(' ')) + QStringLiteral("***"));
            QCOMPARE(Memo().at(5), QStringLiteral("   инверсный - сигнал \"переворачи-"));
            QCOMPARE(Memo().last(), QStringLiteral("селектором N-го канала."));
            Click(Shem()->BitBtn8); // once only
            Click(Shem()->BitBtn3); // "ФЭС 2" shows the formers' description...
            Click(Shem()->BitBtn2); // ...and "ФЭС 1" then adds nothing
            // BitBtn3 and BitBtn2 share one description of 9 lines, so the second of them to be
            // clicked adds nothing.
            QCOMPARE(Memo().size(), 14 + 9);
            QCOMPARE(Memo().at(16), QStringLiteral("ФЭС - формирователь эталонных сиг-"));
            for (QPushButton* block : { Shem()->BitBtn7, Shem()->BitBtn6, Shem()->BitBtn5, Shem()->BitBtn4 })
                Click(block);
            QCOMPARE(Memo().size(), 77);
            // The index adds up line counts in click order: 23 lines from before the loop, then
            // 13, 11 and 11, which gives 58 of the 77. Reordering the buttons in the loop can move
            // this line.
            QCOMPARE(Memo().at(23 + 13 + 11 + 11), QStringLiteral("   Номер сегмента  Сигнал коррекции "));
            Click(Shem()->Button2); // again: the clip restarts, nothing else changes
            // Clicks every push button on the panel, including those already used. The total
            // staying at 77 shows that a second Button2 click does not make the descriptions
            // available again.
            for (QPushButton* block : Shem()->Panel1->findChildren<QPushButton*>())
                Click(block);
            QCOMPARE(Memo().size(), 77);

            Click(Shem()->Button3); // "Работа схемы" empties the memo; blocks stop reacting
            QVERIFY(Memo().isEmpty());
            QVERIFY(Shem()->Panel2->isVisible() && !Shem()->Panel3->isVisible());
            QCOMPARE(Shem()->Label1->Caption(), QStringLiteral("Следите за работой и затем читайте комментарий"));
        });
        // A new opening starts with an empty memo and the descriptions available again, so BitBtn8
        // writes its 14 lines a second time.
        Open([&] {
            QVERIFY(Shem()->State.AmplifierInfoPending);
            Click(Shem()->Button2);
            Click(Shem()->BitBtn8);
            QCOMPARE(Memo().size(), 14);
        });
    }

    void MissingClipKeepsTheWindowAsItIs()
    {
        // Only these two clips go missing. 08.WAV stays, because the test has to get through stage
        // 1 before it can meet the missing clip of stage 2.
        Clips().Remove(QStringLiteral("07.WAV"));
        Clips().Remove(QStringLiteral("09.WAV"));
        Open([&] {
            Click(Shem()->Button2);
            QCOMPARE(Errors().size(), 1);
            QCOMPARE(Shem()->Label1->Caption(), QStringLiteral("Нажмите на кнопку и получите информацию"));
            QVERIFY(!Shem()->Panel1->InputEnabled());

            Click(Shem()->Button3);
            Click(Shem()->Button1);
            TickUntilStageLeaves(1);
            // Taken before the failing click, to show that a stage which cannot start leaves the
            // previous stage's commentary in place.
            const QStringList commentary = Memo();
            Click(Shem()->Button1); // stage 2 without its clip
            // The count is cumulative: one error from Button2 and one from this click. Button3 and
            // the whole of stage 1 therefore reported none.
            QCOMPARE(Errors().size(), 2);
            QCOMPARE(Shem()->State.Run.Stage(), scheme::run::RunStage::ReceptionEnded);
            QCOMPARE(Memo(), commentary);
            Clips().Add(QStringLiteral("09.WAV"));
            Click(Shem()->Button1); // the next click tries the same stage again
            QCOMPARE(Shem()->State.Run.Stage(), scheme::run::RunStage::Selection);
        });
    }

    void RunWalksThroughFiveStages_data()
    {
        QTest::addColumn<bool>("positive");
        QTest::newRow("positive") << true;
        QTest::newRow("negative") << false;
    }
    void RunWalksThroughFiveStages()
    {
        QFETCH(bool, positive);
        Open([&] {
            Click(Shem()->Button3);
            // The polarity is chosen before the run starts and stays the same throughout. It
            // decides the columns of Direction and Sygnal, the signal's end point and the wording
            // of the last commentary.
            Click(positive ? Shem()->Positive : Shem()->Negative);
            QCOMPARE(Shem()->Button1->text(), QStringLiteral("Начать"));
            Click(Shem()->Button1);
            QCOMPARE(Player()->FileName(), QStringLiteral("08.WAV"));
            // Three heading lines come first, so a stage's own text starts at index 3. Each stage
            // replaces the memo instead of appending to it, which is why the size is 11 again in
            // stages 3 and 4.
            QCOMPARE(Memo().size(), 3 + 8);
            QCOMPARE(Memo().at(1), QStringLiteral("         К  О  М  М  Е  Н  Т  А  Р  И  Й  :"));
            QCOMPARE(Memo().at(9), QStringLiteral("запоминаются  (принцип работы триг-"));
            Click(Shem()->Button1); // again during phase 1: the clip restarts, the pulses go on
            QCOMPARE(Shem()->State.Run.StageNumber(), 1);
            TickUntilStageLeaves(1);
            QCOMPARE(Shem()->Button1->text(), QStringLiteral("Продолжить"));
            // The pulses end 40 pixels apart starting from column 125, so the last one stands at
            // 125 + 7 * 40 = 405.
            QCOMPARE(Shem()->a[7]->pos(), QPoint(405, 265));
            QVERIFY(Shem()->a[7]->isVisibleTo(Shem()->Panel1));

            Click(Shem()->Button1);
            QCOMPARE(Player()->FileName(), QStringLiteral("09.WAV"));
            QCOMPARE(Memo().at(3), QStringLiteral("Пришедшие импульсы а2 ... а8 пос-"));
            TickUntilStageLeaves(2);
            QCOMPARE(Shem()->Direction->pos(), QPoint(positive ? 183 : 319, 113));

            Click(Shem()->Button1);
            QCOMPARE(Player()->FileName(), QStringLiteral("10.WAV"));
            QCOMPARE(Memo().size(), 3 + 8);
            QCOMPARE(Shem()->Sygnal->x(), positive ? 223 : 359);
            TickUntilStageLeaves(3);
            // The signal moves 3 pixels a tick, first up from height 97 and then right. Positive
            // rises 20 steps to 37 and goes 59 steps from 223 to 400; negative rises 14 steps to
            // 55 and goes 14 steps from 359 to 401. The differing start columns explain why the
            // ends are one pixel apart.
            QCOMPARE(Shem()->Sygnal->pos(), positive ? QPoint(400, 37) : QPoint(401, 55));

            Click(Shem()->Button1);
            QCOMPARE(Player()->FileName(), QStringLiteral("11.WAV"));
            QCOMPARE(Memo().size(), 3 + 2 + 6);
            // Index 5 is 3 + 2, the first of the last six lines. The line after it names the input
            // and is the one checked separately for each polarity.
            QCOMPARE(Memo().at(5), QStringLiteral("В данном случае сигнал с ФЭС-1"));
            QCOMPARE(Memo().at(6),
                positive ? QStringLiteral("поступает на инвертирующий вход,")
                         : QStringLiteral("поступает на неинвертирующий вход,"));
            TickUntilStageLeaves(4);
            QCOMPARE(Shem()->Output->pos(), QPoint(506, 38));

            Click(Shem()->Button1); // stage 5: back to the start mode, no clip
            // The name still being that of stage 4's clip shows that this click loaded no other.
            QCOMPARE(Player()->FileName(), QStringLiteral("11.WAV"));
            QCOMPARE(Shem()->State.Run.StageNumber(), 1);
            QCOMPARE(Shem()->Button1->text(), QStringLiteral("Начать"));
            QVERIFY(Shem()->Panel3->isVisible() && !Shem()->Panel2->isVisible());
            QVERIFY(Memo().isEmpty());
            QVERIFY(!Shem()->a[0]->isVisibleTo(Shem()->Panel1));
        });
    }

    // The timer runs from creation to the end, shown or not; a run goes on behind a closed window.
    void TimerRunsWhileTheWindowIsClosed()
    {
        Open([&] {
            Click(Shem()->Button3);
            Click(Shem()->Button1);
        });
        QVERIFY(!Shem()->isVisible());
        // init() stopped the timer, so it is started again here to prove that real timeouts arrive
        // while the window is hidden.
        Shem()->Timer1->start();
        QCOMPARE(Shem()->Timer1->interval(), 100);
        QSignalSpy ticks(Shem()->Timer1, &QTimer::timeout);
        QTRY_VERIFY(ticks.count() >= 2);
        // Stopped again so that the rest of the phase is stepped by hand. The real ticks have
        // already moved the run, and stepping continues from wherever they left it.
        Shem()->Timer1->stop();
        TickUntilStageLeaves(1);
        QCOMPARE(Shem()->State.Run.StageNumber(), 2);
        QCOMPARE(Shem()->Button1->text(), QStringLiteral("Продолжить"));

        // Reopening abandons the run: start mode, polarity kept, no stray markers.
        Shem()->Negative->setChecked(true);
        Open([&] {
            QCOMPARE(Shem()->State.Run.StageNumber(), 1);
            QVERIFY(Shem()->Negative->isChecked());
            QVERIFY(!Shem()->a[3]->isVisibleTo(Shem()->Panel1));
            // 217 is the resting height of the control row, the same value the run has after its
            // reset.
            QCOMPARE(Shem()->b[0]->y(), 217);
        });
    }

    void BlocksLieAboveTheMarkers()
    {
        // Qt keeps sibling widgets in stacking order in this list, so a higher index means drawn
        // on top and first to receive the mouse.
        const QList<QObject*> children = Shem()->Panel1->children();
        const auto index = [&](QObject* child) { return children.indexOf(child); };
        QVERIFY(index(Shem()->Image1) < index(Shem()->a[0]));
        QVERIFY(index(Shem()->Output) < index(Shem()->BitBtn2));
        // childAt returns the topmost child at a point. The centre of a marker at rest must give
        // the block covering it, otherwise a click there would land on the marker instead of the
        // block.
        QCOMPARE(Shem()->Panel1->childAt(Shem()->Output->geometry().center()), Shem()->BitBtn8);
        QCOMPARE(Shem()->Panel1->childAt(Shem()->Direction->geometry().center()), Shem()->BitBtn4);
    }
};

LAB_TEST_MAIN(TestSchemeWindow)
#include "tst_scheme_window.moc"

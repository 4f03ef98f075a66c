// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors

#include "scheme/run/scheme_run.h"

#include <QTest>
#include <functional>

using scheme::run::RunStage;
using scheme::run::SchemeRun;

namespace {

// Ticks until the run button's stage leaves `stage`; returns the number of ticks, or -1.
int TicksUntilStageLeaves(SchemeRun& run, int stage, bool positive)
{
    for (int tick = 1; tick <= 1000; ++tick) {
        run.Tick(positive);
        if (run.StageNumber() != stage)
            return tick;
    }
    return -1;
}

void TickTimes(SchemeRun& run, int ticks, bool positive)
{
    for (int i = 0; i < ticks; ++i)
        run.Tick(positive);
}

// A run carried up to the start of a stage.
SchemeRun RunAtStage(int stage, bool positive)
{
    SchemeRun run;
    run.Reset();
    const std::function<void()> starts[] = { [&] { run.StartReception(); }, [&] { run.StartSelection(); },
        [&] { run.StartFormation(positive); }, [&] { run.StartOutput(); } };
    for (int s = 1; s < stage; ++s) {
        starts[s - 1]();
        TicksUntilStageLeaves(run, s, positive);
    }
    starts[stage - 1]();
    return run;
}

} // namespace

class TestSchemeRun : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void NothingMovesBeforeTheFirstClick()
    {
        SchemeRun run;
        run.Reset();
        const auto before = run.PulsePositions();
        TickTimes(run, 50, true);
        QCOMPARE(run.PulsePositions(), before);
        for (bool visible : run.PulseVisible())
            QVERIFY(!visible);
        QCOMPARE(run.Stage(), RunStage::NotStarted);
    }

    void PhasesTakeTheirTicks_data()
    {
        QTest::addColumn<bool>("positive");
        QTest::addColumn<QList<int>>("ticks");
        QTest::newRow("positive") << true << QList<int> { 231, 117, 80, 18 };
        QTest::newRow("negative") << false << QList<int> { 231, 117, 29, 18 };
    }
    void PhasesTakeTheirTicks()
    {
        QFETCH(bool, positive);
        QFETCH(QList<int>, ticks);
        SchemeRun run;
        run.Reset();
        QList<int> taken;
        run.StartReception();
        taken << TicksUntilStageLeaves(run, 1, positive);
        QCOMPARE(run.Stage(), RunStage::ReceptionEnded);
        run.StartSelection();
        taken << TicksUntilStageLeaves(run, 2, positive);
        run.StartFormation(positive);
        taken << TicksUntilStageLeaves(run, 3, positive);
        run.StartOutput();
        taken << TicksUntilStageLeaves(run, 4, positive);
        QCOMPARE(taken, ticks);
        QCOMPARE(run.StageNumber(), 5);
        // A finished phase only repeats its end action.
        TickTimes(run, 20, positive);
        QCOMPARE(run.StageNumber(), 5);
        QCOMPARE(run.OutputPosition(), QPoint(506, 38));
    }

    // a1 rises at column 125; a2 starts along the input in the tick a1 arrives, and is on its
    // shifted column from the step that leaves 289.
    void NamedTicksOfThePulses()
    {
        SchemeRun run;
        run.Reset();
        run.StartReception();
        TickTimes(run, 1, true);
        QCOMPARE(run.PulsePositions()[0], QPoint(25, 361));
        QVERIFY(run.PulseVisible()[0] && !run.PulseVisible()[1]);
        TickTimes(run, 13, true);
        QCOMPARE(run.PulsePositions()[0], QPoint(125, 355));
        TickTimes(run, 15, true); // tick 29
        QCOMPARE(run.PulsePositions()[0], QPoint(125, 265));
        QCOMPARE(run.PulsePositions()[1], QPoint(25, 361));
        QVERIFY(run.PulseVisible()[1]);
        TickTimes(run, 24, true); // tick 53
        QCOMPARE(run.PulsePositions()[1], QPoint(173, 289));
        TickTimes(run, 1, true); // tick 54
        QCOMPARE(run.PulsePositions()[1], QPoint(165, 283));
        QVERIFY(!run.PulseVisible()[2]);
        TickTimes(run, 4, true); // tick 58: a3's first step
        QCOMPARE(run.PulsePositions()[2], QPoint(25, 361));
    }

    void PhaseEndPositions()
    {
        SchemeRun run = RunAtStage(2, true);
        const QList<int> shifted { 125, 165, 205, 245, 285, 325, 365, 405 };
        for (int k = 0; k < 8; ++k) {
            QCOMPARE(run.PulsePositions()[static_cast<std::size_t>(k)], QPoint(shifted[k], 265));
            QVERIFY(run.PulseVisible()[static_cast<std::size_t>(k)]);
        }
        TicksUntilStageLeaves(run, 2, false);
        QCOMPARE(run.PulsePositions()[0], QPoint(125, 165));
        QCOMPARE(run.PulsePositions()[7].y(), 223);
        QCOMPARE(run.ControlRowTop(), 175);
        QCOMPARE(run.DirectionPosition(), QPoint(319, 113));
    }

    void SignalEndsOnTheChosenInput_data()
    {
        QTest::addColumn<bool>("positive");
        QTest::addColumn<QPoint>("end");
        QTest::newRow("positive: upper input") << true << QPoint(400, 37);
        QTest::newRow("negative: lower input") << false << QPoint(401, 55);
    }
    void SignalEndsOnTheChosenInput()
    {
        QFETCH(bool, positive);
        QFETCH(QPoint, end);
        SchemeRun run = RunAtStage(3, positive);
        QCOMPARE(run.SignalPosition().x(), positive ? 223 : 359);
        TicksUntilStageLeaves(run, 3, positive);
        QCOMPARE(run.SignalPosition(), end);
    }

    void PolarityReadDuringTheRise()
    {
        // Negative to positive after reaching 55: up to 37, then right; it ends at height 37.
        SchemeRun run = RunAtStage(3, false);
        TickTimes(run, 16, false);
        QCOMPARE(run.SignalPosition().y(), 55);
        QCOMPARE(run.SignalPosition().x(), 365);
        TicksUntilStageLeaves(run, 3, true);
        QCOMPARE(run.SignalPosition(), QPoint(401, 37));

        // Positive to negative while above 56: the rise stops at the first value not above 56.
        SchemeRun other = RunAtStage(3, true);
        TickTimes(other, 5, true);
        QCOMPARE(other.SignalPosition().y(), 82);
        TicksUntilStageLeaves(other, 3, false);
        QCOMPARE(other.SignalPosition(), QPoint(400, 55));

        // The Direction marker follows the choice on every tick of its rise.
        SchemeRun selection = RunAtStage(2, true);
        TickTimes(selection, 95, true);
        QCOMPARE(selection.DirectionPosition(), QPoint(183, 155));
        TickTimes(selection, 1, false);
        QCOMPARE(selection.DirectionPosition(), QPoint(319, 153));
    }

    // An ended phase still runs its part of the tick: a polarity changed after the formation's end
    // lifts the signal from the lower input to the upper one while the button waits on stage 4.
    void EndedPhaseStillFollowsThePolarity()
    {
        SchemeRun run = RunAtStage(3, false);
        TicksUntilStageLeaves(run, 3, false);
        QCOMPARE(run.Stage(), RunStage::FormationEnded);
        QCOMPARE(run.SignalPosition(), QPoint(401, 55));
        TickTimes(run, 10, true);
        QCOMPARE(run.SignalPosition(), QPoint(401, 37));
        QCOMPARE(run.Stage(), RunStage::FormationEnded);
    }

    // A second click during a phase: phase 2 drops a2 ... a8 back and holds the control row;
    // phase 3 puts the signal back to its column; phase 4 starts the output again.
    void ClickingAgainDuringAPhase()
    {
        SchemeRun selection = RunAtStage(2, true);
        TickTimes(selection, 25, true); // the control row is rising
        const int rowTop = selection.ControlRowTop();
        QVERIFY(rowTop < 217);
        selection.StartSelection();
        TickTimes(selection, 1, true);
        QCOMPARE(selection.PulsePositions()[1].y(), 263);
        QCOMPARE(selection.ControlRowTop(), rowTop);
        TicksUntilStageLeaves(selection, 2, true);
        QCOMPARE(selection.ControlRowTop(), 175);

        SchemeRun rising = RunAtStage(2, true);
        TickTimes(rising, 100, true); // Direction is rising
        const QPoint direction = rising.DirectionPosition();
        rising.StartSelection();
        TickTimes(rising, 1, true);
        QCOMPARE(rising.PulsePositions()[0].y(), 263); // a1 goes back and rises again first
        QCOMPARE(rising.DirectionPosition(), direction);
        TicksUntilStageLeaves(rising, 2, true);
        QCOMPARE(rising.DirectionPosition(), QPoint(183, 113));

        SchemeRun formation = RunAtStage(3, true);
        TickTimes(formation, 30, true);
        formation.StartFormation(true);
        QCOMPARE(formation.SignalPosition(), QPoint(223, 37));

        SchemeRun output = RunAtStage(4, true);
        TickTimes(output, 5, true);
        output.StartOutput();
        TickTimes(output, 1, true);
        QCOMPARE(output.OutputPosition().x(), 458);
    }

    // The reset returns every marker to its start, so an interrupted run leaves none in view.
    void ResetAfterAnInterruptedRun()
    {
        SchemeRun run = RunAtStage(3, false);
        TickTimes(run, 10, false);
        run.Reset();
        QCOMPARE(run.ControlRowTop(), 217);
        QCOMPARE(run.DirectionPosition(), QPoint(183, 161));
        QCOMPARE(run.SignalPosition(), QPoint(223, 97));
        QCOMPARE(run.OutputPosition(), QPoint(455, 38));
        QCOMPARE(run.Counters().SignalX, 359); // kept: not part of the reset
        QCOMPARE(run.Stage(), RunStage::NotStarted); // stage 1, and no phase runs
        for (std::size_t k = 0; k < 8; ++k) {
            QVERIFY(!run.PulseVisible()[k]);
            QCOMPARE(run.PulsePositions()[k].y(), 361);
        }

        // The next run leaves the signal at its start, not at the kept SignalX, until its formation.
        run.StartReception();
        TicksUntilStageLeaves(run, 1, true);
        run.StartSelection();
        TicksUntilStageLeaves(run, 2, true);
        QCOMPARE(run.SignalPosition(), QPoint(223, 97));
        run.StartFormation(true);
        QCOMPARE(run.SignalPosition(), QPoint(223, 97));
    }
};

QTEST_GUILESS_MAIN(TestSchemeRun)
#include "tst_scheme_run.moc"

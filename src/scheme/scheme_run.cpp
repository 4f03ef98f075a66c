// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors
#include "scheme/scheme_run.h"

namespace {

// Moves the markers of a run through four phases: reception, selection, formation and output. A
// Start method clears the flag of the phase before and sets its own, and Tick then runs the step
// of the phase whose flag is set. The steps work on the coordinates in State, copy them to the
// public positions and raise State.RunStage once their markers have arrived. No step clears a
// flag, so a finished phase keeps ticking until another Start method clears its flag.
const QString StartCaption = QStringLiteral("Начать");
const QString ContinueCaption = QStringLiteral("Продолжить");

// Every pulse stops rising at the register's outputs, and the input steps end at this column.
constexpr int RegisterOutputTop = 265;
constexpr int ShiftBelowTop = 295;
constexpr int InputEnd = 100;

} // namespace

SchemeRun::SchemeRun()
{
    for (int k = 0; k < PulseCount; ++k)
        PulsePositions[static_cast<std::size_t>(k)] = QPoint(PulseStartLefts[static_cast<std::size_t>(k)], 393);
    RunButtonCaption = StartCaption;
}

void SchemeRun::Reset()
{
    const SchemeState previous = State;
    State = SchemeState();
    State.SignalX = previous.SignalX;
    State.OutputX = previous.OutputX;
    for (int k = 0; k < PulseCount; ++k) {
        PulseVisible[static_cast<std::size_t>(k)] = false;
        PulsePositions[static_cast<std::size_t>(k)].setY(361);
    }
    RunButtonCaption = StartCaption;
    OutputPosition.setX(OutputStartLeft);
    // Markers of an interrupted run go back under their blocks, so none is left standing in view.
    ControlRowTop = ControlRowStartTop;
    DirectionPosition = DirectionStart;
    SignalPosition = SignalStart;
}

void SchemeRun::StartReception()
{
    State.OutputPhase = false;
    State.ReceptionPhase = true;
}

void SchemeRun::StartSelection()
{
    State.PulseY = RegisterOutputTop;
    // During selection the index counts steps, not markers: 1 raises a2 to a8 and then the control
    // row, 2 raises a1 and then the direction marker.
    State.PulseIndex = 1;
    State.ReceptionPhase = false;
    State.SelectionPhase = true;
}

void SchemeRun::StartFormation(bool positive)
{
    State.SelectionPhase = false;
    State.FormationPhase = true;
    State.SignalX = positive ? 223 : 359;
    SignalPosition.setX(State.SignalX);
}

void SchemeRun::StartOutput()
{
    State.FormationPhase = false;
    State.OutputPhase = true;
    State.OutputX = OutputStartLeft;
}

void SchemeRun::Tick(bool positive)
{
    if (State.ReceptionPhase)
        ReceptionTick();
    if (State.SelectionPhase)
        SelectionTick(positive);
    if (State.FormationPhase)
        FormationTick(positive);
    if (State.OutputPhase)
        OutputTick();
}

// The pulse step of marker `index` (0 for a1): along the input arrow, then up its column,
// shifting onto the upper line once it is past the register.
void SchemeRun::MovePulse(int index)
{
    const auto k = static_cast<std::size_t>(index);
    QPoint& position = PulsePositions[k];
    PulseVisible[k] = true;
    // From 19, the left set for a2 and later, 14 steps of 6 reach 103; that same call already puts
    // the marker in its column and starts the climb.
    if (State.PulseX < InputEnd) {
        State.PulseX += 6;
        position.setX(State.PulseX);
    }
    if (State.PulseX >= InputEnd) {
        position.setX(PulseColumns[k]);
        if (State.PulseY > RegisterOutputTop) {
            // The height before the step is tested: at 295 marker a2 still rises at left 173, at
            // 289 it moves to 165.
            if (index >= 1 && State.PulseY < ShiftBelowTop)
                position.setX(ShiftedPulseColumns[k]);
            State.PulseY -= 6;
            position.setY(State.PulseY);
        }
    }
}

void SchemeRun::ReceptionTick()
{
    if (State.PulseIndex == 1)
        MovePulse(0);
    // The handover comes before the loop, so the next marker takes its first step in the same
    // tick.
    if (State.PulseY <= RegisterOutputTop) {
        State.PulseX = 19;
        State.PulseY = 361;
        ++State.PulseIndex;
    }
    for (int k = 2; k <= PulseCount; ++k)
        if (State.PulseIndex == k)
            MovePulse(k - 1);
    // The height of a8 is read from its position because the next tick puts State.PulseY back to
    // 361 and the index to 9, where nothing moves.
    if (PulsePositions[PulseCount - 1].y() <= RegisterOutputTop) {
        State.RunStage = 2;
        RunButtonCaption = ContinueCaption;
    }
}

void SchemeRun::SelectionTick(bool positive)
{
    if (State.DirectionY <= 113)
        State.RunStage = 3;
    if (State.ControlRowY <= 175 && State.PulseIndex == 1) {
        State.PulseY = RegisterOutputTop;
        State.PulseIndex = 2;
    }
    if (State.PulseIndex == 2) {
        if (State.PulseY > 165) {
            State.PulseY -= 2;
            PulsePositions[0].setY(State.PulseY);
        } else if (State.DirectionY > 113) {
            DirectionPosition.setX(positive ? 183 : 319);
            State.DirectionY -= 2;
            DirectionPosition.setY(State.DirectionY);
        }
    }
    if (State.PulseIndex == 1) {
        if (State.PulseY > 223) {
            State.PulseY -= 2;
            for (int k = 1; k < PulseCount; ++k)
                PulsePositions[static_cast<std::size_t>(k)].setY(State.PulseY);
        }
        // Not an else: the 21st step from 265 lands on 223, and the control row starts in that
        // tick.
        if (State.PulseY <= 223) {
            State.ControlRowY -= 2;
            ControlRowTop = State.ControlRowY;
        }
    }
}

void SchemeRun::FormationTick(bool positive)
{
    // Tested before the move, so the stage changes one tick after the signal arrives; from 223 it
    // reaches 400 after 59 steps.
    if (State.SignalX >= 400)
        State.RunStage = 4;
    // The formed signal rises to the amplifier's input of the chosen polarity, then goes right.
    const int inputTop = positive ? 37 : 56;
    if (State.SignalY > inputTop) {
        State.SignalY -= 3;
        SignalPosition.setY(State.SignalY);
    } else if (State.SignalX < 400) {
        State.SignalX += 3;
        SignalPosition.setX(State.SignalX);
    }
}

void SchemeRun::OutputTick()
{
    // 17 steps of 3 take 455 to 506; the 18th tick sets the stage.
    if (State.OutputX < 505) {
        State.OutputX += 3;
        OutputPosition.setX(State.OutputX);
    } else {
        State.RunStage = 5;
    }
}

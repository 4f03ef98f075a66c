// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors
#pragma once

#include "scheme/scheme_state.h"

#include <QPoint>
#include <QString>
#include <array>

// The run of the decoder scheme as plain state and marker positions: the stage starts of the
// run button and the timer's tick, with no window. The scheme window applies the positions
// to its marker labels after every change; tests step it tick by tick.
class SchemeRun
{
public:
    static constexpr int PulseCount = 8;
    // The left of pulse marker k while it rises into the register, and after it passes it.
    static constexpr std::array<int, PulseCount> PulseColumns { 125, 173, 213, 253, 293, 333, 373, 413 };
    static constexpr std::array<int, PulseCount> ShiftedPulseColumns { 125, 165, 205, 245, 285, 325, 365, 405 };
    // Where the markers stand when the window is built.
    static constexpr std::array<int, PulseCount> PulseStartLefts { 45, 69, 93, 117, 141, 165, 189, 213 };
    static constexpr int ControlRowStartTop = 217;
    static constexpr QPoint DirectionStart { 183, 161 };
    static constexpr QPoint SignalStart { 223, 97 };
    static constexpr int OutputTop = 38;
    static constexpr int OutputStartLeft = 455;

    SchemeRun();

    // The state and marker part of the window's reset.
    void Reset();
    // What a click of the run button does to the run at each stage, besides the clip and the memo.
    void StartReception();
    void StartSelection();
    void StartFormation(bool positive);
    void StartOutput();
    // One timer tick: the four phase sections in order. `positive` is the polarity chosen now.
    void Tick(bool positive);

    SchemeState State;
    std::array<QPoint, PulseCount> PulsePositions;
    std::array<bool, PulseCount> PulseVisible {};
    int ControlRowTop = ControlRowStartTop;
    QPoint DirectionPosition = DirectionStart;
    QPoint SignalPosition = SignalStart;
    QPoint OutputPosition { 447, OutputTop };
    QString RunButtonCaption;

private:
    void MovePulse(int index);
    void ReceptionTick();
    void SelectionTick(bool positive);
    void FormationTick(bool positive);
    void OutputTick();
};

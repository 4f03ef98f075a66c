// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors
#pragma once

#include <QPoint>
#include <array>
#include <cstdint>

namespace scheme::run {

// The stages of the run. Each of the four phases has two: while it runs, the run button starts
// it again; once it has reached its end, the button starts the next one. The phase's part of the
// tick goes on in both, because a polarity changed after the end can still move its marker.
enum class RunStage {
    NotStarted, // the button starts the reception
    Reception, // phase 1: a1 ... a8 arrive one by one and rise to the register's outputs
    ReceptionEnded, // the button starts the selection
    Selection, // phase 2: a2 ... a8 into the expander, b1 ... b12 and a1 into the logic, then Direction
    SelectionEnded, // the button starts the formation
    Formation, // phase 3: Sygnal from the chosen former into the amplifier
    FormationEnded, // the button starts the output
    Output, // phase 4: Output leaves the amplifier
    OutputEnded, // the button ends the run
};

// Which of its five starts, numbered 1 to 5 in the order of a run, the run button performs at `stage`.
int StageNumber(RunStage stage);

// The counters the markers move by. A marker moved by a counter stands at the counter's value
// after the step; PulseX and PulseY serve the pulse being moved, so they move on without it.
struct RunCounters
{
    std::int32_t PulseX = 0;
    std::int32_t PulseY = 0;
    std::int32_t PulseIndex = 0; // 1 to 8 in phase 1; in phase 2, 1 until the control row is up, then 2
    std::int32_t ControlRowY = 0;
    std::int32_t DirectionY = 0;
    std::int32_t SignalY = 0;
    std::int32_t SignalX = 0; // kept by the reset: the formation sets it when it starts
    std::int32_t OutputX = 0; // kept by the reset: the output sets it when it starts
};

// The run of the decoder scheme with no window: the run button's starts, the timer's tick and the
// place of every marker inside the scheme panel. The scheme window draws what it says; tests step
// it tick by tick.
class SchemeRun
{
public:
    static constexpr int PulseCount = 8;
    static constexpr int ControlCount = 12;

    SchemeRun();

    // Back to the start of a run. SignalX and OutputX are kept; the pulses keep their lefts, since
    // they are hidden until their first step sets them.
    void Reset();
    // What a click of the run button does to the run, besides its clip and commentary.
    void StartReception();
    void StartSelection();
    void StartFormation(bool positive);
    void StartOutput();
    // One timer tick. `positive` is the polarity chosen at this moment.
    void Tick(bool positive);

    RunStage Stage() const { return m_stage; }
    int StageNumber() const { return scheme::run::StageNumber(m_stage); }
    const RunCounters& Counters() const { return m_counters; }

    // Left and top of the markers; index 0 is a1, or b1.
    const std::array<QPoint, PulseCount>& PulsePositions() const { return m_pulsePositions; }
    const std::array<bool, PulseCount>& PulseVisible() const { return m_pulseVisible; }
    int ControlRowTop() const;
    QPoint ControlPosition(int index) const;
    QPoint DirectionPosition() const;
    QPoint SignalPosition() const;
    QPoint OutputPosition() const;

private:
    void MovePulse(int index);
    void ReceptionTick();
    void SelectionTick(bool positive);
    void FormationTick(bool positive);
    void OutputTick();

    RunStage m_stage = RunStage::NotStarted;
    RunCounters m_counters;
    std::array<QPoint, PulseCount> m_pulsePositions;
    std::array<bool, PulseCount> m_pulseVisible {};
    int m_directionLeft = 0;
    // Apart from OutputX: a click that starts the output again leaves the marker where it is
    // until the next tick.
    int m_outputLeft = 0;
};

} // namespace scheme::run

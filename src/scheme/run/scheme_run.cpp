// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors
#include "scheme/run/scheme_run.h"

#include <algorithm>

namespace scheme::run {

namespace {

// Where the markers go over the scheme picture, in the scheme panel. Markers start and end their
// moves under the blocks, which hide them.

// Pulses a1 ... a8: made in a row left of the input, each runs along the input arrow and rises
// through the converter to the register's outputs, a2 ... a8 onto their upper lines once past it.
constexpr int PulseRowLeft = 45;
constexpr int PulseRowSpacing = 24;
constexpr int InputLeft = 19; // the first step lands at 25
constexpr int InputTop = 361;
constexpr int InputEnd = 100;
constexpr int PulseStep = 6;
constexpr int ShiftBelowTop = 295; // a2 ... a8 take their upper line in the steps that start above it
constexpr int RegisterOutputTop = 265;
constexpr std::array<int, SchemeRun::PulseCount> PulseColumns { 125, 173, 213, 253, 293, 333, 373, 413 };
constexpr std::array<int, SchemeRun::PulseCount> ShiftedPulseColumns { 125, 165, 205, 245, 285, 325, 365, 405 };

// The selection: a2 ... a8 rise into the expander, then the control row b1 ... b12 into the
// selection logic, then a1 into the logic, then Direction into the chosen former.
constexpr int RiseStep = 2;
constexpr int ExpanderTop = 223;
constexpr std::array<int, SchemeRun::ControlCount> ControlColumns { 167, 191, 215, 239, 263, 287, 311, 335, 359, 383,
    407, 431 };
constexpr int ControlRowStartTop = 217;
constexpr int ControlRowEndTop = 175;
constexpr int SelectionLogicTop = 165;
constexpr int DirectionStartTop = 161;
constexpr int DirectionEndTop = 113;
constexpr int Former1DirectionLeft = 183;
constexpr int Former2DirectionLeft = 319;

// The formation: Sygnal rises from the chosen former to the line of the amplifier's input for
// that polarity, then goes right into the amplifier.
constexpr int SignalStep = 3;
constexpr int SignalStartTop = 97;
constexpr int Former1SignalLeft = 223;
constexpr int Former2SignalLeft = 359;
// Sygnal rises while its top is below these.
constexpr int DirectInputTop = 37;
constexpr int InvertingInputTop = 56;
constexpr int AmplifierInputLeft = 400;

// The output: Output leaves the amplifier along the output arrow.
constexpr int OutputStep = 3;
constexpr int OutputTop = 38;
constexpr int OutputStartLeft = 455;
constexpr int OutputEndLeft = 505;

std::size_t At(int index)
{
    return static_cast<std::size_t>(index);
}

} // namespace

int StageNumber(RunStage stage)
{
    switch (stage) {
    case RunStage::NotStarted:
    case RunStage::Reception:
        return 1;
    case RunStage::ReceptionEnded:
    case RunStage::Selection:
        return 2;
    case RunStage::SelectionEnded:
    case RunStage::Formation:
        return 3;
    case RunStage::FormationEnded:
    case RunStage::Output:
        return 4;
    case RunStage::OutputEnded:
        return 5;
    }
    return 1;
}

SchemeRun::SchemeRun()
{
    for (int k = 0; k < PulseCount; ++k)
        m_pulsePositions[At(k)].setX(PulseRowLeft + PulseRowSpacing * k);
    Reset();
}

void SchemeRun::Reset()
{
    m_stage = RunStage::NotStarted;
    m_counters.PulseX = InputLeft;
    m_counters.PulseY = InputTop;
    m_counters.PulseIndex = 1;
    // One step below the row, so that the row's first step leaves it where it stands.
    m_counters.ControlRowY = ControlRowStartTop + RiseStep;
    m_counters.DirectionY = DirectionStartTop;
    m_counters.SignalY = SignalStartTop;
    for (int k = 0; k < PulseCount; ++k) {
        m_pulseVisible[At(k)] = false;
        m_pulsePositions[At(k)].setY(InputTop);
    }
    // Markers of an interrupted run go back under their blocks, so none is left standing in view.
    m_directionLeft = Former1DirectionLeft;
    m_outputLeft = OutputStartLeft;
}

void SchemeRun::StartReception()
{
    m_stage = RunStage::Reception;
}

void SchemeRun::StartSelection()
{
    m_counters.PulseY = RegisterOutputTop;
    m_counters.PulseIndex = 1;
    m_stage = RunStage::Selection;
}

void SchemeRun::StartFormation(bool positive)
{
    m_stage = RunStage::Formation;
    m_counters.SignalX = positive ? Former1SignalLeft : Former2SignalLeft;
}

void SchemeRun::StartOutput()
{
    m_stage = RunStage::Output;
    m_counters.OutputX = OutputStartLeft;
}

void SchemeRun::Tick(bool positive)
{
    switch (m_stage) {
    case RunStage::NotStarted:
        break;
    case RunStage::Reception:
    case RunStage::ReceptionEnded:
        ReceptionTick();
        break;
    case RunStage::Selection:
    case RunStage::SelectionEnded:
        SelectionTick(positive);
        break;
    case RunStage::Formation:
    case RunStage::FormationEnded:
        FormationTick(positive);
        break;
    case RunStage::Output:
    case RunStage::OutputEnded:
        OutputTick();
        break;
    }
}

int SchemeRun::ControlRowTop() const
{
    return std::min(m_counters.ControlRowY, ControlRowStartTop);
}

QPoint SchemeRun::ControlPosition(int index) const
{
    return { ControlColumns[At(index)], ControlRowTop() };
}

QPoint SchemeRun::DirectionPosition() const
{
    return { m_directionLeft, m_counters.DirectionY };
}

// Until the formation starts, Sygnal waits under former 1 while SignalX still holds the last run's value.
QPoint SchemeRun::SignalPosition() const
{
    const bool started = m_stage >= RunStage::Formation;
    return { started ? m_counters.SignalX : Former1SignalLeft, m_counters.SignalY };
}

QPoint SchemeRun::OutputPosition() const
{
    return { m_outputLeft, OutputTop };
}

// The pulse step of marker `index` (0 for a1): along the input arrow, then up its column,
// shifting onto the upper line once it is past the register.
void SchemeRun::MovePulse(int index)
{
    QPoint& position = m_pulsePositions[At(index)];
    m_pulseVisible[At(index)] = true;
    if (m_counters.PulseX < InputEnd) {
        m_counters.PulseX += PulseStep;
        position.setX(m_counters.PulseX);
    }
    if (m_counters.PulseX >= InputEnd) {
        position.setX(PulseColumns[At(index)]);
        if (m_counters.PulseY > RegisterOutputTop) {
            if (index >= 1 && m_counters.PulseY < ShiftBelowTop)
                position.setX(ShiftedPulseColumns[At(index)]);
            m_counters.PulseY -= PulseStep;
            position.setY(m_counters.PulseY);
        }
    }
}

void SchemeRun::ReceptionTick()
{
    if (m_counters.PulseIndex == 1)
        MovePulse(0);
    // The hand-over to the next pulse stands between a1's step and the others', so a2 starts in
    // the tick a1 arrives while a3 ... a8 each start one tick after their predecessor arrived.
    if (m_counters.PulseY <= RegisterOutputTop) {
        m_counters.PulseX = InputLeft;
        m_counters.PulseY = InputTop;
        ++m_counters.PulseIndex;
    }
    for (int k = 2; k <= PulseCount; ++k)
        if (m_counters.PulseIndex == k)
            MovePulse(k - 1);
    if (m_pulsePositions[At(PulseCount - 1)].y() <= RegisterOutputTop)
        m_stage = RunStage::ReceptionEnded;
}

void SchemeRun::SelectionTick(bool positive)
{
    if (m_counters.DirectionY <= DirectionEndTop)
        m_stage = RunStage::SelectionEnded;
    if (m_counters.ControlRowY <= ControlRowEndTop && m_counters.PulseIndex == 1) {
        m_counters.PulseY = RegisterOutputTop;
        m_counters.PulseIndex = 2;
    }
    if (m_counters.PulseIndex == 2) {
        if (m_counters.PulseY > SelectionLogicTop) {
            m_counters.PulseY -= RiseStep;
            m_pulsePositions[0].setY(m_counters.PulseY);
        } else if (m_counters.DirectionY > DirectionEndTop) {
            m_directionLeft = positive ? Former1DirectionLeft : Former2DirectionLeft;
            m_counters.DirectionY -= RiseStep;
        }
    }
    if (m_counters.PulseIndex == 1) {
        if (m_counters.PulseY > ExpanderTop) {
            m_counters.PulseY -= RiseStep;
            for (int k = 1; k < PulseCount; ++k)
                m_pulsePositions[At(k)].setY(m_counters.PulseY);
        }
        if (m_counters.PulseY <= ExpanderTop)
            m_counters.ControlRowY -= RiseStep;
    }
}

void SchemeRun::FormationTick(bool positive)
{
    if (m_counters.SignalX >= AmplifierInputLeft)
        m_stage = RunStage::FormationEnded;
    const int inputTop = positive ? DirectInputTop : InvertingInputTop;
    if (m_counters.SignalY > inputTop)
        m_counters.SignalY -= SignalStep;
    else if (m_counters.SignalX < AmplifierInputLeft)
        m_counters.SignalX += SignalStep;
}

void SchemeRun::OutputTick()
{
    if (m_counters.OutputX < OutputEndLeft) {
        m_counters.OutputX += OutputStep;
        m_outputLeft = m_counters.OutputX;
    } else {
        m_stage = RunStage::OutputEnded;
    }
}

} // namespace scheme::run

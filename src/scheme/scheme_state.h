// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors
#pragma once

#include <cstdint>

// The scheme window's own state: which block descriptions may still be shown, which phase of
// the run is animating, the counters of the moving markers and the stage the run button starts.
struct SchemeState
{
    bool ConverterInfoPending = true;
    bool RegisterInfoPending = true;
    bool ExpanderInfoPending = true;
    bool SelectionLogicInfoPending = true;
    bool ReferenceFormerInfoPending = true;
    bool AmplifierInfoPending = true;

    bool ReceptionPhase = false;
    bool SelectionPhase = false;
    bool FormationPhase = false;
    bool OutputPhase = false;

    std::int32_t PulseX = 19;
    std::int32_t PulseY = 361;
    std::int32_t PulseIndex = 1;
    std::int32_t ControlRowY = 219;
    std::int32_t DirectionY = 161;
    std::int32_t SignalY = 97;
    std::int32_t SignalX = 0; // not reset: set when phase 3 starts
    std::int32_t OutputX = 0; // not reset: set when phase 4 starts
    std::int32_t RunStage = 1; // 1 to 5: what the run button starts next
};

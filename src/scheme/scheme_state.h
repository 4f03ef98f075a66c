// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors
#pragma once

#include "scheme/run/scheme_run.h"

namespace scheme {

// The scheme window's own state: which block descriptions may still be shown, and the run.
struct SchemeState
{
    bool ConverterInfoPending = true;
    bool RegisterInfoPending = true;
    bool ExpanderInfoPending = true;
    bool SelectionLogicInfoPending = true;
    bool ReferenceFormerInfoPending = true;
    bool AmplifierInfoPending = true;

    scheme::run::SchemeRun Run;
};

} // namespace scheme

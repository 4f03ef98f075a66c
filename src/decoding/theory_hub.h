// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors
#pragma once

#include "forms/form_window.h"

// The theory section's hub: combination entry and the two decoding screens.
class TWork : public forms::FormWindow
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TWork)

public:
    TWork();
    ~TWork() override;
};

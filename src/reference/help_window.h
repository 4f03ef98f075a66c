// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors
#pragma once

#include "forms/form_window.h"

// The help text of the laboratory work.
class THelp : public forms::FormWindow
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(THelp)

public:
    THelp();
    ~THelp() override;
};

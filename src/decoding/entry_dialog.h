// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors
#pragma once

#include "forms/form_window.h"

// The dialog in which the student types a code combination.
class TInp : public forms::FormWindow
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TInp)

public:
    TInp();
    ~TInp() override;
};

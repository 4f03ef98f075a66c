// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors
#pragma once

#include "forms/form_window.h"

// The four-step derivation of the sample value from the code combination.
class TValue2 : public forms::FormWindow
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TValue2)

public:
    TValue2();
    ~TValue2() override;
};

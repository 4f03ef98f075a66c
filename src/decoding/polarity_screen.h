// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors
#pragma once

#include "forms/form_window.h"

// Explains how the first character of the combination gives the sign of the sample.
class TPolar : public forms::FormWindow
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TPolar)

public:
    TPolar();
    ~TPolar() override;
};

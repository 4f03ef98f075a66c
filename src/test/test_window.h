// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors
#pragma once

#include "forms/form_window.h"

// The admission test of six multiple-choice questions.
class TTest : public forms::FormWindow
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TTest)

public:
    TTest();
    ~TTest() override;
};

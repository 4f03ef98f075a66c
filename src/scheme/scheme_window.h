// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors
#pragma once

#include "forms/form_window.h"

// The structural scheme of the decoder with its block descriptions and its animated run.
class TShem : public forms::FormWindow
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TShem)

public:
    TShem();
    ~TShem() override;
};

// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors
#pragma once

#include "forms/form_window.h"

// The gallery of pictures of real PCM equipment.
class TSamples : public forms::FormWindow
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TSamples)

public:
    TSamples();
    ~TSamples() override;
};

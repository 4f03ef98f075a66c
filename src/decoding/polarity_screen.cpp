// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors
#include "decoding/polarity_screen.h"

#include "forms/palette_colors.h"

using namespace forms;

namespace {

FormDesign WindowDesign()
{
    return {QStringLiteral("Определение полярности отсчета"), QSize(614, 491), std::nullopt, colors::Silver,
            QStringLiteral(":/icons/theory.png")};
}

} // namespace

TPolar::TPolar() : FormWindow(WindowDesign())
{
    setObjectName(QStringLiteral("Polar"));
}

TPolar::~TPolar() = default;

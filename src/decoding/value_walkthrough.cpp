// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors
#include "decoding/value_walkthrough.h"

#include "forms/palette_colors.h"

using namespace forms;

namespace {

FormDesign WindowDesign()
{
    return {QStringLiteral("Определение величины отсчета"), QSize(610, 531), std::nullopt, colors::Silver,
            QStringLiteral(":/icons/theory.png")};
}

} // namespace

TValue2::TValue2() : FormWindow(WindowDesign())
{
    setObjectName(QStringLiteral("Value2"));
}

TValue2::~TValue2() = default;

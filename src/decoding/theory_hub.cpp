// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors
#include "decoding/theory_hub.h"

#include "forms/palette_colors.h"

using namespace forms;

namespace {

FormDesign WindowDesign()
{
    return {QStringLiteral("Декодер"), QSize(328, 357), std::nullopt, colors::Silver,
            QStringLiteral(":/icons/theory.png")};
}

} // namespace

TWork::TWork() : FormWindow(WindowDesign())
{
    setObjectName(QStringLiteral("Work"));
}

TWork::~TWork() = default;

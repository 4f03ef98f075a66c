// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors
#include "decoding/entry_dialog.h"

#include "forms/palette_colors.h"

using namespace forms;

namespace {

FormDesign WindowDesign()
{
    return {QStringLiteral("Ввод комбинации"), QSize(360, 376), std::nullopt, colors::Silver,
            QStringLiteral(":/icons/theory.png")};
}

} // namespace

TInp::TInp() : FormWindow(WindowDesign())
{
    setObjectName(QStringLiteral("Inp"));
}

TInp::~TInp() = default;

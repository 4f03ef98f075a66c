// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors
#include "decoding/table_window.h"

#include "forms/palette_colors.h"

using namespace forms;

namespace {

FormDesign WindowDesign()
{
    return {QStringLiteral("Таблица неравномерного квантования."), QSize(539, 273), std::nullopt, colors::Grey,
            QStringLiteral(":/icons/theory.png")};
}

} // namespace

TTable::TTable() : FormWindow(WindowDesign())
{
    setObjectName(QStringLiteral("Table"));
}

TTable::~TTable() = default;

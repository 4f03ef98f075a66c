// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors
#include "scheme/scheme_window.h"

#include "forms/palette_colors.h"

using namespace forms;

namespace {

FormDesign WindowDesign()
{
    return {QStringLiteral("Структурная схема декодера ИКМ-30"), QSize(801, 572), QPoint(0, 0), colors::Silver,
            QStringLiteral(":/icons/board.png")};
}

} // namespace

TShem::TShem() : FormWindow(WindowDesign())
{
    setObjectName(QStringLiteral("Shem"));
}

TShem::~TShem() = default;

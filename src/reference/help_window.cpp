// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors
#include "reference/help_window.h"

#include "forms/palette_colors.h"

using namespace forms;

namespace {

FormDesign WindowDesign()
{
    return {QStringLiteral("Help"), QSize(546, 385), std::nullopt, QColor(),
            QStringLiteral(":/icons/question.png")};
}

} // namespace

THelp::THelp() : FormWindow(WindowDesign())
{
    setObjectName(QStringLiteral("Help"));
}

THelp::~THelp() = default;

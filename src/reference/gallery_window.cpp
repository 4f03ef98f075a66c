// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors
#include "reference/gallery_window.h"

#include "forms/palette_colors.h"

using namespace forms;

namespace {

FormDesign WindowDesign()
{
    return {QStringLiteral("Samples"), QSize(762, 556), QPoint(21, 6), colors::Silver,
            QStringLiteral(":/icons/board.png"), true};
}

} // namespace

TSamples::TSamples() : FormWindow(WindowDesign())
{
    setObjectName(QStringLiteral("Samples"));
}

TSamples::~TSamples() = default;

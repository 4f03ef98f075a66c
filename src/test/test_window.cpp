// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors
#include "test/test_window.h"

#include "forms/palette_colors.h"

using namespace forms;

namespace {

// Builds a FormWindow from a fixed design of title, size, colour and icon, leaves the position
// unset, and names the object Test.
FormDesign WindowDesign()
{
    return {QStringLiteral("Тестирование"), QSize(496, 413), std::nullopt, colors::Silver,
            QStringLiteral(":/icons/question.png")};
}

} // namespace

TTest::TTest() : FormWindow(WindowDesign())
{
    setObjectName(QStringLiteral("Test"));
}

TTest::~TTest() = default;

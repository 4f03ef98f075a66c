// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors
#include "decoding/table_window.h"

#include "decoding/quantization_table_view.h"
#include "forms/palette_colors.h"

#include <QPushButton>

using namespace forms;

namespace decoding {

namespace {

// Builds a window that shows the quantization table picture with an OK button below it, and
// clicking that button closes the window.
FormDesign WindowDesign()
{
    return { QStringLiteral("Таблица неравномерного квантования."), QSize(539, 273), std::nullopt, colors::Grey,
        QStringLiteral(":/icons/theory.png") };
}

} // namespace

TTable::TTable()
    : FormWindow(WindowDesign())
{
    setObjectName(QStringLiteral("Table"));
    QWidget* client = Client();

    // The picture is 515 by 186 and the control 521 by 185, so the picture's last pixel row is cut
    // off and six columns at the right stay empty.
    Image1 = Place(new QuantizationTableView(client), "Image1", 8, 8, 521, 185);
    Button1 = Place(new QPushButton(QStringLiteral("OK"), client), "Button1", 221, 208, 75, 25);

    BindHandler(Button1, &QPushButton::clicked, this, &TTable::Button1Click);
}

TTable::~TTable() = default;

void TTable::Button1Click()
{
    close();
}

} // namespace decoding

// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors
#pragma once

#include "workbook/answer_texts.h"

#include <QString>
#include <cmath>

// Every measure of the printed pages, in one place. The painter's unit is a tenth of a millimetre
// from the top left of the printable area of an A4 page; type sizes are in points.

namespace workbook::pages {

constexpr double UnitsPerMm = 10.0;
constexpr double Mm(double millimetres)
{
    return millimetres * UnitsPerMm;
}
// A font's pixel size in the painter's units for a type size in points, rounded up: no text comes
// out smaller than its size says.
inline int TextPixels(double points)
{
    return static_cast<int>(std::ceil(points * 25.4 / 72.0 * UnitsPerMm - 1e-9));
}

// The stand-ins of the designed faces: Liberation Sans for the texts, Liberation Mono for the
// code combinations, so that their digits stand in even columns.
inline const QString TextFamily = QStringLiteral("Liberation Sans");
inline const QString CodeFamily = QStringLiteral("Liberation Mono");

namespace page {
constexpr double MarginMm = 10.0;
} // namespace page

// Lines and frames, in the painter's units.
namespace stroke {
constexpr double Hairline = 2.0;
constexpr double Thin = 3.0;
constexpr double Bold = 5.0;
} // namespace stroke

// A card: half an A4 page, to cut along the dashed line between the two.
namespace card {
constexpr int PerPage = 2;
constexpr double Padding = Mm(5);
constexpr double TitlePoints = 14;
constexpr double TextPoints = 10.5;
// The combination and the sample to work on stand out from the text.
constexpr double TaskNumberPoints = 13;
constexpr double RulerPoints = 8;
// Lines to write on: far enough apart for handwriting.
constexpr double AnswerLinePitch = Mm(9);
constexpr double LeastAnswerLinePitch = Mm(8);
// A character written by hand, for the length of the value's line: it takes the longest formula
// a student writes there.
constexpr double HandwrittenCharacter = Mm(3.2);
inline const QString LongestFormula = QStringLiteral("1024 + 512·1 + 256·1 + 128·1 + 64·1 = 1984");
// The date's label and line at the right of the name's.
constexpr double DateWidth = Mm(48);
// Space between a label and its line, and between two columns.
constexpr double LabelGap = Mm(1.5);
constexpr double ColumnGap = Mm(6);
// The frame to draw the bars of step 4 in, with a millimetre ruler on its left: room for the
// main reference's bar and the tallest addition on it, MainReferenceBarMm each.
constexpr double DrawingBoxWidth = Mm(50);
constexpr double RulerTopMm = 2 * MainReferenceBarMm;
constexpr double RulerWidth = Mm(9);
constexpr double DrawingBoxMargin = Mm(3);
} // namespace card

// The answer key: a table of one row a variant, readable in black and white.
namespace key {
constexpr double TitlePoints = 16;
// The sizes the table tries, largest first; 9 points is the least a key is printed in.
constexpr double TextPoints[] = { 10, 9.5, 9 };
constexpr double LeastTextPoints = 9;
// The least width left for the students' names, which wrap onto further lines of their row.
constexpr double LeastNameWidth = Mm(34);
constexpr double CellPadding = Mm(1.2);
constexpr double RowPadding = Mm(1.0);
} // namespace key

// The reference page: the characteristic with its inset and the noise picture.
namespace reference {
constexpr double TitlePoints = 13;
constexpr double TextPoints = 9.5;
constexpr double LabelPoints = 8.5;
constexpr double CharacteristicHeight = Mm(113);
// The inset of segments 0 to 3, in the empty upper left quadrant of the characteristic.
constexpr double InsetWidth = Mm(62);
constexpr double InsetHeight = Mm(44);
constexpr double NoiseHeight = Mm(90);
constexpr double AxisTitleGap = Mm(1.5);
constexpr double TickLength = Mm(1.2);
constexpr double MarkerRadius = Mm(0.8);
} // namespace reference

} // namespace workbook::pages

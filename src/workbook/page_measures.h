// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors
#pragma once

#include "workbook/content/variant_answers.h"

#include <QColor>
#include <QString>
#include <cmath>

// Every measure of the printed pages, in one place. The painter's unit is a tenth of a millimetre
// from the top left of the printable area of an A4 page; type sizes are in points.

namespace workbook {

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

// The greys and the two curves' colours; everything a colour tells is told by a line's style or a
// label as well.
namespace colour {
inline const QColor AnswerLine(110, 110, 110);
inline const QColor CutLine(120, 120, 120);
inline const QColor RowRule(90, 90, 90);
inline const QColor Grid(170, 170, 170);
inline const QColor Hatching(120, 120, 120);
inline const QColor ALaw(128, 0, 0);
inline const QColor Uniform(0, 0, 150);
} // namespace colour

// A card: half an A4 page, to cut along the dashed line between the two.
namespace card {
constexpr int PerPage = 2;
constexpr double Padding = Mm(5);
constexpr double TitlePoints = 14;
constexpr double TextPoints = 10.5;
// The header's texts are made smaller down to this size to fit a long group or name.
constexpr double LeastHeaderPoints = 7;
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
// The vertical gaps: under the header's second row to its rule, before each task's heading,
// under a heading, and between the value's line and the paragraph under it.
constexpr double HeaderRuleGap = Mm(2.5);
constexpr double TaskGap = Mm(3.5);
constexpr double HeadingGap = Mm(1);
constexpr double ParagraphGap = Mm(1.5);
// An answer line lies this far under the baseline of its label.
constexpr double LineBelowBaseline = Mm(0.6);
// The date's label and line at the right of the name's.
constexpr double DateWidth = Mm(48);
// Space between a label and its line, and between two columns.
constexpr double LabelGap = Mm(1.5);
constexpr double ColumnGap = Mm(6);
// The frame to draw the bars of step 4 in, with a millimetre ruler on its left: room for the
// main reference's bar and the tallest addition on it, MainReferenceBarMm each.
constexpr double DrawingBoxWidth = Mm(50);
constexpr double RulerTopMm = 2 * content::MainReferenceBarMm;
constexpr double RulerWidth = Mm(9);
constexpr double DrawingBoxMargin = Mm(3);
// The ruler's ticks every millimetre, 5 and 10 millimetres, and the room around its numbers.
constexpr double RulerTick = Mm(0.8);
constexpr double RulerTickFive = Mm(1.4);
constexpr double RulerTickTen = Mm(2);
constexpr double RulerLabelGap = Mm(2.5);
constexpr double DrawingBoxInset = Mm(1.5);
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
// Between the title and the set's description on its right, under the title, under the legend,
// and between the formula and the bars on a row's second line.
constexpr double AboutGap = Mm(10);
constexpr double TitleGap = Mm(2);
constexpr double LegendGap = Mm(3);
constexpr double FormulaBarsGap = Mm(3);
} // namespace key

// The reference page: the characteristic with its inset and the noise picture.
namespace reference {
constexpr double TitlePoints = 13;
constexpr double TextPoints = 9.5;
constexpr double LabelPoints = 8.5;
constexpr double CharacteristicHeight = Mm(88);
// The inset of segments 0 to 3, in the empty upper left quadrant of the characteristic.
constexpr double InsetWidth = Mm(58);
constexpr double InsetHeight = Mm(29);
constexpr double NoiseHeight = Mm(61);
constexpr double AxisTitleGap = Mm(1.5);
constexpr double TickLength = Mm(1.2);
constexpr double TickLabelGap = Mm(0.7);
constexpr double MarkerRadius = Mm(0.8);
// Room for the y axis's title and labels on the left of a plot, for half the last tick label on its
// right, and a little on its other sides.
constexpr double PlotLeft = Mm(16);
constexpr double PlotRight = Mm(4);
constexpr double PlotMargin = Mm(1.5);
// A segment's number in its circle, and the circle's distance from its line.
constexpr double LabelCirclePadding = Mm(0.7);
constexpr double LabelCircleDistance = Mm(1.2);
// The inset's place from the plot's upper left corner, and the white round it that takes its labels.
constexpr double InsetLeft = Mm(14);
constexpr double InsetTop = Mm(4);
constexpr double InsetLabelRoomLeft = Mm(12);
constexpr double InsetLabelRoomBottom = Mm(5.5);
// The legend's line sample, and the gaps round the legend and between the captions and the plots.
constexpr double LegendSample = Mm(10);
constexpr double LegendPadding = Mm(2);
constexpr double CaptionGap = Mm(2);
constexpr double SectionGap = Mm(5);
// The segment table's cells.
constexpr double TableCellPadding = Mm(1.5);
constexpr double TableRowPadding = Mm(0.4);
// The combination's symbols in boxes, a little apart by group, with a bracket under each group.
constexpr double CombinationPoints = 12;
constexpr double CombinationBox = Mm(7);
constexpr double CombinationGroupGap = Mm(2.5);
constexpr double CombinationBracketGap = Mm(1.5);
constexpr double CombinationBracketInset = Mm(0.8);
} // namespace reference

} // namespace workbook

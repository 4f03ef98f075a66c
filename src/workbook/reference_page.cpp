// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors

#include "workbook/reference_page.h"

#include "decoding/model/combination_model.h"
#include "workbook/content/noise_table.h"
#include "workbook/content/variant_answers.h"
#include "workbook/page_measures.h"
#include "workbook/paint_kit.h"
#include "workbook/typography.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <iterator>
#include <tuple>

using namespace decoding::model;

using namespace workbook::content;

namespace workbook {

namespace {

// A plot's mapping from its values to the page.
struct Axes
{
    // The plot's frame in the painter's units, without the room for ticks and labels, which lie
    // outside it.
    QRectF Area;
    // The values at the frame's edges. Low and high must differ, as the mappings divide by their
    // difference.
    double XLow, XHigh, YLow, YHigh;

    // Linear and not clamped: a value outside the range lands outside the frame. With -2048 to
    // 2048, the value 0 gives 2048 / 4096, the middle of the width.
    double X(double value) const { return Area.left() + (value - XLow) / (XHigh - XLow) * Area.width(); }
    // Counted up from the bottom edge, since page y grows downwards while the values grow upwards.
    double Y(double value) const { return Area.bottom() - (value - YLow) / (YHigh - YLow) * Area.height(); }
    QPointF At(double x, double y) const { return QPointF(X(x), Y(y)); }
};

QFont LabelFont()
{
    // Measuring and drawing both take the font from here; with two different fonts the centred
    // labels would sit off their ticks.
    return PageFont(TextFamily, reference::LabelPoints);
}

// A tick label centred under an x position, or right-aligned before a y position.
void XTickLabel(QPainter& painter, const Axes& axes, double value, const QString& label)
{
    // A run is placed by its baseline, so the ascent is added to bring the top of the letters just
    // under the tick.
    const QFontMetricsF metrics(LabelFont());
    Draw(painter,
        TextRun { QPointF(axes.X(value) - metrics.horizontalAdvance(label) / 2,
                      axes.Area.bottom() + reference::TickLength + reference::TickLabelGap + metrics.ascent()),
            label, LabelFont() });
}

void YTickLabel(QPainter& painter, const Axes& axes, double value, const QString& label)
{
    // Half of ascent minus descent puts the middle of the letters at the value: with an ascent of
    // 24 and a descent of 6 the baseline lies 9 units lower, and the text reaches from 15 above
    // the value to 15 below it.
    const QFontMetricsF metrics(LabelFont());
    Draw(painter,
        TextRun { QPointF(axes.Area.left() - reference::TickLength - reference::TickLabelGap
                          - metrics.horizontalAdvance(label),
                      axes.Y(value) + (metrics.ascent() - metrics.descent()) / 2),
            label, LabelFont() });
}

// Draws on one axis a call. With NaN for y the tick hangs under the bottom edge at x; otherwise it
// stands left of the left edge at y, and x is not used.
void Tick(QPainter& painter, const Axes& axes, double x, double y)
{
    painter.setPen(QPen(Qt::black, stroke::Hairline));
    if (std::isnan(y))
        painter.drawLine(
            QPointF(axes.X(x), axes.Area.bottom()), QPointF(axes.X(x), axes.Area.bottom() + reference::TickLength));
    else
        painter.drawLine(
            QPointF(axes.Area.left() - reference::TickLength, axes.Y(y)), QPointF(axes.Area.left(), axes.Y(y)));
}

// The x axis's title under its tick labels, the y axis's title turned along the axis left of its labels.
void AxisTitles(QPainter& painter, const Axes& axes, const QString& xTitle, const QString& yTitle, double yTitleX)
{
    const QFont font = LabelFont();
    const QFontMetricsF metrics(font);
    // The line spacing in the sum is the row of tick labels, which the title has to clear.
    const double xBaseline = axes.Area.bottom() + reference::TickLength + reference::TickLabelGap
        + metrics.lineSpacing() + reference::AxisTitleGap + metrics.ascent();
    Draw(painter,
        TextRun { QPointF(axes.Area.center().x() - metrics.horizontalAdvance(xTitle) / 2, xBaseline), xTitle, font });
    // After the turn by -90 degrees the text runs up the page and its ascent points left, so the
    // baseline is moved right by the ascent and the letters begin at yTitleX. The saved state is
    // restored, or what is drawn next would be turned too.
    painter.save();
    painter.translate(yTitleX + metrics.ascent(), axes.Area.center().y());
    painter.rotate(-90);
    Draw(painter, TextRun { QPointF(-metrics.horizontalAdvance(yTitle) / 2, 0), yTitle, font });
    painter.restore();
}

// The characteristic's knees: input and level number where each segment starts, and its end.
QList<QPointF> Knees(int sign)
{
    // Nine points for a sign of 1 or -1, the second polarity being the first mirrored through
    // zero. A segment takes 16 levels whatever its length on the input: segment 5 starts at (256,
    // 80) and segment 6 at (512, 96).
    QList<QPointF> knees;
    for (int s = 0; s < 8; ++s)
        knees.append(QPointF(sign * SegmentTable()[s].MainReference, sign * 16 * s));
    // The last segment has no successor in the table to end it, so the top of the scale closes the
    // line. Callers rely on it when they read knees[s + 1] for segment 7.
    knees.append(QPointF(sign * 2048, sign * 128));
    return knees;
}

// A segment's label: its number in a circle beside the middle of its line, on the side where the
// plot is empty (lower right of the positive polarity's lines, upper left of the negative's).
void SegmentLabel(QPainter& painter, const QPointF& from, const QPointF& to, int sign, const QString& label)
{
    const QPointF middle = (from + to) / 2;
    // Perpendicular to the line, made one unit long below; from and to must differ, or its length
    // would be zero. For a line going 4 right and 3 up the page it is (-3, -4), then (-0.6, -0.8).
    // Their sum is negative, so for the positive polarity it is turned to (0.6, 0.8), to the lower
    // right; the negative polarity keeps it.
    QPointF normal(to.y() - from.y(), -(to.x() - from.x()));
    normal /= std::hypot(normal.x(), normal.y());
    // Page y grows downwards: lower right is +x and +y on the page.
    if (sign * (normal.x() + normal.y()) < 0)
        normal = -normal;
    const QFont font = PageFont(TextFamily, reference::LabelPoints, true);
    const QFontMetricsF metrics(font);
    // The larger of width and height decides, so that the wider "0, 1" fits its circle as well as
    // a single digit.
    const double radius
        = std::max(metrics.horizontalAdvance(label), metrics.ascent()) / 2 + reference::LabelCirclePadding;
    // The radius is part of the distance: the circle's edge, not its centre, keeps the gap to the
    // line, however wide the label is.
    const QPointF centre = middle + normal * (radius + reference::LabelCircleDistance);
    painter.setPen(QPen(Qt::black, stroke::Hairline));
    // The white fill hides the grid behind the number. The brush is cleared afterwards, or later
    // outlines would be filled white.
    painter.setBrush(Qt::white);
    painter.drawEllipse(centre, radius, radius);
    painter.setBrush(Qt::NoBrush);
    Draw(painter,
        TextRun { QPointF(centre.x() - metrics.horizontalAdvance(label) / 2,
                      centre.y() + (metrics.ascent() - metrics.descent()) / 2),
            label, font });
}

void Curve(QPainter& painter, const Axes& axes, const QList<QPointF>& points, const QPen& pen)
{
    // The points are joined in the order of the list. Nothing is cut off at the frame here; a
    // caller whose points go beyond it sets a clip first.
    QPolygonF line;
    for (const QPointF& point : points)
        line.append(axes.At(point.x(), point.y()));
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawPolyline(line);
}

void KneeDots(QPainter& painter, const Axes& axes, const QList<QPointF>& knees)
{
    // The radius is in page units, so the dots are equally large in the plot and in its inset. The
    // painter is left without a pen: what draws lines next has to set its own.
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    for (const QPointF& knee : knees)
        painter.drawEllipse(axes.At(knee.x(), knee.y()), reference::MarkerRadius, reference::MarkerRadius);
    painter.setBrush(Qt::NoBrush);
}

QString Signed(int value)
{
    return PrintedNumber(value);
}

void PaintInset(QPainter& painter, const Axes& inset)
{
    // The white ground reaches beyond the inset's frame to clear the plot's grid from under the
    // labels and the title. It has to come before everything else of the inset, which it would
    // cover.
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawRect(inset.Area.adjusted(
        -reference::InsetLabelRoomLeft, -reference::InsetTop, reference::PlotMargin, reference::InsetLabelRoomBottom));
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(colour::Grid, stroke::Hairline));
    // One line for 16 levels, so the grid lines are the levels at which segments begin.
    for (int level = -64; level <= 64; level += 16)
        painter.drawLine(inset.At(-128, level), inset.At(128, level));
    painter.setPen(QPen(Qt::black, stroke::Hairline));
    painter.drawLine(inset.At(0, -64), inset.At(0, 64));
    painter.drawLine(inset.At(-128, 0), inset.At(128, 0));
    // The ticks stand at segment starts. The knee at 16 has none: 16 units are about 3.6 mm here
    // (58 mm for 256 units), little room for another label.
    for (const int x : { -128, -64, -32, 0, 32, 64, 128 }) {
        Tick(painter, inset, x, std::nan(""));
        XTickLabel(painter, inset, x, Signed(x));
    }
    for (const int y : { -64, -32, 0, 32, 64 }) {
        Tick(painter, inset, 0, y);
        YTickLabel(painter, inset, y, Signed(y));
    }
    // The knees run on to 2048 while the inset ends at 128; without the clip the lines would cross
    // the rest of the plot.
    painter.save();
    painter.setClipRect(inset.Area);
    for (const int sign : { 1, -1 }) {
        Curve(painter, inset, Knees(sign), QPen(colour::ALaw, stroke::Bold));
        // Knees 0 to 4. The last lies at 128 and 64, in the corner of the frame, so the clip
        // leaves a quarter of its dot.
        KneeDots(painter, inset, Knees(sign).mid(0, 5));
    }
    painter.restore();
    // Drawn once the clip is lifted, so that a circle reaching over the frame stays whole.
    for (const int sign : { 1, -1 }) {
        const QList<QPointF> knees = Knees(sign);
        for (int s = 2; s <= 3; ++s)
            SegmentLabel(painter, inset.At(knees[s].x(), knees[s].y()), inset.At(knees[s + 1].x(), knees[s + 1].y()),
                sign, QString::number(s));
    }
    // Segments 0 and 1 of both polarities: one straight line through zero.
    SegmentLabel(painter, inset.At(0, 0), inset.At(32, 32), 1, QStringLiteral("0, 1"));
    // The frame comes last, over the ends of the grid lines.
    painter.setPen(QPen(Qt::black, stroke::Thin));
    painter.drawRect(inset.Area);
}

// Returns the height it took.
double PaintCharacteristic(QPainter& painter, const QRectF& area)
{
    const QFontMetricsF metrics(LabelFont());
    // Room under the frame for the tick, the row of tick labels and the axis title: hence two line
    // spacings and a gap before each row. The sum has to agree with the baseline that AxisTitles
    // works out.
    const double bottomRoom
        = reference::TickLength + reference::TickLabelGap + 2 * metrics.lineSpacing() + reference::AxisTitleGap;
    const Axes axes { area.adjusted(reference::PlotLeft, reference::PlotMargin, -reference::PlotRight, -bottomRoom),
        -2048, 2048, -128, 128 };

    painter.setPen(QPen(colour::Grid, stroke::Hairline));
    // Again 16 levels a line, so a horizontal band is one segment.
    for (int level = -128; level <= 128; level += 16)
        painter.drawLine(axes.At(-2048, level), axes.At(2048, level));
    painter.setPen(QPen(Qt::black, stroke::Hairline));
    painter.drawLine(axes.At(0, -128), axes.At(0, 128));
    painter.drawLine(axes.At(-2048, 0), axes.At(2048, 0));
    // Ticks are evenly spaced, labels are not: they stand at zero and at the starts of segments 5
    // to 7 and the end, as the knees nearer zero lie too close together for numbers.
    for (int x = -2048; x <= 2048; x += 128)
        Tick(painter, axes, x, std::nan(""));
    for (const int x : { -2048, -1024, -512, -256, 0, 256, 512, 1024, 2048 })
        XTickLabel(painter, axes, x, Signed(x));
    for (int y = -128; y <= 128; y += 16) {
        Tick(painter, axes, 0, y);
        // Every second grid line is labelled; the remainder is zero for negative multiples as
        // well, so both halves match.
        if (y % 32 == 0)
            YTickLabel(painter, axes, y, Signed(y));
    }
    AxisTitles(painter, axes,
        QStringLiteral("отсчет на входе, ") + UnitSymbol + QStringLiteral(" (наименьший шаг квантования)"),
        QStringLiteral("номер уровня: 16 × сегмент + k"), area.left());

    // Segments 0 to 3 take a few millimetres around zero: a frame marks them, the inset shows them.
    const QRectF small(axes.At(-128, 64), axes.At(128, -64));
    painter.setPen(QPen(Qt::black, stroke::Hairline, Qt::DashLine));
    painter.drawRect(small);
    for (const int sign : { 1, -1 }) {
        const QList<QPointF> knees = Knees(sign);
        // The line is drawn through zero in full, but dots and numbers begin at segment 4: those
        // of segments 0 to 3 would pile up in the small frame.
        Curve(painter, axes, knees, QPen(colour::ALaw, stroke::Bold));
        KneeDots(painter, axes, knees.mid(4));
        // Segment 7 ends at knees[8], the point added after the table's eight.
        for (int s = 4; s <= 7; ++s)
            SegmentLabel(painter, axes.At(knees[s].x(), knees[s].y()), axes.At(knees[s + 1].x(), knees[s + 1].y()),
                sign, QString::number(s));
    }

    const double insetLeft = axes.X(-2048) + reference::InsetLeft;
    // The sides, 58 by 29 mm, have the ratio of the ranges, 256 by 128, so a unit is equally long
    // on both axes and the line of segments 0 and 1 rises at 45 degrees. A change to one side or
    // range alone would lose this.
    const Axes inset { QRectF(insetLeft, axes.Area.top() + reference::InsetTop, reference::InsetWidth,
                           reference::InsetHeight),
        -128, 128, -64, 64 };
    // Lines from the frame's corners to the inset's, as a magnifier draws them.
    painter.setPen(QPen(Qt::black, stroke::Hairline, Qt::DotLine));
    painter.drawLine(small.topLeft(), inset.Area.topRight());
    painter.drawLine(small.bottomLeft(), inset.Area.bottomRight());
    // After the plot's grid, curve and joining lines, as the white ground of the inset has to lie
    // over them.
    PaintInset(painter, inset);
    const QString insetTitle = QStringLiteral("Сегменты ") + PrintedRange(0, 3) + QStringLiteral(" крупнее");
    // Stands in the white strip that PaintInset clears above the frame, so it is drawn after the
    // inset.
    Draw(painter,
        TextRun { QPointF(inset.Area.left(), inset.Area.top() - reference::TickLabelGap), insetTitle,
            PageFont(TextFamily, reference::LabelPoints, true) });
    // The whole area counts, axis title included; the caller puts the text under it.
    return area.height();
}

void Marker(QPainter& painter, const QPointF& at, bool square, const QColor& colour)
{
    painter.setPen(QPen(colour, stroke::Hairline));
    // A hollow square against a filled disc: the shapes stay apart in black and white. The
    // square's white also hides the curve that passes under it.
    painter.setBrush(square ? QBrush(Qt::white) : QBrush(colour));
    const double r = reference::MarkerRadius * 1.3;
    if (square)
        painter.drawRect(QRectF(at.x() - r, at.y() - r, 2 * r, 2 * r));
    else
        painter.drawEllipse(at, r, r);
    painter.setBrush(Qt::NoBrush);
}

void PaintNoise(QPainter& painter, const QRectF& area)
{
    // Ordered from +3 dB down to -60 in steps of 1; the first and last points below give the ends
    // of the axis, so the list must keep this order and not be empty.
    const QList<NoisePoint> curve = NoiseCurve();
    // Starting from 0 keeps the zero line within the plot even if no ratio falls below it.
    double low = 0, high = 0;
    for (const NoisePoint& point : curve) {
        low = std::min({ low, point.ALawDb, point.UniformDb });
        high = std::max({ high, point.ALawDb, point.UniformDb });
    }
    // Rounded outwards to whole tens, for example -3.2 to -10 and 37.5 to 40, so the grid starts
    // at the lower edge and its last line meets the upper one.
    low = std::floor(low / 10) * 10;
    high = std::ceil(high / 10) * 10;
    const QFontMetricsF metrics(LabelFont());
    const double bottomRoom
        = reference::TickLength + reference::TickLabelGap + 2 * metrics.lineSpacing() + reference::AxisTitleGap;
    const double highestDb = curve.first().LevelDb;
    const double lowestDb = curve.last().LevelDb;
    const Axes axes { area.adjusted(reference::PlotLeft, reference::PlotMargin, -reference::PlotRight, -bottomRoom),
        lowestDb, highestDb, low, high };

    // The overload: hatched, and named.
    const QRectF overload(axes.At(0, high), axes.At(highestDb, low));
    painter.setPen(Qt::NoPen);
    painter.setBrush(QBrush(colour::Hatching, Qt::BDiagPattern));
    painter.drawRect(overload);
    painter.setBrush(Qt::NoBrush);
    // Turned by 90 degrees, the word runs down the strip; the restore after it brings back the
    // page's own axes for the grid.
    painter.save();
    painter.translate(overload.center().x() + metrics.ascent() / 2, overload.top() + reference::PlotMargin);
    painter.rotate(90);
    const QString overloadText = QStringLiteral("перегрузка");
    // Takes the hatching away behind the word, with a small gap round it, and so has to be painted
    // before the text.
    painter.fillRect(QRectF(-reference::TickLabelGap, -metrics.ascent() - reference::TickLabelGap,
                         metrics.horizontalAdvance(overloadText) + 2 * reference::TickLabelGap,
                         metrics.lineSpacing() + reference::TickLabelGap),
        Qt::white);
    Draw(painter, TextRun { QPointF(0, 0), overloadText, LabelFont() });
    painter.restore();

    // The bounds are whole tens, which a double holds exactly, so the test for 0 and the last step
    // are reliable.
    for (double db = low; db <= high; db += 10) {
        painter.setPen(QPen(db == 0 ? Qt::black : colour::Grid, stroke::Hairline));
        painter.drawLine(axes.At(lowestDb, db), axes.At(highestDb, db));
        Tick(painter, axes, 0, db);
        YTickLabel(painter, axes, db, Signed(static_cast<int>(db)));
    }
    for (int db = -60; db <= 0; db += 10) {
        painter.setPen(QPen(db == 0 ? Qt::black : colour::Grid, stroke::Hairline));
        painter.drawLine(axes.At(db, low), axes.At(db, high));
        Tick(painter, axes, db, std::nan(""));
        XTickLabel(painter, axes, db, Signed(db));
    }
    // The axis ends at +3, which steps of 10 from -60 do not reach, so the end gets a tick and
    // label of its own.
    Tick(painter, axes, highestDb, std::nan(""));
    XTickLabel(painter, axes, highestDb, QStringLiteral("+%1").arg(highestDb));
    painter.setPen(QPen(Qt::black, stroke::Thin));
    painter.drawRect(axes.Area);
    AxisTitles(painter, axes,
        QStringLiteral("уровень синусоиды, дБ (0 дБ ") + EmDash + QStringLiteral(" амплитуда 2047)"),
        QStringLiteral("сигнал/шум, дБ"), area.left());

    QList<QPointF> aLaw, uniform;
    for (const NoisePoint& point : curve) {
        aLaw.append(QPointF(point.LevelDb, point.ALawDb));
        uniform.append(QPointF(point.LevelDb, point.UniformDb));
    }
    // The dashed curve goes first, so the A-law's solid one lies on top where they meet.
    Curve(painter, axes, uniform, QPen(colour::Uniform, stroke::Bold, Qt::DashLine));
    Curve(painter, axes, aLaw, QPen(colour::ALaw, stroke::Bold));
    // Markers every 5 dB tell the curves apart without colour.
    for (const NoisePoint& point : curve) {
        // Holds for negative levels too: -55 leaves 0, -57 leaves -2. The curve's end at +3 gets
        // no marker, which leaves 13 on each curve, at the levels of NoiseTable.
        if (point.LevelDb % 5 != 0)
            continue;
        Marker(painter, axes.At(point.LevelDb, point.UniformDb), true, colour::Uniform);
        Marker(painter, axes.At(point.LevelDb, point.ALawDb), false, colour::ALaw);
    }

    // The legend, low on the right, where both curves stay above it.
    const QFont font = LabelFont();
    const QString aLawText = QStringLiteral("8 разрядов, компрессия (A-закон)");
    const QString uniformText = QStringLiteral("8 разрядов, равномерный шаг 16");
    // Padding, the line sample and padding again; the width and the rows below both start the text
    // from here.
    const double textLeft = reference::LegendPadding + reference::LegendSample + reference::LegendPadding;
    const double width
        = textLeft + std::max(TextWidth(font, aLawText), TextWidth(font, uniformText)) + reference::LegendPadding;
    const double height = 2 * metrics.lineSpacing() + 2 * reference::LegendPadding;
    // Placed by its lower right corner, left of 0 dB, so that it keeps clear of the overload
    // strip. The size follows the longer text.
    const QRectF legend(
        axes.X(0) - reference::LegendPadding - width, axes.Y(low) - reference::LegendPadding - height, width, height);
    painter.setPen(QPen(colour::Grid, stroke::Hairline));
    painter.setBrush(Qt::white);
    painter.drawRect(legend);
    painter.setBrush(Qt::NoBrush);
    const auto legendRow = [&](int row, const QString& text, const QPen& pen, bool square) {
        // The middle of the row: half a line spacing down for row 0, one and a half for row 1.
        const double y = legend.top() + reference::LegendPadding + (row + 0.5) * metrics.lineSpacing();
        const double sampleLeft = legend.left() + reference::LegendPadding;
        painter.setPen(pen);
        painter.drawLine(QPointF(sampleLeft, y), QPointF(sampleLeft + reference::LegendSample, y));
        // Drawn over the line sample and in the pen's colour, so an entry looks like its curve:
        // the same pen, the same shape.
        Marker(painter, QPointF(sampleLeft + reference::LegendSample / 2, y), square, pen.color());
        Draw(painter,
            TextRun { QPointF(legend.left() + textLeft, y + (metrics.ascent() - metrics.descent()) / 2), text, font });
    };
    legendRow(0, aLawText, QPen(colour::ALaw, stroke::Bold), false);
    legendRow(1, uniformText, QPen(colour::Uniform, stroke::Bold, Qt::DashLine), true);
}

// The segment table's columns: a header of one or two lines and each segment's entry.
struct SegmentColumn
{
    // Two lines at the most: the table's header band has room for two, and a shorter header is
    // moved down by the lines it lacks.
    QStringList Header;
    // A plain function pointer, so the lambdas in the table below cannot capture anything.
    QString (*Entry)(const SegmentRow& row);
    // Chooses the monospaced face for the entries, so the digits of the codes stand under one
    // another; headers keep the text face.
    bool Code;
};

// The order here is the order on the page, left to right. Widths and the table's size are worked
// out from these entries, so a column added here needs no change in the painting.
const SegmentColumn SegmentColumns[] = {
    { { QStringLiteral("сегмент") }, [](const SegmentRow& row) { return row.SegmentNumberText; }, false },
    { { QStringLiteral("код"), QStringLiteral("сегмента") }, [](const SegmentRow& row) { return row.SegmentCode; },
        true },
    { { QStringLiteral("основной"), QStringLiteral("эталон") },
        [](const SegmentRow& row) { return QString::number(row.MainReference); }, false },
    // The smallest additional reference is the segment's step.
    { { QStringLiteral("шаг"), QStringLiteral("квантования") },
        [](const SegmentRow& row) { return QString::number(row.AdditionalReferences[3]); }, false },
    { { QStringLiteral("дополнительные"), QStringLiteral("эталоны") },
        [](const SegmentRow& row) {
            // From the largest to the smallest, as symbols 5 to 8 switch them on: 32 16 8 4 for
            // segment 3.
            const auto& w = row.AdditionalReferences;
            return QStringLiteral("%1 %2 %3 %4").arg(w[0]).arg(w[1]).arg(w[2]).arg(w[3]);
        },
        false },
};

QFont SegmentTableFont(bool code)
{
    return code ? PageFont(CodeFamily, reference::TextPoints) : PageFont(TextFamily, reference::TextPoints);
}

// The table a student decodes and encodes by on paper: one row a segment, every entry centred in
// its column. Returns the table's size.
QSizeF PaintSegmentTable(QPainter* painter, const QPointF& topLeft)
{
    // The size is worked out before anything is painted; with a null painter the function stops
    // there and serves for measuring alone.
    const QFont text = SegmentTableFont(false);
    const QFontMetricsF metrics(text);
    const double line = metrics.lineSpacing();
    QList<double> widths;
    for (const SegmentColumn& column : SegmentColumns) {
        // As wide as the widest of its header and its entries, each measured in the font it is
        // drawn in, with padding on both sides.
        double width = 0;
        for (const QString& header : column.Header)
            width = std::max(width, TextWidth(text, header));
        for (const SegmentRow& row : SegmentTable())
            width = std::max(width, TextWidth(SegmentTableFont(column.Code), column.Entry(row)));
        widths.append(width + 2 * reference::TableCellPadding);
    }
    // The band has two lines even over a one-line header, so the rows start level in all columns.
    const double headerHeight = 2 * line + 2 * reference::TableRowPadding;
    const double rowHeight = line + 2 * reference::TableRowPadding;
    double tableWidth = 0;
    for (const double width : widths)
        tableWidth += width;
    const QSizeF size(tableWidth, headerHeight + int(SegmentTable().size()) * rowHeight);
    if (!painter)
        return size;

    // Goes column by column: left is moved on at the end of the loop by the width measured above.
    double left = topLeft.x();
    for (int c = 0; c < int(std::size(SegmentColumns)); ++c) {
        const SegmentColumn& column = SegmentColumns[c];
        const double centre = left + widths.at(c) / 2;
        // A one-line header sits on the second line, level with the others' last.
        double baseline
            = topLeft.y() + reference::TableRowPadding + metrics.ascent() + (2 - column.Header.size()) * line;
        for (const QString& header : column.Header) {
            Draw(*painter, TextRun { QPointF(centre - TextWidth(text, header) / 2, baseline), header, text });
            baseline += line;
        }
        double top = topLeft.y() + headerHeight;
        const QFont font = SegmentTableFont(column.Code);
        for (const SegmentRow& row : SegmentTable()) {
            const QString entry = column.Entry(row);
            Draw(*painter,
                TextRun {
                    QPointF(centre - TextWidth(font, entry) / 2, top + reference::TableRowPadding + metrics.ascent()),
                    entry, font });
            top += rowHeight;
        }
        // A rule stands on the left of a column; the first has the table's frame there instead.
        if (c > 0) {
            painter->setPen(QPen(colour::Grid, stroke::Hairline));
            painter->drawLine(QPointF(left, topLeft.y()), QPointF(left, topLeft.y() + size.height()));
        }
        left += widths.at(c);
    }
    painter->setPen(QPen(colour::RowRule, stroke::Hairline));
    // Starts at 1, so these thin rules lie between rows; the edge under the header gets the
    // heavier line drawn after them.
    for (int r = 1; r < int(SegmentTable().size()); ++r) {
        const double y = topLeft.y() + headerHeight + r * rowHeight;
        painter->drawLine(QPointF(topLeft.x(), y), QPointF(topLeft.x() + tableWidth, y));
    }
    painter->setPen(QPen(Qt::black, stroke::Thin));
    painter->drawLine(QPointF(topLeft.x(), topLeft.y() + headerHeight),
        QPointF(topLeft.x() + tableWidth, topLeft.y() + headerHeight));
    // Without this a brush left set would fill the frame and cover the finished table.
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(QRectF(topLeft, size));
    return size;
}

// An example that switches on some additional references and not others.
const QString ExampleCombination = QStringLiteral("11001011");

QString CombinationText()
{
    // Segment and value are computed from the example, so they follow a change of it: in 11001011
    // the code 100 is segment 4, and 1011 adds 64, 16 and 8 to 128, which makes 216. The «+» is
    // written into the text, so the example's first symbol has to stay 1.
    const DecodingAnswers example = DecodingAnswersFor(ExampleCombination);
    return QStringLiteral("Символ 1 %1 полярность: 1 %1 «+», 0 %1 «%2». Символы %3 %1 код сегмента (по таблице). "
                          "Символы %4 включают дополнительные эталоны сегмента по порядку: 1 %1 эталон включен, "
                          "0 %1 нет. Пример: %5 %1 полярность «+», сегмент %6, величина отсчета %7.")
        .arg(EmDash)
        .arg(MinusSign)
        .arg(PrintedRange(2, 4), PrintedRange(5, 8), ExampleCombination, QString::number(example.Segment),
            // The formula kept on one line.
            PrintedFormula(example.ValueFormula).replace(u' ', QChar(0x00A0)));
}

// The combination's eight symbols in boxes, numbered, grouped by what they mean, with the text
// that says it under them. Returns the height.
double PaintCombinationLayout(QPainter* painter, const QRectF& area)
{
    const QFont label = LabelFont();
    const QFontMetricsF labelMetrics(label);
    const QFont bit = PageFont(CodeFamily, reference::CombinationPoints, true);
    const QFontMetricsF bitMetrics(bit);
    const double box = reference::CombinationBox;
    // The groups stand a little apart: symbol 1, symbols 2 to 4, symbols 5 to 8.
    const auto boxLeft = [&](int symbol) {
        // A comparison counts as 0 or 1, which adds the gaps before the symbol: symbol 2 starts at
        // 7 + 2.5 = 9.5 mm, symbol 5 at 4 · 7 + 2 · 2.5 = 33 mm.
        return area.left() + (symbol - 1) * box + (symbol >= 2) * reference::CombinationGroupGap
            + (symbol >= 5) * reference::CombinationGroupGap;
    };
    // The rows are stacked from the top: numbers, boxes, bracket, caption, text, each position
    // built on the one before. Measuring and painting share them, so the height returned is the
    // height used.
    const double numbersBaseline = area.top() + labelMetrics.ascent();
    const double boxTop = numbersBaseline + labelMetrics.descent() + reference::TickLabelGap;
    const double bracketY = boxTop + box + reference::CombinationBracketGap;
    const double captionBaseline = bracketY + reference::TickLength + reference::TickLabelGap + labelMetrics.ascent();
    const double textTop = captionBaseline + labelMetrics.descent() + reference::CaptionGap;
    const QFont text = PageFont(TextFamily, reference::TextPoints);
    // Wrapped to the area's width, so the height depends on how much the segment table leaves
    // beside it.
    const double textHeight = WrappedHeight(text, area.width(), CombinationText());
    if (!painter)
        return textTop + textHeight - area.top();

    for (int symbol = 1; symbol <= 8; ++symbol) {
        const double left = boxLeft(symbol);
        const QString number = QString::number(symbol);
        Draw(*painter,
            TextRun {
                QPointF(left + (box - labelMetrics.horizontalAdvance(number)) / 2, numbersBaseline), number, label });
        painter->setPen(QPen(Qt::black, stroke::Thin));
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(QRectF(left, boxTop, box, box));
        // Symbols are numbered from 1, the string's characters from 0.
        const QString value = ExampleCombination.mid(symbol - 1, 1);
        Draw(*painter,
            TextRun { QPointF(left + (box - bitMetrics.horizontalAdvance(value)) / 2,
                          boxTop + (box + bitMetrics.ascent() - bitMetrics.descent()) / 2),
                value, bit });
    }
    // A bracket under each group, and what the group means under it.
    const std::tuple<int, int, QString> groups[] = { { 1, 1, QStringLiteral("знак") },
        { 2, 4, QStringLiteral("код сегмента") }, { 5, 8, QStringLiteral("доп. эталоны") } };
    // First and last symbol of a group. They have to match the places where boxLeft puts its gaps,
    // or a bracket would span one.
    for (const auto& [first, last, caption] : groups) {
        // Drawn in a little at both ends; for the single symbol 1 that leaves 7 - 2 · 0.8 = 5.4
        // mm.
        const double left = boxLeft(first) + reference::CombinationBracketInset;
        const double right = boxLeft(last) + box - reference::CombinationBracketInset;
        painter->setPen(QPen(Qt::black, stroke::Hairline));
        // Open towards the boxes: the two short arms point up at them, and the stem drawn next
        // leads down to the caption.
        painter->drawPolyline(QPolygonF({ QPointF(left, bracketY - reference::TickLength), QPointF(left, bracketY),
            QPointF(right, bracketY), QPointF(right, bracketY - reference::TickLength) }));
        const double centre = (left + right) / 2;
        painter->drawLine(QPointF(centre, bracketY), QPointF(centre, bracketY + reference::TickLength));
        Draw(*painter,
            TextRun { QPointF(centre - labelMetrics.horizontalAdvance(caption) / 2, captionBaseline), caption, label });
    }
    Draw(*painter, TextBlock { QRectF(area.left(), textTop, area.width(), textHeight), CombinationText(), text });
    return textTop + textHeight - area.top();
}

QString CharacteristicText()
{
    // The count of 13: two polarities of eight segments make 16, and the four that lie on one line
    // through zero count as one, 16 - 3. The segments are labelled accordingly in the plot and the
    // inset.
    return QStringLiteral(
        "Номер уровня на выходе кодера (16 × сегмент + k, где k %1 число из символов %2 комбинации) в "
        "зависимости от отсчета на входе, для обеих полярностей. Каждый сегмент занимает 16 "
        "уровней, а по входу каждый следующий сегмент вдвое длиннее предыдущего, поэтому "
        "характеристика изгибается. В сегментах 0 и 1 шаг одинаков и равен 1: эти сегменты обеих "
        "полярностей лежат на одной прямой, и из 16 сегментов получается 13 отрезков; в кружке "
        "стоит номер сегмента.")
        .arg(EmDash)
        .arg(PrintedRange(5, 8));
}

QString NoiseText()
{
    // The +3 dB, the 8000 samples and the step 16 are written out here, while the curves take them
    // from NoiseCurve, SineSamples and UniformStep (4096 / 256); a change there has to be repeated
    // in this text. The -60 is an argument just to be printed with the proper minus.
    return QStringLiteral("Синусоиды с уровнями от %1 до +3 дБ закодированы и восстановлены; отношение сигнал/шум "
                          "посчитано по 8000 отсчетам периода каждой. Выше 0 дБ %2 перегрузка: вершины синусоиды за "
                          "верхней границей шкалы (2048 %3) срезаются, и шум резко растет. Декодер восстанавливает "
                          "отсчет серединой шага квантования, и ошибка не превышает половины шага. У равномерного "
                          "8-разрядного квантователя того же диапазона шаг "
                          "всюду 16 %3, поэтому при слабом сигнале его шум велик по сравнению с сигналом. У кодера с "
                          "компрессией шаг растет вместе с уровнем отсчета, поэтому отношение сигнал/шум почти не "
                          "зависит от уровня: ради этого шкала квантования и сделана нелинейной.")
        .arg(PrintedNumber(-60))
        .arg(EmDash)
        .arg(UnitSymbol);
}

} // namespace

void PaintReferencePage(QPainter& painter, const QSizeF& page)
{
    const QFont heading = PageFont(TextFamily, reference::TitlePoints, true);
    const QFont text = PageFont(TextFamily, reference::TextPoints);
    const QFontMetricsF headingMetrics(heading);
    // Takes y at the top of the heading and leaves it where the content under it begins, so the
    // calls have to follow the order of the page.
    const auto paintHeading = [&](double& y, const QString& title) {
        y += headingMetrics.ascent();
        Draw(painter, TextRun { QPointF(0, y), title, heading });
        y += headingMetrics.descent() + reference::CaptionGap;
    };

    // The segments and the combination's symbols side by side: what decoding and encoding by hand
    // take from the program's table.
    double y = 0;
    paintHeading(y, QStringLiteral("Кодовая комбинация и сегменты"));
    // Painted first, as its width decides where the combination's layout starts and how much is
    // left for it.
    const QSizeF table = PaintSegmentTable(&painter, QPointF(0, y));
    const QRectF layoutArea(table.width() + reference::SectionGap, y,
        page.width() - table.width() - reference::SectionGap, page.height() - y);
    const double layoutHeight = PaintCombinationLayout(&painter, layoutArea);
    // The taller of the two side by side decides where the next section begins.
    y += std::max(table.height(), layoutHeight) + reference::SectionGap;

    paintHeading(y, QStringLiteral("Характеристика компрессии: 13 сегментов"));
    y += PaintCharacteristic(painter, QRectF(0, y, page.width(), reference::CharacteristicHeight))
        + reference::CaptionGap;
    // Measured with the same font, width and text as the block drawn next, so y moves on by what
    // the paragraph really takes.
    const double characteristicTextHeight = WrappedHeight(text, page.width(), CharacteristicText());
    Draw(painter, TextBlock { QRectF(0, y, page.width(), characteristicTextHeight), CharacteristicText(), text });
    y += characteristicTextHeight + reference::SectionGap;

    paintHeading(y, QStringLiteral("Отношение сигнал/шум квантования"));
    PaintNoise(painter, QRectF(0, y, page.width(), reference::NoiseHeight));
    y += reference::NoiseHeight + reference::CaptionGap;
    // Last on the page, so nothing has to be measured after it. The height is what is left, but
    // Draw uses the block's top left corner and width alone: it does not cut or shrink the text to
    // that height.
    Draw(painter, TextBlock { QRectF(0, y, page.width(), page.height() - y), NoiseText(), text });
}

} // namespace workbook

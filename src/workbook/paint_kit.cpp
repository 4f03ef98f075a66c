// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors

#include "workbook/paint_kit.h"

#include "workbook/page_measures.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>

using namespace workbook::content;

namespace workbook {

QFont PageFont(const QString& family, double points, bool bold)
{
    QFont font(family);
    font.setPixelSize(TextPixels(points));
    font.setBold(bold);
    // Hinting would fit the glyphs to the pixels of the screen the layout is measured on.
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

double TextWidth(const QFont& font, const QString& text)
{
    return QFontMetricsF(font).horizontalAdvance(text);
}

namespace {

// Lays text out in lines of width, one under the other from 0; returns the height they take.
// Measuring and drawing share it, so that a paragraph takes the height it was measured at.
double LayOutLines(QTextLayout& layout, double width, bool breakWords)
{
    QTextOption option;
    option.setWrapMode(breakWords ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::WordWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    double height = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        line.setPosition(QPointF(0, height));
        height += line.height();
    }
    layout.endLayout();
    return height;
}

} // namespace

double WrappedHeight(const QFont& font, double width, const QString& text, bool breakWords)
{
    QTextLayout layout(text, font);
    return LayOutLines(layout, width, breakWords);
}

QFont FittedFont(const QFont& font, double points, const QString& text, double width, double leastPoints)
{
    QFont fitted = font;
    for (double size = points; size >= leastPoints; size -= 0.5) {
        fitted.setPixelSize(TextPixels(size));
        if (TextWidth(fitted, text) <= width)
            break;
    }
    return fitted;
}

void Draw(QPainter& painter, const TextRun& run)
{
    painter.setFont(run.Font);
    painter.setPen(Qt::black);
    painter.drawText(run.Baseline, run.Text);
}

void Draw(QPainter& painter, const TextBlock& block)
{
    QTextLayout layout(block.Text, block.Font);
    LayOutLines(layout, block.Area.width(), block.BreakWords);
    painter.setPen(Qt::black);
    layout.draw(&painter, block.Area.topLeft());
}

void Draw(QPainter& painter, const AnswerLine& line)
{
    Draw(painter, line.Label);
    // Grey, so that the handwriting on it stands out; a little below the baseline, where the
    // letters stand.
    painter.setPen(QPen(colour::AnswerLine, stroke::Thin));
    const double y = line.Label.Baseline.y() + card::LineBelowBaseline;
    painter.drawLine(QPointF(line.LineLeft, y), QPointF(line.LineRight, y));
}

TextRun RunAfter(const TextRun& previous, const QString& text, const QFont& font)
{
    return { QPointF(RunEnd(previous), previous.Baseline.y()), text, font };
}

double RunEnd(const TextRun& run)
{
    return run.Baseline.x() + TextWidth(run.Font, run.Text);
}

} // namespace workbook

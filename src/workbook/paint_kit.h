// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors
#pragma once

#include <QFont>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QString>

class QPainter;

// What every page draws with: fonts by type size, texts on a baseline or wrapped in a box, and the
// lines a student writes on. Coordinates are the painter's units (page_measures.h).

namespace workbook {

QFont PageFont(const QString& family, double points, bool bold = false);
double TextWidth(const QFont& font, const QString& text);
// The height text takes wrapped at word boundaries to width; with breakWords, a word longer than
// the width is broken too instead of running past it.
double WrappedHeight(const QFont& font, double width, const QString& text, bool breakWords = false);
// The font made smaller, down to leastPoints, until text fits width on one line.
QFont FittedFont(const QFont& font, double points, const QString& text, double width, double leastPoints);

// A text on one line, from the left end of its baseline.
struct TextRun
{
    QPointF Baseline;
    QString Text;
    QFont Font;
};

// A text wrapped at word boundaries to the width of its area, from the area's top.
struct TextBlock
{
    QRectF Area;
    QString Text;
    QFont Font;
    bool BreakWords = false;
};

// A label and the line after it to write on.
struct AnswerLine
{
    TextRun Label;
    double LineLeft;
    double LineRight;
};

void Draw(QPainter& painter, const TextRun& run);
void Draw(QPainter& painter, const TextBlock& block);
void Draw(QPainter& painter, const AnswerLine& line);

// A run after another on the same baseline.
TextRun RunAfter(const TextRun& previous, const QString& text, const QFont& font);
double RunEnd(const TextRun& run);

} // namespace workbook

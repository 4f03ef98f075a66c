// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors
#pragma once

#include "workbook/content/variant_set.h"
#include "workbook/paint_kit.h"

#include <QList>
#include <QRectF>

class QPainter;

namespace workbook {

// Where everything on one student's card goes: the header with the name or the lines for it,
// task 1 with its lines and the frame for the bars of step 4, task 2 with its lines. Worked out
// apart from painting, so that the measures can be checked.
struct CardLayout
{
    QRectF Card;
    QList<TextRun> Runs;
    QList<TextBlock> Blocks;
    // Every line to write on, in reading order; lines of one row share a baseline.
    QList<AnswerLine> Lines;
    // The line of task 1's value, for the longest formula.
    qsizetype ValueLine = -1;
    QRectF DrawingBox;
    // The ruler in the frame: the height of its zero and its line, which rises card::RulerTopMm.
    double RulerZeroY = 0;
    double RulerX = 0;
    // The rule under the header.
    double HeaderRuleY = 0;
    // The lowest point anything on the card reaches.
    double Bottom = 0;
};

CardLayout LayOutCard(const QRectF& card, const content::VariantSet& set, const content::Variant& variant);
void PaintCard(QPainter& painter, const CardLayout& layout);

} // namespace workbook

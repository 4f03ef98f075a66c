// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors
#pragma once

#include "workbook/content/variant_answers.h"

#include <QFont>
#include <QList>
#include <QSizeF>
#include <QStringList>

class QPainter;

namespace workbook {

// The answer key's table: one row a variant with every answer, one type size throughout, the
// columns as wide as their widest possible entry, so that every key of a size looks alike. A row
// has two lines: task 1's value (its formula) and the heights of its bars go on the second, under
// task 1's other answers.
struct KeyLayout
{
    enum Column {
        Number,
        Student,
        Combination,
        Polarity,
        Segment,
        MainReference,
        AdditionalReferences,
        Sample,
        SampleCombination,
        Level,
        Error,
        ColumnCount
    };

    double TextPoints = 0;
    QFont Text;
    QFont Bold;
    // Left edge and width of each column; the students' column has width 0 without a class list.
    double Left[ColumnCount] {};
    double Width[ColumnCount] {};
    // From the top of the page: where the table's header starts on the first page (under the
    // title, the set and the legend) and on the others (under the title and the set).
    double FirstTableTop = 0;
    double OtherTableTop = 0;
    double HeaderHeight = 0;
    // Each row's height: two lines, or more where a student's name wraps.
    QList<double> RowHeights;
    // The index of the first row on each page.
    QList<int> PageStarts;
};

// The texts of one row's cells on its first line, by column.
QStringList KeyCells(const content::Variant& variant, const content::VariantAnswers& answers);
// The second line under task 1: the value's formula, and the bars' heights in millimetres.
QString KeyFormula(const content::DecodingAnswers& answers);
QString KeyBars(const content::DecodingAnswers& answers);

KeyLayout LayOutKey(const content::VariantSet& set, const QSizeF& page);
// Paints the rows of page pageIndex (from 0) of the key.
void PaintKeyPage(
    QPainter& painter, const KeyLayout& layout, const content::VariantSet& set, int pageIndex, double pageWidth);

} // namespace workbook

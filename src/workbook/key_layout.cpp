// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors

#include "workbook/key_layout.h"

#include "workbook/content/answer_texts.h"
#include "workbook/content/group_name.h"
#include "workbook/page_measures.h"
#include "workbook/paint_kit.h"
#include "workbook/typography.h"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <cmath>

using namespace workbook::content;

namespace workbook {

namespace {

using Column = KeyLayout::Column;

// Each column's header.
QString HeaderOf(int column)
{
    // Both combination columns share one header; the task names on the line above tell them apart.
    // A number with no case gives an empty text.
    switch (column) {
    case KeyLayout::Number:
        return QStringLiteral("№");
    case KeyLayout::Student:
        return QStringLiteral("Студент");
    case KeyLayout::Combination:
    case KeyLayout::SampleCombination:
        return QStringLiteral("комбинация");
    case KeyLayout::Polarity:
        return QStringLiteral("знак");
    case KeyLayout::Segment:
        return QStringLiteral("сегмент");
    case KeyLayout::MainReference:
        return QStringLiteral("осн. эт.");
    case KeyLayout::AdditionalReferences:
        return QStringLiteral("доп. эталоны");
    case KeyLayout::Sample:
        return QStringLiteral("отсчет");
    case KeyLayout::Level:
        return QStringLiteral("уровень");
    case KeyLayout::Error:
        return QStringLiteral("ошибка");
    default:
        return QString();
    }
}

// The widest entry each column can get, whatever the set: every key of a size looks alike.
QString WidestEntry(int column)
{
    // Zeros stand for digits when a width is measured. Student has no case and gets the empty
    // default, since LayOutKey gives that column what the others leave.
    switch (column) {
    case KeyLayout::Number:
        return QString::number(MaxVariantCount);
    case KeyLayout::Combination:
    case KeyLayout::SampleCombination:
        return QStringLiteral("00000000");
    case KeyLayout::Polarity:
        return QString(MinusSign);
    case KeyLayout::Segment:
        return QStringLiteral("0 (000)");
    case KeyLayout::MainReference:
        return QStringLiteral("0000");
    case KeyLayout::AdditionalReferences:
        return QStringLiteral("000, 000, 000, 00");
    case KeyLayout::Sample:
    case KeyLayout::Level:
        return MinusSign + QStringLiteral("0000");
    case KeyLayout::Error:
        return QStringLiteral("00");
    default:
        return QString();
    }
}

// Main reference 1024 with all four additional references switched on: 512 + 256 + 128 + 64 = 960,
// so the sum is 1984. The text is only measured, not printed.
const QString LongestKeyFormula = QStringLiteral("1024 + 512·1 + 256·1 + 128·1 + 64·1 = 1984");
const QString WidestBars = QStringLiteral("00 + 00,0");

// LayOutKey measures this text and PaintKeyPage paints it, so a new wording also changes the width
// kept for it.
QString Task1Label()
{
    return QStringLiteral("Задание 1: декодирование");
}

QString Task2Label()
{
    return QStringLiteral("Задание 2: кодирование");
}

QString FormulaHeader()
{
    return QStringLiteral("величина отсчета");
}

QString BarsHeader()
{
    return QStringLiteral("столбики, мм");
}

// Each arg call replaces every occurrence of the lowest-numbered marker left, so one EmDash fills
// all the %1, and the later calls fill %2, %3 and %4 in turn.
QString Legend()
{
    return QStringLiteral("Отсчеты, эталоны, уровни и ошибки %1 в %2, наименьших шагах квантования. Доп. эталоны %1 "
                          "все четыре дополнительных "
                          "эталона сегмента; величина отсчета = основной эталон + дополнительные эталоны, умноженные "
                          "на символы %3. Столбики %1 высоты в миллиметрах: столбик основного эталона + столбик "
                          "включенных дополнительных эталонов на нем (в сегменте 0 один столбик). Уровень "
                          "квантования %1 нижняя граница шага со знаком отсчета; ошибка = |отсчет| %4 |уровень|.")
        .arg(EmDash)
        .arg(UnitSymbol)
        .arg(PrintedRange(5, 8))
        .arg(MinusSign);
}

// Without a group the line holds just the seed and the count: seed 7 with 25 variants gives "число
// набора 7, вариантов 25". A group's title goes in front, with a comma.
QString About(const VariantSet& set)
{
    QString about = QStringLiteral("число набора %1, вариантов %2").arg(set.Seed).arg(set.Variants.size());
    return set.Group.isEmpty() ? about : GroupTitle(set.Group) + QStringLiteral(", ") + about;
}

QFont TitleFont()
{
    return PageFont(TextFamily, key::TitlePoints, true);
}

// The title and the set above the table on every page, so that a page that comes loose from the
// others still says whose key it is, and the legend under them on the first page; returns the
// height.
double TitleBlock(QPainter* painter, const KeyLayout& layout, const VariantSet& set, double pageWidth, bool legend)
{
    // With a null painter the block is measured and not drawn, which is how LayOutKey learns where
    // the table starts. PaintKeyPage has to pass the same layout, set and width, or the table
    // would not start where the block ends.
    const QFont title = TitleFont();
    const double baseline = QFontMetricsF(title).ascent();
    const TextRun heading { QPointF(0, baseline), QStringLiteral("Ответы"), title };
    const QString about = About(set);
    // The set's line stands on the heading's baseline, so it gets only the width that the heading
    // and the gap leave. It is measured again in the fitted font to end at the page's right edge.
    const QFont aboutFont = FittedFont(
        layout.Text, layout.TextPoints, about, pageWidth - RunEnd(heading) - key::AboutGap, key::LeastTextPoints);
    const double legendTop = baseline + QFontMetricsF(title).descent() + key::TitleGap;
    const double legendHeight = legend ? WrappedHeight(layout.Text, pageWidth, Legend()) : 0.0;
    if (painter) {
        Draw(*painter, heading);
        Draw(*painter, TextRun { QPointF(pageWidth - TextWidth(aboutFont, about), baseline), about, aboutFont });
        if (legend)
            Draw(*painter, TextBlock { QRectF(0, legendTop, pageWidth, legendHeight), Legend(), layout.Text });
    }
    return legendTop + legendHeight + (legend ? key::LegendGap : 0.0);
}

// Row heights and baselines both come from this spacing, so that painted lines land where the
// layout made room for them.
double LineSpacing(const KeyLayout& layout)
{
    return QFontMetricsF(layout.Text).lineSpacing();
}

} // namespace

// The order is that of KeyLayout::Column, because PaintKeyPage picks a text by its column's
// number. The list needs an entry for each of the eleven columns, so the student's name is in it
// even when there is no class list.
QStringList KeyCells(const Variant& variant, const VariantAnswers& answers)
{
    // The names bind by position, so this line depends on the order of the members in
    // VariantAnswers.
    const auto& [decoding, encoding] = answers;
    return {
        QString::number(variant.Number),
        variant.Student,
        variant.Combination,
        PolaritySign(decoding.Polarity).replace(u'-', MinusSign),
        QStringLiteral("%1 (%2)").arg(QString::number(decoding.Segment), decoding.SegmentCode),
        QString::number(decoding.MainReference),
        AdditionalReferencesList(decoding),
        PrintedNumber(variant.Sample),
        encoding.Combination,
        PrintedNumber(encoding.Level),
        QString::number(encoding.Error),
    };
}

QString KeyFormula(const DecodingAnswers& answers)
{
    return PrintedFormula(answers.ValueFormula);
}

// A main bar of height 0 means a single bar, so the addition is printed alone, with no "0 + "
// before it.
QString KeyBars(const DecodingAnswers& answers)
{
    const StepFourBars& bars = answers.Bars;
    return bars.MainMm > 0
        ? QStringLiteral("%1 + %2").arg(QString::number(bars.MainMm), PrintedDecimal(bars.AdditionMm))
        : PrintedDecimal(bars.AdditionMm);
}

// Picks the type size, shares out the spare width, sets the columns' edges, then measures the
// title block and breaks the rows into pages. Each step needs the results of those before it.
// PaintKeyPage takes the sizes and page breaks from here and does not work them out again.
KeyLayout LayOutKey(const VariantSet& set, const QSizeF& page)
{
    KeyLayout layout;
    const bool students = HasStudents(set);
    const double padding = key::CellPadding;
    double fixed = 0;
    // The first size that fits wins, so the order of key::TextPoints decides. If none fits, the
    // last one tried stays and there is no spare width to share.
    for (const double points : key::TextPoints) {
        layout.TextPoints = points;
        layout.Text = PageFont(TextFamily, points);
        layout.Bold = PageFont(TextFamily, points, true);
        fixed = 0;
        for (int column = 0; column < KeyLayout::ColumnCount; ++column) {
            layout.Width[column]
                = std::max(TextWidth(layout.Text, WidestEntry(column)), TextWidth(layout.Text, HeaderOf(column)))
                + 2 * padding;
        }
        // Task 1's columns take its formula and the bars on their second line, and its title.
        double task1 = 0;
        // The sum runs over neighbouring enum values, so task 1's columns have to stay together in
        // the enum.
        for (int column = KeyLayout::Combination; column <= KeyLayout::AdditionalReferences; ++column)
            task1 += layout.Width[column];
        // The second line is one strip across task 1's columns, the formula at its left and the
        // bars at its right. It has to hold the widest row, the two headers side by side and the
        // bold task title.
        const double second
            = std::max({ TextWidth(layout.Text, LongestKeyFormula) + key::FormulaBarsGap
                      + TextWidth(layout.Text, WidestBars),
                  TextWidth(layout.Text, FormulaHeader()) + key::FormulaBarsGap + TextWidth(layout.Text, BarsHeader()),
                  TextWidth(layout.Bold, Task1Label()) })
            + 2 * padding;
        // Only the shortfall is added, to the last of task 1's columns: if they make 280 and the
        // strip needs 300, it grows by 20. A strip that already fits changes nothing.
        layout.Width[KeyLayout::AdditionalReferences] += std::max(0.0, second - task1);
        // The loop above gave this column its header's width. Zero keeps it out of the sum and,
        // without a class list, stays as the mark that there is no such column.
        layout.Width[KeyLayout::Student] = 0;
        for (const double width : layout.Width)
            fixed += width;
        if (fixed + (students ? key::LeastNameWidth : 0) <= page.width())
            break;
    }
    // What is left goes to the names, or without them is spread between the columns.
    const double spare = std::max(0.0, page.width() - fixed);
    if (students) {
        layout.Width[KeyLayout::Student] = spare;
    } else {
        // The student column is left at 0, so a spare width of 50 gives each of the ten others 5.
        for (int column = 0; column < KeyLayout::ColumnCount; ++column) {
            if (column != KeyLayout::Student)
                layout.Width[column] += spare / (KeyLayout::ColumnCount - 1);
        }
    }
    // The edges are running sums, so the widths have to be final by now. A student column of width
    // 0 has the same left edge as Combination.
    double left = 0;
    for (int column = 0; column < KeyLayout::ColumnCount; ++column) {
        layout.Left[column] = left;
        left += layout.Width[column];
    }

    const double line = LineSpacing(layout);
    layout.FirstTableTop = TitleBlock(nullptr, layout, set, page.width(), true);
    layout.OtherTableTop = TitleBlock(nullptr, layout, set, page.width(), false);
    layout.HeaderHeight = 3 * line + 2 * key::RowPadding;
    double y = layout.FirstTableTop + layout.HeaderHeight;
    // Row 0 opens the first page before any row is placed, so an empty set still has one page.
    layout.PageStarts.append(0);
    for (int i = 0; i < set.Variants.size(); ++i) {
        int lines = 2;
        if (students) {
            // The name wraps inside the cell's padding, as it does when painted. Rounding keeps a
            // height of 2.98 lines at 3, where a plain cast would cut it to 2.
            const double nameHeight = WrappedHeight(
                layout.Text, layout.Width[KeyLayout::Student] - 2 * padding, set.Variants[i].Student, true);
            lines = std::max(lines, static_cast<int>(std::lround(nameHeight / line)));
        }
        const double height = lines * line + 2 * key::RowPadding;
        layout.RowHeights.append(height);
        // A row is not split: if its bottom would pass the page's, it opens a new page, and y
        // starts again under a title block without the legend.
        if (y + height > page.height()) {
            layout.PageStarts.append(i);
            y = layout.OtherTableTop + layout.HeaderHeight;
        }
        y += height;
    }
    return layout;
}

void PaintKeyPage(QPainter& painter, const KeyLayout& layout, const VariantSet& set, int pageIndex, double pageWidth)
{
    const double padding = key::CellPadding;
    const double line = LineSpacing(layout);
    const double ascent = QFontMetricsF(layout.Text).ascent();
    TitleBlock(&painter, layout, set, pageWidth, pageIndex == 0);
    double y = pageIndex == 0 ? layout.FirstTableTop : layout.OtherTableTop;
    const auto cellLeft = [&](int column) { return layout.Left[column] + padding; };
    // Width 0 is how LayOutKey marks the student column as absent.
    const auto hasColumn = [&](int column) { return layout.Width[column] > 0; };

    // The header: the tasks' names over their columns, each column's own, then what the second
    // line of a row holds.
    const double tableTop = y;
    double baseline = y + key::RowPadding + ascent;
    // The bars and their header end here, one padding short of task 2's columns, and are set flush
    // right by subtracting their own width.
    const double barsRight = layout.Left[KeyLayout::Sample] - padding;
    Draw(painter, TextRun { QPointF(cellLeft(KeyLayout::Combination), baseline), Task1Label(), layout.Bold });
    Draw(painter, TextRun { QPointF(cellLeft(KeyLayout::Sample), baseline), Task2Label(), layout.Bold });
    for (int column = 0; column < KeyLayout::ColumnCount; ++column) {
        if (hasColumn(column))
            Draw(painter, TextRun { QPointF(cellLeft(column), baseline + line), HeaderOf(column), layout.Text });
    }
    Draw(painter,
        TextRun { QPointF(cellLeft(KeyLayout::Combination), baseline + 2 * line), FormulaHeader(), layout.Text });
    Draw(painter,
        TextRun { QPointF(barsRight - TextWidth(layout.Text, BarsHeader()), baseline + 2 * line), BarsHeader(),
            layout.Text });
    y += layout.HeaderHeight;
    painter.setPen(QPen(Qt::black, stroke::Thin));
    painter.drawLine(QPointF(0, y), QPointF(pageWidth, y));

    const int first = layout.PageStarts[pageIndex];
    // The range stops before the next page's first row, or at the end of the set on the last page.
    // With 25 variants and PageStarts 0 and 20, the pages hold rows 0 to 19 and 20 to 24.
    const int end = pageIndex + 1 < layout.PageStarts.size() ? layout.PageStarts[pageIndex + 1] : set.Variants.size();
    for (int i = first; i < end; ++i) {
        const Variant& variant = set.Variants[i];
        const VariantAnswers answers = AnswersFor(variant);
        const QStringList cells = KeyCells(variant, answers);
        baseline = y + key::RowPadding + ascent;
        for (int column = 0; column < KeyLayout::ColumnCount; ++column) {
            // A name may wrap, so it is drawn as a block from the row's top; the other cells are
            // single runs on the first baseline.
            if (column == KeyLayout::Student) {
                if (hasColumn(column)) {
                    Draw(painter,
                        TextBlock { QRectF(cellLeft(column), y + key::RowPadding, layout.Width[column] - 2 * padding,
                                        layout.RowHeights[i]),
                            cells[column], layout.Text, true });
                }
                continue;
            }
            Draw(painter,
                TextRun { QPointF(cellLeft(column), baseline), cells[column],
                    column == KeyLayout::Number ? layout.Bold : layout.Text });
        }
        // The formula starts under Combination and runs on across the columns to its right, in the
        // strip that LayOutKey widened for it.
        Draw(painter,
            TextRun { QPointF(cellLeft(KeyLayout::Combination), baseline + line), KeyFormula(answers.Decoding),
                layout.Text });
        const QString bars = KeyBars(answers.Decoding);
        Draw(
            painter, TextRun { QPointF(barsRight - TextWidth(layout.Text, bars), baseline + line), bars, layout.Text });
        y += layout.RowHeights[i];
        painter.setPen(QPen(colour::RowRule, stroke::Hairline));
        painter.drawLine(QPointF(0, y), QPointF(pageWidth, y));
    }

    // The groups of columns apart: the variant, task 1, task 2.
    painter.setPen(QPen(Qt::black, stroke::Hairline));
    // The vertical rules come after the rows, because only now is y the bottom of the table on
    // this page.
    for (const int column : { KeyLayout::Combination, KeyLayout::Sample }) {
        painter.drawLine(QPointF(layout.Left[column], tableTop), QPointF(layout.Left[column], y));
    }
    // This rule starts below the header's first line, which holds only the tasks' names.
    if (hasColumn(KeyLayout::Student))
        painter.drawLine(QPointF(layout.Left[KeyLayout::Student], tableTop + line + key::RowPadding),
            QPointF(layout.Left[KeyLayout::Student], y));
}

} // namespace workbook

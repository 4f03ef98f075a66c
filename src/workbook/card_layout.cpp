// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors

#include "workbook/card_layout.h"

#include "workbook/content/group_name.h"
#include "workbook/page_measures.h"
#include "workbook/typography.h"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>

using namespace workbook::content;

namespace workbook {

namespace {

// Works out every position on a printed student card first, then paints from the result.
// LayOutCard moves down the card through the header, task 1 and task 2, collecting text runs,
// wrapped blocks and answer lines in a CardLayout. PaintCard draws those and adds the header rule,
// the frame and its ruler. The ruler's ticks and labels are placed while painting, from the same
// card measures that sized the frame, so both functions must agree on them.
QString Task1Text()
{
    return QStringLiteral("Определите полярность, номер и код сегмента, основной эталон, все четыре "
                          "дополнительных эталона сегмента и величину отсчета: основной эталон плюс дополнительные "
                          "эталоны, умноженные на символы %1.")
        .arg(PrintedRange(5, 8));
}

// For a main reference of 64 and a value of 76 the second bar is 12/64 of the first one's length.
// Segment 0 has a rule of its own that divides by 16 instead of the main reference. One argument
// fills all three %1, and the no-break spaces keep a number and its unit on one line.
QString DrawingText()
{
    const QString bar = QString::number(MainReferenceBarMm) + QStringLiteral("\u00A0мм");
    return QStringLiteral("Нарисуйте в рамке столбики: основной эталон %1, на нем включенные дополнительные %1 × "
                          "(величина\u00A0%2\u00A0основной эталон) / основной эталон; в сегменте 0 один столбик "
                          "%1 × величина\u00A0/\u00A016.")
        .arg(bar, MinusSign);
}

// With quantization steps of 4, a sample of −78 lies in the step from 76 to 80, so its level is
// −76 and its error 78 − 76 = 2.
QString Task2Text()
{
    return QStringLiteral("Уровень квантования %1 нижняя граница шага квантования, в котором лежит отсчет, со знаком "
                          "отсчета. Ошибка квантования = |отсчет| %2 |уровень|.")
        .arg(EmDash)
        .arg(MinusSign);
}

// The unit of the sample, named as the course's textbooks name it.
QString UnitNote()
{
    return QStringLiteral("\u00A0%1 (%1 %2 наименьший шаг квантования).").arg(UnitSymbol).arg(EmDash);
}

// A label and its line from left to right on a baseline.
AnswerLine LineAt(double left, double right, double baseline, const QString& label, const QFont& font)
{
    // The writing line begins where the measured label ends, so a longer label shortens the line
    // and leaves the right edge in place.
    const TextRun run { QPointF(left, baseline), label, font };
    return { run, RunEnd(run) + card::LabelGap, right };
}

} // namespace

// In here y is a baseline for runs and answer lines but a top edge for blocks; adding an ascent or
// a descent turns one into the other. Nothing is shrunk or moved to fit the card's height, so the
// caller has to compare Bottom with the area it gave.
CardLayout LayOutCard(const QRectF& cardArea, const VariantSet& set, const Variant& variant)
{
    CardLayout layout;
    layout.Card = cardArea;
    const QRectF inner = cardArea.adjusted(card::Padding, card::Padding, -card::Padding, -card::Padding);
    const QFont title = PageFont(TextFamily, card::TitlePoints, true);
    const QFont text = PageFont(TextFamily, card::TextPoints);
    const QFont strong = PageFont(TextFamily, card::TextPoints, true);
    const QFont code = PageFont(CodeFamily, card::TaskNumberPoints, true);
    const QFont number = PageFont(TextFamily, card::TaskNumberPoints, true);
    const QFontMetricsF textMetrics(text);

    // The header: the variant on the left, the group and the set on the right; under them the
    // student's name, or lines for it, and the date.
    double y = inner.top() + QFontMetricsF(title).ascent();
    const TextRun heading { QPointF(inner.left(), y), QStringLiteral("Вариант %1").arg(variant.Number), title };
    layout.Runs.append(heading);
    QString about = QStringLiteral("набор %1").arg(set.Seed);
    if (!set.Group.isEmpty())
        about = GroupTitle(set.Group) + QStringLiteral(", ") + about;
    // The group and set text gets what the heading leaves free, less a gap, and a smaller font if
    // it needs one. It is then measured again in that font, or its right edge would miss the
    // margin.
    const double aboutWidth = inner.right() - RunEnd(heading) - card::ColumnGap;
    const QFont aboutFont = FittedFont(text, card::TextPoints, about, aboutWidth, card::LeastHeaderPoints);
    layout.Runs.append({ QPointF(inner.right() - TextWidth(aboutFont, about), y), about, aboutFont });

    y += card::AnswerLinePitch;
    const QString dateLabel = QStringLiteral("Дата:");
    const double dateLeft = inner.right() - card::DateWidth;
    layout.Lines.append(LineAt(dateLeft, inner.right(), y, dateLabel, text));
    if (variant.Student.isEmpty()) {
        // The date line is made first because its left edge limits the name; prepending puts the
        // name line back in front for the reading order.
        layout.Lines.prepend(LineAt(inner.left(), dateLeft - card::ColumnGap, y, QStringLiteral("ФИО:"), text));
    } else {
        const TextRun label { QPointF(inner.left(), y), QStringLiteral("Студент: "), text };
        layout.Runs.append(label);
        const QFont name = FittedFont(strong, card::TextPoints, variant.Student,
            dateLeft - card::ColumnGap - RunEnd(label), card::LeastHeaderPoints);
        layout.Runs.append(RunAfter(label, variant.Student, name));
    }
    y += textMetrics.descent() + card::HeaderRuleGap;
    layout.HeaderRuleY = y;

    // Task 1: the statement and four lines on the left, the frame for the bars on the right, the
    // value's line across the card under both.
    y += card::TaskGap + QFontMetricsF(code).ascent();
    TextRun run { QPointF(inner.left(), y), QStringLiteral("1. Декодируйте кодовую комбинацию "), strong };
    layout.Runs.append(run);
    run = RunAfter(run, variant.Combination, code);
    layout.Runs.append(run);
    layout.Runs.append(RunAfter(run, QStringLiteral("."), strong));
    y += QFontMetricsF(code).descent() + card::HeadingGap;

    const double columnRight = inner.right() - card::DrawingBoxWidth - card::ColumnGap;
    const QString statement = Task1Text();
    // Measured with the same font and width as the block below; if they differed, the answer lines
    // would start at the wrong height.
    const double statementHeight = WrappedHeight(text, columnRight - inner.left(), statement);
    layout.Blocks.append({ QRectF(inner.left(), y, columnRight - inner.left(), statementHeight), statement, text });
    const double boxTop = y + card::HeadingGap;
    // About the baseline of the statement's last line, so that the first answer line comes one
    // full pitch below it.
    double lineY = y + statementHeight - textMetrics.descent();
    for (const QString& label : { QStringLiteral("Полярность:"), QStringLiteral("Сегмент и его код:"),
             QStringLiteral("Основной эталон:"), QStringLiteral("Дополнительные эталоны:") }) {
        lineY += card::AnswerLinePitch;
        layout.Lines.append(LineAt(inner.left(), columnRight, lineY, label, text));
    }

    // The frame: its title, a ruler in millimetres on its left, and the zero line.
    const QFont rulerFont = PageFont(TextFamily, card::RulerPoints);
    // Margin, title line, ruler at its real length, margin. The top of the ruler therefore lies a
    // margin and one text line below the frame's top, and the title, set half a margin down, stays
    // clear of it.
    const double boxHeight = card::DrawingBoxMargin + QFontMetricsF(rulerFont).lineSpacing() + Mm(card::RulerTopMm)
        + card::DrawingBoxMargin;
    layout.DrawingBox = QRectF(inner.right() - card::DrawingBoxWidth, boxTop, card::DrawingBoxWidth, boxHeight);
    layout.RulerZeroY = layout.DrawingBox.bottom() - card::DrawingBoxMargin;
    layout.RulerX = layout.DrawingBox.left() + card::RulerWidth;
    layout.Runs.append({ QPointF(layout.RulerX + card::DrawingBoxInset,
                             boxTop + card::DrawingBoxMargin / 2 + QFontMetricsF(rulerFont).ascent()),
        QStringLiteral("Столбики эталонов"), rulerFont });

    // The value's line runs the full width, so it must clear both the left column and the frame.
    // Taking the descent off the frame's bottom lets the two be compared as baselines.
    lineY = std::max(lineY, layout.DrawingBox.bottom() - textMetrics.descent()) + card::AnswerLinePitch;
    // Taken just before the append, so it is the index of the value's line: 6 when the card has a
    // line for the name, 5 when the name is printed. Lines inserted ahead of it later would make
    // it wrong.
    layout.ValueLine = layout.Lines.size();
    layout.Lines.append(LineAt(inner.left(), inner.right(), lineY, QStringLiteral("Величина отсчета ="), text));
    y = lineY + textMetrics.descent() + card::ParagraphGap;
    const QString drawing = DrawingText();
    const double drawingHeight = WrappedHeight(text, inner.width(), drawing);
    layout.Blocks.append({ QRectF(inner.left(), y, inner.width(), drawingHeight), drawing, text });
    y += drawingHeight;

    // Task 2: the sample, the rule for the level and the error, the three answers on one row.
    y += card::TaskGap + QFontMetricsF(number).ascent();
    run = { QPointF(inner.left(), y), QStringLiteral("2. Закодируйте отсчет "), strong };
    layout.Runs.append(run);
    run = RunAfter(run, PrintedNumber(variant.Sample), number);
    layout.Runs.append(run);
    layout.Runs.append(RunAfter(run, UnitNote(), text));
    y += QFontMetricsF(number).descent() + card::HeadingGap;
    const QString rule = Task2Text();
    const double ruleHeight = WrappedHeight(text, inner.width(), rule);
    layout.Blocks.append({ QRectF(inner.left(), y, inner.width(), ruleHeight), rule, text });
    lineY = y + ruleHeight - textMetrics.descent() + card::AnswerLinePitch;
    // Each line as long as its longest answer by hand, and what is left shared among the three.
    const std::pair<QString, int> fields[] { { QStringLiteral("Комбинация:"), 8 },
        { QStringLiteral("Уровень квантования:"), 5 }, { QStringLiteral("Ошибка квантования:"), 2 } };
    // What remains after two gaps and the three least widths is split in thirds, so the row ends
    // at the right margin. With a width of 500, gaps of 10 and needs of 200, 150 and 100, spare is
    // 30 and the fields become 210, 160 and 110. A negative spare shortens the lines instead. The
    // 2 and the 3 here depend on there being three fields.
    double spare = inner.width() - 2 * card::ColumnGap;
    for (const auto& [label, characters] : fields)
        spare -= TextWidth(text, label) + card::LabelGap + characters * card::HandwrittenCharacter;
    double left = inner.left();
    for (const auto& [label, characters] : fields) {
        // Must add up the same parts as the loop above, or the row would no longer end at the
        // margin.
        const double width
            = TextWidth(text, label) + card::LabelGap + characters * card::HandwrittenCharacter + spare / 3;
        layout.Lines.append(LineAt(left, left + width, lineY, label, text));
        left += width + card::ColumnGap;
    }
    layout.Bottom = lineY + textMetrics.descent();
    return layout;
}

// Leaves the painter with its own pen, brush and font; a caller that needs the earlier ones has to
// save and restore them.
void PaintCard(QPainter& painter, const CardLayout& layout)
{
    for (const TextRun& run : layout.Runs)
        Draw(painter, run);
    for (const TextBlock& block : layout.Blocks)
        Draw(painter, block);
    for (const AnswerLine& line : layout.Lines)
        Draw(painter, line);
    painter.setPen(QPen(Qt::black, stroke::Thin));
    painter.drawLine(QPointF(layout.Card.left() + card::Padding, layout.HeaderRuleY),
        QPointF(layout.Card.right() - card::Padding, layout.HeaderRuleY));

    // The frame and its ruler: a tick every millimetre, longer ones every 5 and 10, numbered every 10.
    const QRectF& box = layout.DrawingBox;
    painter.setPen(QPen(Qt::black, stroke::Hairline));
    // The frame's title is already drawn from Runs, and a brush left in the painter would fill the
    // rectangle over it.
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(box);
    const QFont rulerFont = PageFont(TextFamily, card::RulerPoints);
    const QFontMetricsF metrics(rulerFont);
    painter.setFont(rulerFont);
    for (int mm = 0; mm <= card::RulerTopMm; ++mm) {
        // Page y grows downwards, so heights are subtracted from the zero line. Mm turns
        // millimetres into page units, which lets a bar drawn by hand be measured against the
        // ruler.
        const double y = layout.RulerZeroY - Mm(mm);
        // Tens are tested before fives because they are multiples of both: 20 gets the longest
        // tick, 15 the middle one, 7 the short one. Ticks point left, away from the space for the
        // bars.
        const double length = mm % 10 == 0 ? card::RulerTickTen : mm % 5 == 0 ? card::RulerTickFive : card::RulerTick;
        painter.drawLine(QPointF(layout.RulerX - length, y), QPointF(layout.RulerX, y));
        if (mm % 10 == 0) {
            const QString label = QString::number(mm);
            // Right-aligned by the label's own width and centred on the tick: with an ascent of 8
            // and a descent of 2 the baseline goes 3 below it, and the text reaches 5 above and 5
            // below.
            painter.drawText(QPointF(layout.RulerX - card::RulerLabelGap - metrics.horizontalAdvance(label),
                                 y + metrics.ascent() / 2 - metrics.descent() / 2),
                label);
        }
    }
    painter.drawLine(
        QPointF(layout.RulerX, layout.RulerZeroY - Mm(card::RulerTopMm)), QPointF(layout.RulerX, layout.RulerZeroY));
    // The zero line, on which the bars stand.
    painter.drawLine(
        QPointF(layout.RulerX, layout.RulerZeroY), QPointF(box.right() - card::DrawingBoxInset, layout.RulerZeroY));
    // Shares its baseline with the frame's title, which LayOutCard places by the same sum; change
    // both together.
    painter.drawText(
        QPointF(box.left() + card::DrawingBoxInset, box.top() + card::DrawingBoxMargin / 2 + metrics.ascent()),
        QStringLiteral("мм"));
}

} // namespace workbook

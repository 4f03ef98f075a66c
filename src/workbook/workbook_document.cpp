// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors

#include "workbook/workbook_document.h"

#include "decoding/combination_model.h"
#include "workbook/answer_texts.h"
#include "workbook/noise_table.h"

#include <QFontMetricsF>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

using namespace decoding;

namespace workbook::pages {

namespace {

// The stand-ins of the designed faces: Liberation Sans for the texts, Liberation Mono for code
// combinations, DejaVu Serif for formulas (Liberation has no dot operator ⋅).
const QString TextFamily = QStringLiteral("Liberation Sans");
const QString CodeFamily = QStringLiteral("Liberation Mono");
const QString FormulaFamily = QStringLiteral("DejaVu Serif");

const QColor Ink(0, 0, 0);
const QColor Faint(150, 150, 150);
const QColor Maroon(128, 0, 0);
const QColor MainBarColour(192, 192, 192);
const QColor UniformColour(0, 0, 160);

// size in tenths of a millimetre.
QFont Font(const QString& family, double size, bool bold = false)
{
    QFont font(family);
    font.setPixelSize(qRound(size));
    font.setBold(bold);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

// The font made smaller, if need be, until text fits width on one line.
QFont FittedFont(QFont font, const QString& text, double width)
{
    while (font.pixelSize() > 12 && QFontMetricsF(font).horizontalAdvance(text) > width)
        font.setPixelSize(font.pixelSize() - 1);
    return font;
}

// Draws text on one line from (x, baseline) and returns the x where it ends.
double DrawRun(
    QPainter& painter, double x, double baseline, const QString& text, const QFont& font, const QColor& colour = Ink)
{
    painter.setFont(font);
    painter.setPen(colour);
    painter.drawText(QPointF(x, baseline), text);
    return x + QFontMetricsF(font).horizontalAdvance(text);
}

// Draws text wrapped to the width of area from its top and returns the height it took.
double DrawWrapped(QPainter& painter, const QRectF& area, const QString& text, const QFont& font)
{
    painter.setFont(font);
    painter.setPen(Ink);
    const QRectF needed = QFontMetricsF(font).boundingRect(area, Qt::TextWordWrap, text);
    painter.drawText(QRectF(area.topLeft(), QSizeF(area.width(), needed.height())), Qt::TextWordWrap, text);
    return needed.height();
}

// A label followed by a line to write on, up to right.
void DrawAnswerLine(QPainter& painter, double x, double baseline, double right, const QString& label, const QFont& font)
{
    const double end = DrawRun(painter, x, baseline, label, font) + 15;
    painter.setPen(QPen(Faint, 3));
    painter.drawLine(QPointF(end, baseline + 5), QPointF(right, baseline + 5));
}

// The answer key's columns: the variant's name on the left, the picture of step 4 on the right.
constexpr double KeyNameWidth = 260;
constexpr double KeyPictureWidth = 370;

// The four lines of a variant's answers; the formula goes in the formula face, on a line of its
// own so that the text can stay large enough to read.
struct KeyLines
{
    QString First;
    QString Second;
    QString FormulaLabel;
    QString Formula;
    QString Fourth;
};

KeyLines KeyLinesOf(const Variant& variant)
{
    const DecodedCombination decoded = DecodeCombination(variant.Combination);
    const EncodedSample sample = EncodeSample(variant.Sample);
    return {
        QStringLiteral("1) %1: полярность %2; сегмент %3 (код %4); основной эталон %5;")
            .arg(
                variant.Combination, PolarityWord(decoded.Polarity), decoded.Row.SegmentNumberText, decoded.SegmentCode)
            .arg(decoded.Row.MainReference),
        QStringLiteral("дополнительные эталоны %1;").arg(AdditionalReferencesList(decoded)),
        QStringLiteral("величина "),
        ValueFormula(decoded),
        QStringLiteral("2) %1: комбинация %2; уровень квантования %3; ошибка квантования %4.")
            .arg(variant.Sample)
            .arg(sample.Combination)
            .arg(SignedLevel(variant.Sample))
            .arg(sample.Error),
    };
}

} // namespace

WorkbookDocument::WorkbookDocument(VariantSet set)
    : m_set(std::move(set))
{ }

bool WorkbookDocument::Paint(QPagedPaintDevice& device) const
{
    device.setPageLayout(QPageLayout(
        QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter));
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    painter.setRenderHint(QPainter::Antialiasing);
    const double scale = device.logicalDpiX() / 254.0;
    painter.scale(scale, scale);
    const QSizeF page(device.width() / scale, device.height() / scale);

    const double cardHeight = page.height() / CardsPerPage;
    for (int i = 0; i < m_set.Variants.size(); ++i) {
        const int slot = i % CardsPerPage;
        if (i > 0 && slot == 0)
            device.newPage();
        const QRectF card(0, slot * cardHeight, page.width(), cardHeight);
        PaintCard(painter, card, m_set.Variants[i]);
        // The cutting line under every card that has another below it on the page.
        if (slot < CardsPerPage - 1 && i + 1 < m_set.Variants.size()) {
            painter.setPen(QPen(Faint, 3, Qt::DashLine));
            painter.drawLine(QPointF(0, card.bottom()), QPointF(page.width(), card.bottom()));
        }
    }
    device.newPage();
    PaintAnswerKey(painter, device, page);
    device.newPage();
    PaintReferencePage(painter, page);
    return painter.end();
}

void WorkbookDocument::PaintCard(QPainter& painter, const QRectF& card, const Variant& variant) const
{
    const QRectF inner = card.adjusted(40, 50, -40, -40);
    const QFont text = Font(TextFamily, 36);
    const QFont strong = Font(TextFamily, 36, true);
    const double line = QFontMetricsF(text).lineSpacing();

    // The header: the variant on the left, the group on the right.
    const QFont title = Font(TextFamily, 55, true);
    double y = inner.top() + QFontMetricsF(title).ascent();
    const double titleEnd = DrawRun(painter, inner.left(), y, QStringLiteral("Вариант %1").arg(variant.Number), title);
    if (!m_set.Group.isEmpty()) {
        const QString group = QStringLiteral("Группа ") + m_set.Group;
        const QFont groupFont = FittedFont(Font(TextFamily, 45), group, inner.right() - titleEnd - 80);
        DrawRun(painter, inner.right() - QFontMetricsF(groupFont).horizontalAdvance(group), y, group, groupFont);
    }
    y += QFontMetricsF(title).descent() + 25;
    painter.setPen(QPen(Ink, 4));
    painter.drawLine(QPointF(inner.left(), y), QPointF(inner.right(), y));
    y += 25;

    // Task 1, with room for the picture of step 4 on the right.
    const QFont code = Font(CodeFamily, 50, true);
    y += QFontMetricsF(code).ascent();
    double x = DrawRun(painter, inner.left(), y, QStringLiteral("1. Декодируйте кодовую комбинацию "), strong);
    DrawRun(painter, x + 10, y, variant.Combination, code);
    y += QFontMetricsF(code).descent() + 10;
    y += DrawWrapped(painter, QRectF(inner.left(), y, inner.width(), 200),
        QStringLiteral("Определите полярность, номер сегмента, основной и дополнительные эталоны и величину "
                       "отсчета как сумму эталонов. Нарисуйте столбики шага 4: основной эталон и величину отсчета."),
        text);
    const double pictureWidth = 560;
    const QRectF picture(inner.right() - pictureWidth, y + 20, pictureWidth, 5 * 1.45 * line);
    const double answerRight = picture.left() - 60;
    const QStringList labels { QStringLiteral("Полярность:"), QStringLiteral("Сегмент и его код:"),
        QStringLiteral("Основной эталон:"), QStringLiteral("Дополнительные эталоны:"),
        QStringLiteral("Величина отсчета =") };
    for (const QString& label : labels) {
        y += 1.45 * line;
        DrawAnswerLine(painter, inner.left() + 40, y, answerRight, label, text);
    }
    painter.setPen(QPen(Faint, 3));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(picture);
    const QFont small = Font(TextFamily, 28);
    DrawRun(painter, picture.left() + 15, picture.top() + QFontMetricsF(small).ascent() + 10,
        QStringLiteral("Рисунок шага 4"), small, Faint);
    y = std::max(y, picture.bottom()) + 1.2 * line;

    // Task 2.
    x = DrawRun(painter, inner.left(), y, QStringLiteral("2. Закодируйте отсчет "), strong);
    x = DrawRun(painter, x, y, QString::number(variant.Sample), Font(TextFamily, 44, true));
    x = DrawRun(painter, x, y, QStringLiteral(" (в единицах лабораторной работы)."), text);
    y += 1.45 * line;
    const double half = inner.left() + inner.width() / 2;
    DrawAnswerLine(painter, inner.left() + 40, y, half - 60, QStringLiteral("Кодовая комбинация:"), text);
    DrawAnswerLine(painter, half, y, inner.right(), QStringLiteral("Ошибка квантования:"), text);
}

void WorkbookDocument::PaintAnswerKey(QPainter& painter, QPagedPaintDevice& device, const QSizeF& page) const
{
    const QFont heading = Font(TextFamily, 70, true);
    double y = QFontMetricsF(heading).ascent();
    DrawRun(painter, 0, y, QStringLiteral("Ответы"), heading);
    QString about = QStringLiteral("Вариантов: %1, число набора: %2").arg(m_set.Variants.size()).arg(m_set.Seed);
    if (!m_set.Group.isEmpty())
        about = QStringLiteral("Группа ") + m_set.Group + QStringLiteral(". ") + about;
    const QFont aboutFont = FittedFont(Font(TextFamily, 36), about, page.width() - 500);
    DrawRun(painter, page.width() - QFontMetricsF(aboutFont).horizontalAdvance(about), y, about, aboutFont);
    y += QFontMetricsF(heading).descent() + 40;

    // One size for every entry, small enough for the longest line of the set.
    int textSize = 38;
    const double textWidth = page.width() - KeyNameWidth - KeyPictureWidth - 20;
    for (const Variant& variant : m_set.Variants) {
        const KeyLines lines = KeyLinesOf(variant);
        const auto widest = [&](int size) {
            const QFontMetricsF text(Font(TextFamily, size));
            return std::max({ text.horizontalAdvance(lines.First), text.horizontalAdvance(lines.Fourth),
                text.horizontalAdvance(lines.Second) + 40,
                text.horizontalAdvance(lines.FormulaLabel)
                    + QFontMetricsF(Font(FormulaFamily, size)).horizontalAdvance(lines.Formula) + 40 });
        };
        while (textSize > 12 && widest(textSize) > textWidth)
            --textSize;
    }

    constexpr double EntryHeight = 230;
    for (const Variant& variant : m_set.Variants) {
        if (y + EntryHeight > page.height()) {
            device.newPage();
            y = 0;
        }
        PaintKeyEntry(painter, QRectF(0, y, page.width(), EntryHeight), variant, textSize);
        y += EntryHeight;
    }
}

void WorkbookDocument::PaintKeyEntry(QPainter& painter, const QRectF& entry, const Variant& variant, int textSize) const
{
    const DecodedCombination decoded = DecodeCombination(variant.Combination);
    const KeyLines lines = KeyLinesOf(variant);
    const QFont name = Font(TextFamily, 36, true);
    const QFont text = Font(TextFamily, textSize);
    const QFont formulaFont = Font(FormulaFamily, textSize);
    const double textLeft = entry.left() + KeyNameWidth;

    painter.setPen(QPen(Faint, 2));
    painter.drawLine(entry.topLeft(), entry.topRight());

    const double line = QFontMetricsF(text).lineSpacing() * 1.1;
    double y = entry.top() + 20 + QFontMetricsF(text).ascent();
    DrawRun(painter, entry.left(), y, QStringLiteral("Вариант %1").arg(variant.Number), name);
    DrawRun(painter, textLeft, y, lines.First, text);
    y += line;
    DrawRun(painter, textLeft + 40, y, lines.Second, text);
    y += line;
    const double x = DrawRun(painter, textLeft + 40, y, lines.FormulaLabel, text);
    DrawRun(painter, x, y, lines.Formula, formulaFont);
    y += line;
    DrawRun(painter, textLeft, y, lines.Fourth, text);

    // The picture of step 4: the main reference's bar with the value's bar on it, as the walkthrough
    // draws them (for segment 0 the value's bar stands alone, 70 pixels for 16).
    const double pixel = 0.8;
    const QFont small = Font(TextFamily, 24);
    const double base = entry.bottom() - 20;
    const double barWidth = 70;
    // The value's text stands right of the bars and ends at the page's edge at the longest.
    const double widestValue = QFontMetricsF(small).horizontalAdvance(QStringLiteral("1984 (h = 65)"));
    const double barLeft = entry.right() - widestValue - 20 - barWidth;
    const int h = BarHeight(decoded);
    const bool segmentZero = decoded.SegmentCode == QLatin1String("000");
    double barBottom = base;
    painter.setPen(QPen(Ink, 2));
    if (!segmentZero) {
        painter.setBrush(MainBarColour);
        painter.drawRect(QRectF(barLeft, base - 70 * pixel, barWidth, 70 * pixel));
        const QString main = QString::number(decoded.Row.MainReference);
        DrawRun(painter, barLeft - 20 - QFontMetricsF(small).horizontalAdvance(main), base - 25, main, small);
        barBottom = base - 70 * pixel;
    }
    painter.setPen(QPen(Ink, 2));
    painter.setBrush(Maroon);
    painter.drawRect(QRectF(barLeft, barBottom - h * pixel, barWidth, h * pixel));
    painter.setBrush(Qt::NoBrush);
    DrawRun(painter, barLeft + barWidth + 20, barBottom - h * pixel + QFontMetricsF(small).ascent() / 2,
        QStringLiteral("%1 (h = %2)").arg(decoded.SampleValue).arg(h), small, Maroon);
}

void WorkbookDocument::PaintReferencePage(QPainter& painter, const QSizeF& page) const
{
    const QFont heading = Font(TextFamily, 55, true);
    const QFont text = Font(TextFamily, 30);
    double y = QFontMetricsF(heading).ascent();
    DrawRun(painter, 0, y, QStringLiteral("Характеристика компрессии (13 сегментов)"), heading);
    y += 40;
    const QRectF characteristic(0, y, page.width(), 1150);
    PaintCharacteristic(painter, characteristic);
    y = characteristic.bottom() + 20;
    y += DrawWrapped(painter, QRectF(0, y, page.width(), 300),
        QStringLiteral(
            "Номер уровня на выходе кодера (16 × сегмент + k, где k - символы 5-8 комбинации) в зависимости от "
            "отсчета на входе, для обеих полярностей. Сегменты 0 и 1 обеих полярностей имеют один "
            "шаг 1 и лежат на одной прямой, поэтому из 16 сегментов получается 13 отрезков. Подписан "
            "каждый сегмент с его основным эталоном и верхней границей."),
        text);

    y += 90;
    y += QFontMetricsF(heading).ascent();
    DrawRun(painter, 0, y, QStringLiteral("Отношение сигнал/шум квантования"), heading);
    y += 40;
    const QRectF noise(0, y, page.width(), 950);
    PaintNoise(painter, noise);
    y = noise.bottom() + 20;
    DrawWrapped(painter, QRectF(0, y, page.width(), page.height() - y),
        QStringLiteral("Синусоида с амплитудой 2047 (наибольшая, что не перегружает кодер) и ниже, по 8000 "
                       "отсчетов на период, квантована кодером и восстановлена декодером. В лабораторной работе "
                       "величина отсчета - нижний уровень шага квантования; настоящий декодер прибавляет к нему "
                       "половину шага, и ошибка не превышает половины шага. Так и посчитана кривая. Равномерный "
                       "8-разрядный квантователь того же диапазона имеет шаг 16: при слабом сигнале его шум "
                       "велик, а шаг кодера с компрессией уменьшается вместе с сигналом, и отношение сигнал/шум "
                       "почти не меняется. Поэтому декодер нелинейный."),
        text);
}

void WorkbookDocument::PaintCharacteristic(QPainter& painter, const QRectF& area) const
{
    const QFont small = Font(TextFamily, 26);
    const QFontMetricsF metrics(small);
    const QRectF plot = area.adjusted(40, 20, -40, -metrics.lineSpacing() * 2 - 10);
    const auto px = [&](double input) { return plot.center().x() + input / 2048.0 * plot.width() / 2; };
    const auto py = [&](double level) { return plot.center().y() - level / 128.0 * plot.height() / 2; };

    // Axes with the main references of the upper segments as ticks.
    painter.setPen(QPen(Ink, 3));
    painter.drawLine(QPointF(plot.left(), py(0)), QPointF(plot.right(), py(0)));
    painter.drawLine(QPointF(px(0), plot.top()), QPointF(px(0), plot.bottom()));
    // The labels go where the curve is far away: above the axis on the right, below it on the left.
    for (const int tick : { 128, 256, 512, 1024, 2048 }) {
        for (const int sign : { -1, 1 }) {
            const double x = px(sign * tick);
            painter.setPen(QPen(Ink, 3));
            painter.drawLine(QPointF(x, py(0) - 10), QPointF(x, py(0) + 10));
            if (tick < 512)
                continue;
            const QString label = QString::number(sign * tick);
            const double width = metrics.horizontalAdvance(label);
            const double left = tick == 2048 ? (sign > 0 ? x - width : x) : x - width / 2;
            DrawRun(painter, left, sign > 0 ? py(0) - 20 : py(0) + 15 + metrics.ascent(), label, small);
        }
    }
    DrawRun(painter, plot.right() - metrics.horizontalAdvance(QStringLiteral("отсчет на входе")),
        py(0) + 15 + metrics.ascent(), QStringLiteral("отсчет на входе"), small);
    DrawRun(painter, px(0) + 15, plot.top() + metrics.ascent(), QStringLiteral("номер уровня, 127"), small);
    DrawRun(painter, px(0) - 15 - metrics.horizontalAdvance(QStringLiteral("-127")), plot.bottom(),
        QStringLiteral("-127"), small);

    // The staircase of each polarity, from the segment table.
    const auto& table = SegmentTable();
    for (const int sign : { 1, -1 }) {
        QPainterPath path(QPointF(px(0), py(0)));
        for (int s = 0; s < 8; ++s) {
            const SegmentRow& row = table[s];
            for (int k = 0; k < 16; ++k) {
                const int level = row.MainReference + k * row.AdditionalReferences[3];
                const int next = level + row.AdditionalReferences[3];
                const int number = 16 * s + k;
                path.lineTo(px(sign * level), py(sign * number));
                path.lineTo(px(sign * next), py(sign * number));
            }
        }
        painter.setPen(QPen(Maroon, 5));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(path);
    }

    // Each segment named with its main reference and upper bound, on the side away from its curve.
    for (const int sign : { 1, -1 }) {
        for (int s = 0; s < 8; ++s) {
            const SegmentRow& row = table[s];
            const int middle = 16 * s + 8;
            const double y = py(sign * middle);
            const double curveX = px(sign * (row.MainReference + 8 * row.AdditionalReferences[3]));
            const QString label = QStringLiteral("сегмент %1: %2 … %3")
                                      .arg(s)
                                      .arg(sign * row.MainReference)
                                      .arg(sign * (s == 7 ? 2048 : row.UpperBound));
            const double width = metrics.horizontalAdvance(label);
            const double textX = sign > 0 ? px(0) - 30 - width : px(0) + 30;
            DrawRun(painter, textX, y + metrics.ascent() / 2 - 3, label, small);
            painter.setPen(QPen(Faint, 2, Qt::DotLine));
            painter.drawLine(QPointF(sign > 0 ? px(0) - 20 : px(0) + 20, y), QPointF(curveX, y));
            painter.setPen(Qt::NoPen);
            painter.setBrush(Ink);
            const QPointF knee(px(sign * row.MainReference), py(sign * 16 * s));
            painter.drawEllipse(knee, 9, 9);
            painter.setBrush(Qt::NoBrush);
        }
    }
}

void WorkbookDocument::PaintNoise(QPainter& painter, const QRectF& area) const
{
    const QList<NoisePoint> table = NoiseTable();
    double low = 0;
    double high = 0;
    for (const NoisePoint& point : table) {
        low = std::min({ low, point.ALawDb, point.UniformDb });
        high = std::max({ high, point.ALawDb, point.UniformDb });
    }
    low = std::floor(low / 10) * 10;
    high = std::ceil(high / 10) * 10;

    const QFont small = Font(TextFamily, 26);
    const QFontMetricsF metrics(small);
    const QRectF plot = area.adjusted(200, 20, -40, -metrics.lineSpacing() * 2 - 20);
    const auto px = [&](double db) { return plot.left() + (db + 60) / 60 * plot.width(); };
    const auto py = [&](double db) { return plot.bottom() - (db - low) / (high - low) * plot.height(); };

    for (int db = static_cast<int>(low); db <= high; db += 10) {
        painter.setPen(QPen(db == 0 ? Ink : Faint, db == 0 ? 3 : 1.5));
        painter.drawLine(QPointF(plot.left(), py(db)), QPointF(plot.right(), py(db)));
        const QString label = QString::number(db);
        DrawRun(painter, plot.left() - 15 - metrics.horizontalAdvance(label), py(db) + metrics.ascent() / 2 - 3, label,
            small);
    }
    for (int db = -60; db <= 0; db += 10) {
        painter.setPen(QPen(Faint, 1.5));
        painter.drawLine(QPointF(px(db), plot.top()), QPointF(px(db), plot.bottom()));
        const QString label = QString::number(db);
        DrawRun(painter, px(db) - metrics.horizontalAdvance(label) / 2, plot.bottom() + 10 + metrics.ascent(), label,
            small);
    }
    painter.setPen(QPen(Ink, 3));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(plot);
    const QString xTitle = QStringLiteral("уровень синусоиды, дБ относительно наибольшей без перегрузки");
    DrawRun(painter, plot.center().x() - metrics.horizontalAdvance(xTitle) / 2,
        plot.bottom() + 10 + metrics.lineSpacing() + metrics.ascent(), xTitle, small);
    painter.save();
    painter.translate(area.left() + metrics.ascent(), plot.center().y());
    painter.rotate(-90);
    const QString yTitle = QStringLiteral("сигнал/шум, дБ");
    DrawRun(painter, -metrics.horizontalAdvance(yTitle) / 2, 0, yTitle, small);
    painter.restore();

    const auto curve = [&](auto value, const QPen& pen) {
        QPolygonF points;
        for (const NoisePoint& point : table)
            points.append(QPointF(px(point.LevelDb), py(value(point))));
        painter.setPen(pen);
        painter.drawPolyline(points);
        painter.setBrush(pen.color());
        for (const QPointF& p : points)
            painter.drawEllipse(p, 8, 8);
        painter.setBrush(Qt::NoBrush);
    };
    curve([](const NoisePoint& p) { return p.UniformDb; }, QPen(UniformColour, 5, Qt::DashLine));
    curve([](const NoisePoint& p) { return p.ALawDb; }, QPen(Maroon, 7));

    // The legend, in the lower right corner where both curves stay above it.
    const QRectF legend(plot.right() - 760, py(low) - 190, 740, 170);
    painter.setPen(QPen(Faint, 2));
    painter.setBrush(Qt::white);
    painter.drawRect(legend);
    painter.setBrush(Qt::NoBrush);
    const double row1 = legend.top() + 55;
    const double row2 = legend.top() + 125;
    painter.setPen(QPen(Maroon, 7));
    painter.drawLine(QPointF(legend.left() + 20, row1), QPointF(legend.left() + 140, row1));
    painter.setPen(QPen(UniformColour, 5, Qt::DashLine));
    painter.drawLine(QPointF(legend.left() + 20, row2), QPointF(legend.left() + 140, row2));
    DrawRun(painter, legend.left() + 160, row1 + metrics.ascent() / 2 - 3,
        QStringLiteral("8 разрядов, компрессия (A-закон)"), small);
    DrawRun(painter, legend.left() + 160, row2 + metrics.ascent() / 2 - 3,
        QStringLiteral("8 разрядов, равномерный шаг 16"), small);
}

} // namespace workbook::pages

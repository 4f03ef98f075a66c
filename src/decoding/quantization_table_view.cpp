// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors
#include "decoding/quantization_table_view.h"

#include "decoding/model/combination_model.h"
#include "forms/picture_control.h"

#include <QPainter>
#include <QVariant>
#include <array>

using namespace decoding::model;

namespace decoding {

namespace {

// The table's frame inside the picture: margins of 3, 4, 6 and 6 pixels.
constexpr int Left = 3;
constexpr int Top = 6;
// Right and Bottom are exclusive limits: the last cells end one pixel before them.
constexpr int Right = QuantizationTableView::PictureWidth - 4;
constexpr int Bottom = QuantizationTableView::PictureHeight - 6;
// There are two heading rows of this height, so the data rows begin 44 pixels below Top, at 50.
constexpr int HeadingRowHeight = 22;
// Must equal the number of rows in SegmentTable, because CellText computes its index from it.
constexpr int DataRows = 8;
// The first three edges are 3, 107 and 203. The zeros are placeholders: ColumnLeft computes the
// edges from column 3 on.
constexpr std::array<int, 7> ColumnEdges { Left, Left + 104, Left + 104 + 96, 0, 0, 0, Right };

const QColor Margin(224, 240, 240);
const QColor Cell(191, 191, 191);
const QColor GridLight(255, 255, 255);
const QColor GridDark(127, 127, 127);
const QColor Lettering(0, 40, 31);

// Accepts 0 to 6, where 6 gives the right edge of the last column. The four columns from column 2
// on share the remaining width; multiplying before dividing spreads the leftover pixels, and
// column 6 lands exactly on Right.
int ColumnLeft(int column)
{
    if (column <= 2)
        return ColumnEdges[static_cast<std::size_t>(column)];
    const int start = ColumnEdges[2];
    return start + (Right - start) * (column - 2) / 4;
}

// Divides the height in the same way: row 0 starts at 50, and row 8 gives Bottom, the end of the
// last row.
int RowTop(int dataRow)
{
    const int start = Top + 2 * HeadingRowHeight;
    return start + (Bottom - start) * dataRow / DataRows;
}

QFont SerifFont(int pixelSize, bool bold, bool italic)
{
    QFont font(QStringLiteral("Liberation Serif"));
    // A size in pixels, not points, keeps the lettering in proportion to the cells whatever the
    // resolution of the screen.
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

// A cell: grey, with white top and left lines and grey bottom and right lines; every other
// column carries a fine white dot pattern.
void DrawCell(QPainter& painter, const QRect& rect, bool dotted)
{
    painter.fillRect(rect, Cell);
    if (dotted)
        painter.fillRect(rect, QBrush(GridLight, Qt::Dense7Pattern));
    painter.setPen(GridLight);
    painter.drawLine(rect.topLeft(), rect.topRight());
    painter.drawLine(rect.topLeft(), rect.bottomLeft());
    // Drawn after the light lines, so the dark ones win at the two corners they share, top right
    // and bottom left. All four lines come after the fills, which would cover them.
    painter.setPen(GridDark);
    painter.drawLine(rect.bottomLeft(), rect.bottomRight());
    painter.drawLine(rect.topRight(), rect.bottomRight());
}

void DrawText(QPainter& painter, const QRect& rect, const QFont& font, const QString& text)
{
    painter.setFont(font);
    painter.setPen(Lettering);
    // Without a single-line flag Qt breaks the text at a newline, which the two-line heading of
    // the first column needs.
    painter.drawText(rect, Qt::AlignCenter, text);
}

} // namespace

QuantizationTableView::QuantizationTableView(QWidget* parent)
    : QWidget(parent)
{
    // What the picture shows, row by row, for a screen reader.
    QStringList rows;
    // Uses the same CellText as the drawing, so the spoken description and the picture cannot
    // differ. The six texts go into one arg() call, which replaces all the markers at once.
    for (int row = 0; row < DataRows; ++row)
        rows << QStringLiteral("сегмент %1: основной %2, дополнительные %3, %4, %5, %6")
                    .arg(CellText(row, 0), CellText(row, 1), CellText(row, 2), CellText(row, 3), CellText(row, 4),
                        CellText(row, 5));
    setProperty(forms::GraphicProperty, true);
    setAccessibleName(QStringLiteral("Таблица неравномерного квантования"));
    setAccessibleDescription(
        QStringLiteral("Эталонные сигналы сегментов. ") + rows.join(QStringLiteral("; ")) + QLatin1Char('.'));
}

// The table is shown with the highest segment at the top, the reverse of SegmentTable: row 0 reads
// index 7 and row 7 reads index 0. Row 0 therefore gives 7, 1024, 512, 256, 128 and 64. Columns 2
// to 5 map to additional references 0 to 3.
QString QuantizationTableView::CellText(int row, int column)
{
    const SegmentRow& segment = SegmentTable()[static_cast<std::size_t>(DataRows - 1 - row)];
    if (column == 0)
        return segment.SegmentNumberText;
    // Segment 0 has no main reference, so a dash stands in place of the 0.
    if (column == 1)
        return segment.MainReference == 0 ? QStringLiteral("-") : QString::number(segment.MainReference);
    return QString::number(segment.AdditionalReferences[static_cast<std::size_t>(column - 2)]);
}

// A QRect made from two points includes both, so 1 is subtracted from the next cell's start and
// neighbours touch without overlapping. The first column covers x from 3 to 106.
QRect QuantizationTableView::CellRect(int row, int column)
{
    return QRect(QPoint(ColumnLeft(column), RowTop(row)), QPoint(ColumnLeft(column + 1) - 1, RowTop(row + 1) - 1));
}

QPixmap QuantizationTableView::DrawPicture(qreal pixelRatio)
{
    // At a higher pixel ratio the same drawing gets more pixels, so that it stays sharp.
    QPixmap picture(qRound(PictureWidth * pixelRatio), qRound(PictureHeight * pixelRatio));
    // Set before the painter is opened, so the drawing below keeps its logical coordinates: at
    // ratio 2 the pixmap has twice the pixels each way, but the cells keep the same numbers.
    picture.setDevicePixelRatio(pixelRatio);
    picture.fill(Margin);
    QPainter painter(&picture);
    const QFont heading = SerifFont(14, true, true);
    const QFont number = SerifFont(14, true, false);
    const QFont value = SerifFont(14, false, false);

    // Headings: "Номер сегмента" over both heading rows, "Эталонные сигналы" over the other
    // five columns, then "Основной" and "Дополнительные".
    const int secondRow = Top + HeadingRowHeight;
    // Runs from Top to the pixel above the first data row, y 6 to 49, and so covers both heading
    // rows.
    const QRect segmentHeading(QPoint(Left, Top), QPoint(ColumnLeft(1) - 1, RowTop(0) - 1));
    const QRect signalsHeading(QPoint(ColumnLeft(1), Top), QPoint(Right - 1, secondRow - 1));
    const QRect mainHeading(QPoint(ColumnLeft(1), secondRow), QPoint(ColumnLeft(2) - 1, RowTop(0) - 1));
    const QRect additionalHeading(QPoint(ColumnLeft(2), secondRow), QPoint(Right - 1, RowTop(0) - 1));
    DrawCell(painter, segmentHeading, false);
    DrawCell(painter, signalsHeading, false);
    DrawCell(painter, mainHeading, true);
    DrawCell(painter, additionalHeading, false);
    DrawText(painter, segmentHeading, heading, QStringLiteral("Номер\nсегмента"));
    DrawText(painter, signalsHeading, heading, QStringLiteral("Эталонные сигналы"));
    DrawText(painter, mainHeading, heading, QStringLiteral("Основной"));
    DrawText(painter, additionalHeading, heading, QStringLiteral("Дополнительные"));

    for (int row = 0; row < DataRows; ++row) {
        for (int column = 0; column < 6; ++column) {
            const QRect rect = CellRect(row, column);
            // Columns 1, 3 and 5 are dotted; the heading directly above column 1 is dotted to
            // match.
            DrawCell(painter, rect, column % 2 == 1);
            DrawText(painter, rect, column == 0 ? number : value, CellText(row, column));
        }
    }
    return picture;
}

// Draws from a stored picture, so an ordinary repaint only copies it to the widget.
void QuantizationTableView::paintEvent(QPaintEvent*)
{
    // The picture is made on the first paint and again when the pixel ratio changes, for example
    // after a move to a screen with another scale.
    if (m_picture.isNull() || m_picture.devicePixelRatio() != devicePixelRatioF())
        m_picture = DrawPicture(devicePixelRatioF());
    QPainter painter(this);
    painter.drawPixmap(0, 0, m_picture);
}

} // namespace decoding

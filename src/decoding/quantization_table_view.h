// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors
#pragma once

#include <QPixmap>
#include <QString>
#include <QWidget>

namespace decoding {

// The picture of the non-uniform quantization table, drawn from the segment table itself, so
// that the numbers it shows are always those the walkthrough decodes with.
class QuantizationTableView : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(QuantizationTableView)

public:
    // The size of the whole table picture; the control shows its top-left part.
    static constexpr int PictureWidth = 515;
    static constexpr int PictureHeight = 186;

    explicit QuantizationTableView(QWidget* parent);

    // The text of a data cell: row 0 is segment 7 (the top row), column 0 the segment number,
    // column 1 the main reference, columns 2 to 5 the additional references.
    static QString CellText(int row, int column);
    // Where that cell is drawn in the picture.
    static QRect CellRect(int row, int column);

    // Draws the whole table picture for a screen of the given device pixel ratio.
    static QPixmap DrawPicture(qreal pixelRatio = 1.0);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap m_picture;
};

} // namespace decoding

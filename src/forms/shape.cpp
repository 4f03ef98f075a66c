// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors
#include "forms/shape.h"

#include <QPainter>

namespace forms {

Shape::Shape(QWidget* parent)
    : QWidget(parent)
{
    // Mouse events reach the widgets beneath as if the shape were absent.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void Shape::SetFill(const QColor& color)
{
    m_fill = color;
    update();
}

void Shape::SetOutline(const QColor& color, Qt::PenStyle style)
{
    m_outline = color;
    m_outlineStyle = style;
    update();
}

void Shape::paintEvent(QPaintEvent*)
{
    if (width() <= 0 || height() <= 0)
        return;
    QPainter painter(this);
    painter.fillRect(rect(), m_fill);
    QPen pen(m_outline);
    pen.setStyle(m_outlineStyle);
    // Width 0 makes the pen cosmetic: one pixel at any scale.
    pen.setWidth(0);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    // The outline spans one pixel more than the size drawn: a 10-pixel width is drawn as 9,
    // covering columns 0 to 9.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

} // namespace forms

// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors
#include "forms/panel.h"

#include <QPainter>

namespace forms {

void DrawEdge(QPainter& painter, const QRect& rect, const QColor& topLeft, const QColor& bottomRight)
{
    if (rect.width() <= 0 || rect.height() <= 0)
        return;
    painter.setPen(topLeft);
    painter.drawLine(rect.topLeft(), rect.topRight());
    painter.drawLine(rect.topLeft(), rect.bottomLeft());
    painter.setPen(bottomRight);
    painter.drawLine(rect.bottomLeft(), rect.bottomRight());
    painter.drawLine(rect.topRight(), rect.bottomRight());
}

Panel::Panel(QWidget* parent)
    : QWidget(parent)
{
    setAutoFillBackground(true);
    SetColor(QColor());
}

void Panel::SetEdge(Edge edge)
{
    m_edge = edge;
    update();
}

void Panel::SetSingleBorder(bool single)
{
    m_singleBorder = single;
    update();
}

void Panel::SetColor(const QColor& color)
{
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, color.isValid() ? color : palette.color(QPalette::Button));
    setPalette(palette);
}

void Panel::SetCaption(const QString& caption)
{
    m_caption = caption;
    setAccessibleName(caption);
    update();
}

namespace {

// Draws a disabled control in its enabled colours.
void KeepEnabledColours(QWidget* control)
{
    QPalette palette = control->palette();
    for (int role = 0; role < QPalette::NColorRoles; ++role) {
        const auto colorRole = static_cast<QPalette::ColorRole>(role);
        palette.setColor(QPalette::Disabled, colorRole, palette.color(QPalette::Active, colorRole));
    }
    control->setPalette(palette);
}

} // namespace

void Panel::SetInputEnabled(bool enabled)
{
    // The controls are really disabled, so no mouse, keyboard or assistive technology can work
    // them, but they keep their colours.
    if (!enabled && !m_coloursKept) {
        KeepEnabledColours(this);
        for (QWidget* control : findChildren<QWidget*>())
            KeepEnabledColours(control);
        m_coloursKept = true;
    }
    setEnabled(enabled);
}

void Panel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QRect area = rect();
    if (m_singleBorder) {
        painter.setPen(palette().color(QPalette::Shadow));
        painter.drawRect(area.adjusted(0, 0, -1, -1));
        area.adjust(1, 1, -1, -1);
    }
    const QColor light = palette().color(QPalette::Light);
    const QColor dark = palette().color(QPalette::Dark);
    if (m_edge == Edge::Raised)
        DrawEdge(painter, area, light, dark);
    else if (m_edge == Edge::Lowered)
        DrawEdge(painter, area, dark, light);
    if (!m_caption.isEmpty()) {
        // A caption keeps its colour when the panel is disabled, like a verdict on an answered question.
        painter.setPen(palette().color(QPalette::Active, QPalette::WindowText));
        painter.drawText(area, Qt::AlignCenter | Qt::TextSingleLine, m_caption);
    }
}

} // namespace forms

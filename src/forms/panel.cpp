// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors
#include "forms/panel.h"

#include <QEvent>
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

Panel::Panel(QWidget* parent) : QWidget(parent)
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

void Panel::SetInputEnabled(bool enabled)
{
    m_inputEnabled = enabled;
    for (QWidget* control : findChildren<QWidget*>()) {
        control->installEventFilter(this);
        if (!enabled && control->hasFocus())
            control->clearFocus();
    }
}

bool Panel::eventFilter(QObject* watched, QEvent* event)
{
    if (m_inputEnabled)
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Shortcut:
    case QEvent::FocusIn:
        return true;
    default:
        return QWidget::eventFilter(watched, event);
    }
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

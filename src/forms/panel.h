// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors
#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

class QPainter;

namespace forms {

// Draws a one-pixel 3-D edge: top and left in one colour, bottom and right in the other.
void DrawEdge(QPainter& painter, const QRect& rect, const QColor& topLeft, const QColor& bottomRight);

// A panel: a container with a colour, an optional raised or lowered edge or a single-line
// border, and an optional caption centred on it.
class Panel : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Panel)

public:
    enum class Edge { None, Raised, Lowered };

    explicit Panel(QWidget* parent);

    void SetEdge(Edge edge);
    void SetSingleBorder(bool single);
    // Fills the panel with the colour; an invalid colour means the button-face colour.
    void SetColor(const QColor& color);
    void SetCaption(const QString& caption);
    // The classic disabled container: its controls keep their look but take no mouse or
    // keyboard input while input is off.
    void SetInputEnabled(bool enabled);
    bool InputEnabled() const { return isEnabled(); }
    QString Caption() const { return m_caption; }
    QColor Color() const { return palette().color(QPalette::Window); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool m_coloursKept = false;
    Edge m_edge = Edge::Raised;
    bool m_singleBorder = false;
    QString m_caption;
};

} // namespace forms

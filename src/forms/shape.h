// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors
#pragma once

#include <QColor>
#include <QWidget>

namespace forms {

// A filled rectangle with an outline; a rectangle of height or width 0 shows nothing.
class Shape : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Shape)

public:
    explicit Shape(QWidget* parent);

    void SetFill(const QColor& color);
    void SetOutline(const QColor& color, Qt::PenStyle style = Qt::SolidLine);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_fill = Qt::white;
    QColor m_outline = Qt::black;
    Qt::PenStyle m_outlineStyle = Qt::SolidLine;
};

} // namespace forms

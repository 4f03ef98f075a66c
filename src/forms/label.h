// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors
#pragma once

#include <QColor>
#include <QLabel>

namespace forms {

// A one-line text label. An auto-sizing label takes the size of its text whenever the text
// changes; a label without a background colour lets its parent show through.
class Label : public QLabel
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Label)

public:
    explicit Label(QWidget* parent, bool autoSize = true);

    void SetCaption(const QString& caption);
    QString Caption() const { return text(); }
    void SetBackground(const QColor& color);
    bool AutoSize() const { return m_autoSize; }

Q_SIGNALS:
    void Clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool m_autoSize;
    bool m_pressed = false;
};

// A text of fixed size that does not follow its text.
class StaticText : public Label
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(StaticText)

public:
    explicit StaticText(QWidget* parent) : Label(parent, false) {}
};

} // namespace forms

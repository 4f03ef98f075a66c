// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors
#pragma once

#include <QColor>
#include <QLabel>

namespace forms {

// A one-line text label. An auto-sizing label takes the size of its text whenever the text
// changes; until it is first shown (or its window is), it only notes the change and takes the
// size then, since measuring text loads fonts and shapes the text, and most labels stand in
// windows that are not open yet. A label without a background colour lets its parent show
// through.
class Label : public QLabel
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Label)

public:
    explicit Label(QWidget* parent, bool autoSize = true);

    void SetCaption(const QString& caption);
    QString Caption() const { return text(); }
    void SetBackground(const QColor& color);
    // Takes the size of the text now if it changed while the label waited to be shown; from now
    // on the label follows its text at once. Its window calls this when it is shown.
    void SizeToText();

Q_SIGNALS:
    void Clicked();

protected:
    void showEvent(QShowEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool m_autoSize;
    bool m_sizePending = false; // the text changed while the label waited
    bool m_sizeAtOnce = false;
    bool m_pressed = false;
};

// A text of fixed size that does not follow its text.
class StaticText : public Label
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(StaticText)

public:
    explicit StaticText(QWidget* parent)
        : Label(parent, false)
    { }
};

} // namespace forms

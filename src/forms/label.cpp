// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors
#include "forms/label.h"

#include "forms/qt_compat.h"

#include <QMouseEvent>

namespace forms {

// A text label that can size itself to its caption and reports clicks. SetCaption resizes at once
// or only sets m_sizePending, depending on m_sizeAtOnce; SizeToText, which showEvent also calls,
// settles a pending size and switches to resizing at once for good. A left press is remembered
// until the release, which decides whether Clicked is emitted.
Label::Label(QWidget* parent, bool autoSize)
    : QLabel(parent)
    , m_autoSize(autoSize)
{
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setWordWrap(false);
    setMargin(0);
    setIndent(0);
}

void Label::SetCaption(const QString& caption)
{
    setText(caption);
    if (!m_autoSize)
        return;
    if (m_sizeAtOnce)
        resize(sizeHint());
    else
        m_sizePending = true;
}

void Label::SizeToText()
{
    m_sizeAtOnce = true;
    if (m_sizePending) {
        m_sizePending = false;
        resize(sizeHint());
    }
}

void Label::SetBackground(const QColor& color)
{
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, color);
    setPalette(palette);
    setAutoFillBackground(color.isValid());
}

void Label::showEvent(QShowEvent* event)
{
    SizeToText();
    QLabel::showEvent(event);
}

void Label::mousePressEvent(QMouseEvent* event)
{
    m_pressed = event->button() == Qt::LeftButton;
    QLabel::mousePressEvent(event);
}

void Label::mouseReleaseEvent(QMouseEvent* event)
{
    // A press released off the label, or with another button, is no click; m_pressed is read here
    // before it is cleared.
    const bool click = m_pressed && event->button() == Qt::LeftButton && rect().contains(EventPoint(event));
    m_pressed = false;
    QLabel::mouseReleaseEvent(event);
    if (click)
        Q_EMIT Clicked();
}

} // namespace forms

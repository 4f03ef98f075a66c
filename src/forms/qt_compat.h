// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors
#pragma once

#include <QMouseEvent>
#include <QPoint>
#include <QtGlobal>

namespace forms {

// Where a mouse event happened in its widget, with the call the Qt the program is built with has.
inline QPoint EventPoint(const QMouseEvent* event)
{
    // Qt 5/6: QMouseEvent::position() in Qt 6, pos() in Qt 5.
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
    return event->position().toPoint();
#else
    return event->pos();
#endif
}

} // namespace forms

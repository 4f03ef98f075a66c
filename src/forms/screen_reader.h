// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors
#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

namespace forms {

// What a screen reader hears beyond the focus. Qt 6.4 and 5.15 have no announcement event, and
// Orca speaks a change only on the focused control; it does speak a notification the moment it
// is shown. So a window announces a text by showing a new notification of no size named with it:
// nothing changes on screen, and the screen reader's list of notifications keeps the text.
class Announcer
{
public:
    explicit Announcer(QWidget* window);

    void Announce(const QString& text);

    // The text of the notification shown last, or an empty text.
    QString LastText() const;

private:
    QWidget* m_window;
    QPointer<QWidget> m_last;
};

// The texts of the shown labels in a control, in the order a sighted reader reads them, as one
// text: what a page says when it is brought. Line by line from the top, each from the left; a label
// set a few pixels higher or lower (a number in a larger face) is on the line it stands on, a
// number or a button placed in a gap of a label's text is read in that gap, a button by its name.
QString ReadingText(QWidget* control);

// The accessibility bridge of Qt 6.4 and 5.15 tells a screen reader that a control is showing
// again, not that it is visible, and Orca keeps the visibility it read while the control was
// hidden: flat review then skips a page shown after being hidden, and everything on it. This
// tells it that the control and what it holds are showing and visible; nothing without a running
// accessibility bridge.
void ExposeShown(QWidget* control);

// A focused control that is renamed: Qt 6.4 sends the control instead of its new name, which Orca
// cannot speak. This sends the name itself.
void ExposeNewName(QWidget* control);

} // namespace forms

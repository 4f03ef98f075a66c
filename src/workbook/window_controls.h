// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors
#pragma once

#include <QLabel>
#include <QString>

// How the companion's window and its sections make their controls.

namespace workbook {

// The control named for its member, for the tests, and for a screen reader.
template <typename Control> Control* Named(Control* control, const char* name, const QString& accessibleName)
{
    control->setObjectName(QLatin1String(name));
    control->setAccessibleName(accessibleName);
    return control;
}

// A row of more than one control names them with a label of its own, for the shortcut.
inline QLabel* RowLabel(const QString& text, QWidget* buddy, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setBuddy(buddy);
    return label;
}

} // namespace workbook

// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors

// On Windows, screen readers hear the program through Qt's UI Automation bridge, as Qt sends the
// events: what the Linux build adds mends gaps of the AT-SPI bridge and Orca, and has no
// counterpart here.
#include "forms/screen_reader.h"

namespace forms {

void ExposeShown(QWidget*)
{ }

void ExposeNewName(QWidget*)
{ }

} // namespace forms

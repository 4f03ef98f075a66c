// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors
#pragma once

#include <QPalette>

namespace forms {

// The classic desktop colours: silver button face, white highlight, grey shadow, pale yellow tips.
QPalette ClassicPalette();

// Gives the running QApplication the look the windows are designed for: Qt's "Windows" style
// with its 3-D bevels, the stand-ins for the designed fonts, and the window font as default.
void ApplyClassicLook();

} // namespace forms

// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors
#pragma once

namespace lab {

// Lets the windows follow the desktop's scale (a high-density screen, QT_SCALE_FACTOR) and the
// icons offer their double-density renderings, as Qt 6 does by itself; Qt 5 has to be asked.
// Call before the application object is made.
void EnableHighDensity();

} // namespace lab

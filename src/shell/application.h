// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors
#pragma once

namespace shell {

// Prepares the running QApplication for the windows: names, the classic style, the stand-ins
// for the designed fonts and Qt's own texts in Russian. Call once, before the window set is built.
void PrepareApplication();

} // namespace shell

// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors
#pragma once

namespace workbook {

// Prepares the running QApplication for the companion's window: its names and Qt's own texts in
// Russian (the file, print and preview dialogs). Call once, before the window is made.
void PrepareApplication();

} // namespace workbook

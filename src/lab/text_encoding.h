// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors
#pragma once

#include <QByteArray>
#include <QString>

// The one place that turns Windows-1251 bytes into text and back: files from the laboratory's own
// era (the help text) and from old spreadsheets (a class list) come in it.

namespace lab {

// Every byte becomes one character: Windows-1251 has no multi-byte sequences, and its one unassigned
// byte, 0x98, passes through as U+0098.
QString DecodeWindows1251(const QByteArray& bytes);
// Each character Windows-1251 lacks becomes one '?'.
QByteArray EncodeWindows1251(const QString& text);

} // namespace lab

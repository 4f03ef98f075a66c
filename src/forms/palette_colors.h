// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors
#pragma once

#include <QColor>

// The named colours the windows are designed with.
namespace forms::colors {

inline const QColor Silver { 192, 192, 192 };
inline const QColor Grey { 128, 128, 128 };
inline const QColor Maroon { 128, 0, 0 };
inline const QColor Navy { 0, 0, 128 };
inline const QColor Teal { 0, 128, 128 };
inline const QColor Green { 0, 128, 0 };
inline const QColor Olive { 128, 128, 0 };
inline const QColor Red { 255, 0, 0 };
inline const QColor Yellow { 255, 255, 0 };
inline const QColor Lime { 0, 255, 0 };
inline const QColor Aqua { 0, 255, 255 };
inline const QColor Blue { 0, 0, 255 };
inline const QColor White { 255, 255, 255 };
inline const QColor Black { 0, 0, 0 };

} // namespace forms::colors

// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors
#pragma once

#include <QSizeF>

class QPainter;

namespace workbook {

// Paints the reference page: the 13-segment characteristic with an enlarged inset of segments
// 0 to 3, and the signal-to-noise picture of A-law against the uniform scale, each with its text.
void PaintReferencePage(QPainter& painter, const QSizeF& page);

} // namespace workbook

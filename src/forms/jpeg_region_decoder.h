// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors
#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>

namespace forms {

// True when the data starts like a JPEG stream.
bool LooksLikeJpeg(const QByteArray& data);

// Decodes only the top-left region of a JPEG picture: columns beyond the region are cropped
// and decoding stops after its last row. The result is at most region-sized; a null image
// means the data could not be decoded.
QImage DecodeJpegRegion(const QByteArray& data, QSize region);

} // namespace forms

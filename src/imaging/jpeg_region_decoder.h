// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors
#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>

namespace imaging {

// True when the data starts like a JPEG stream.
bool LooksLikeJpeg(const QByteArray& data);

// Whether a region decode may share its rows between the calling thread and a worker thread.
enum class RowSplit {
    Allowed,
    Never,
};

// Decodes only the top-left region of a JPEG picture: columns beyond the region are cropped
// and decoding stops after its last row. A picture with a restart marker after every row of
// MCUs (the asset renderer writes them so) has the upper rows decoded in the calling thread and
// the lower ones in a worker thread, with the same pixels as one decoder gives. The result is
// at most region-sized, in QImage::Format_RGB32; a null image means the data could not be
// decoded.
QImage DecodeJpegRegion(const QByteArray& data, QSize region, RowSplit split = RowSplit::Allowed);

// True when DecodeJpegRegion shares the rows of this region between two threads.
bool CanSplitJpegRows(const QByteArray& data, QSize region);

} // namespace imaging

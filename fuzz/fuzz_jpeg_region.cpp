// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors

// Feeds arbitrary bytes to the picture control's JPEG region decoder, with the rows cut between
// two threads where the headers allow it and by one decoder, checking what it returns.

#include "fuzz_check.h"
#include "imaging/jpeg_region_decoder.h"

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <cstddef>
#include <cstdint>

namespace {

void CheckDecoded(const QImage& image, QSize region)
{
    FUZZ_CHECK(image.isNull() || image.format() == QImage::Format_RGB32);
    FUZZ_CHECK(image.width() <= region.width() && image.height() <= region.height());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static imaging::RowWorker worker; // the second thread the rows are cut for
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    // The gallery's region, and one small enough that seeds of a few rows of MCUs get cut.
    for (const QSize region : { QSize(713, 405), QSize(40, 70) }) {
        CheckDecoded(imaging::DecodeJpegRegion(bytes, region, &worker), region);
        CheckDecoded(imaging::DecodeJpegRegion(bytes, region), region);
    }
    return 0;
}

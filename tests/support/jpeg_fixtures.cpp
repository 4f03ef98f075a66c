// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors
#include "support/jpeg_fixtures.h"

#include <QBuffer>
#include <QPainter>
#include <QRandomGenerator>
#include <cstdio>
#include <cstdlib>
#include <jpeglib.h>
#include <vector>

namespace testing {

// Makes JPEG data in memory for decoder tests, along with the raw picture and the colour
// comparison they need. The gallery picture goes through Qt's writer, while Encode drives libjpeg
// directly to choose the subsampling, restart markers and progressive mode.
QByteArray GalleryPicture()
{
    QImage image(959, 719, QImage::Format_RGB32);
    image.fill(QColor(0, 0, 255));
    QPainter painter(&image);
    painter.fillRect(0, 0, 400, 500, QColor(255, 0, 0));
    painter.fillRect(0, 500, 959, 219, QColor(0, 255, 0));
    painter.end();
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 95);
    return data;
}

QImage SpeckledPicture(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    // The fixed seed gives the same speckles on every run. Only green is random; red rises with x
    // and blue with y.
    QRandomGenerator colours(11);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            image.setPixel(x, y, qRgb(x * 255 / size.width(), int(colours.bounded(256)), y * 255 / size.height()));
    return image;
}

QByteArray Encode(const QImage& picture, Sampling sampling, int restartRows)
{
    const bool grey = sampling == Sampling::Grey;
    jpeg_compress_struct info {};
    jpeg_error_mgr errors {};
    // The standard handler ends the process on a libjpeg error, so no failure comes back to the
    // caller.
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    // A null buffer makes jpeg_mem_dest allocate and grow one with malloc, which is why it is
    // released with free below.
    unsigned char* bytes = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &bytes, &size);
    info.image_width = JDIMENSION(picture.width());
    info.image_height = JDIMENSION(picture.height());
    info.input_components = grey ? 1 : 3;
    info.in_color_space = grey ? JCS_GRAYSCALE : JCS_RGB;
    // Needs the input colour space set above and resets the other parameters, so every adjustment
    // follows it. For colour it selects 2 x 2 luma sampling, which is already 4:2:0; Yuv420
    // therefore has no branch.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 90, TRUE);
    info.restart_in_rows = restartRows;
    if (sampling == Sampling::Yuv422)
        info.comp_info[0].v_samp_factor = 1;
    if (sampling == Sampling::Yuv444)
        info.comp_info[0].h_samp_factor = info.comp_info[0].v_samp_factor = 1;
    if (sampling == Sampling::Progressive420)
        jpeg_simple_progression(&info);
    jpeg_start_compress(&info, TRUE);
    // The rows are converted here, pixel by pixel: QImage would convert a picture this large in
    // threads of its own, which the ThreadSanitizer run cannot see into.
    std::vector<unsigned char> row(std::size_t(picture.width()) * (grey ? 1 : 3));
    // jpeg_write_scanlines advances next_scanline, which is what ends this loop.
    while (info.next_scanline < info.image_height) {
        const int y = int(info.next_scanline);
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb pixel = picture.pixel(x, y);
            if (grey) {
                row[std::size_t(x)] = static_cast<unsigned char>(qGray(pixel));
            } else {
                row[std::size_t(x) * 3] = static_cast<unsigned char>(qRed(pixel));
                row[std::size_t(x) * 3 + 1] = static_cast<unsigned char>(qGreen(pixel));
                row[std::size_t(x) * 3 + 2] = static_cast<unsigned char>(qBlue(pixel));
            }
        }
        JSAMPROW rows = row.data();
        jpeg_write_scanlines(&info, &rows, 1);
    }
    // Writes out the last data and sets the final buffer address and size, so both are read only
    // after it.
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    const QByteArray data(reinterpret_cast<const char*>(bytes), qsizetype(size));
    std::free(bytes);
    return data;
}

// Each channel may differ by at most 23: for an expected red of 255, 232 passes and 231 does not.
bool Near(QRgb pixel, QColor expected)
{
    return qAbs(qRed(pixel) - expected.red()) < 24 && qAbs(qGreen(pixel) - expected.green()) < 24
        && qAbs(qBlue(pixel) - expected.blue()) < 24;
}

} // namespace testing

// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors
#include "forms/jpeg_region_decoder.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>

#include <jpeglib.h>

namespace forms {
namespace {

struct ErrorManager
{
    jpeg_error_mgr base;
    std::jmp_buf jump;
};

[[noreturn]] void OnJpegError(j_common_ptr info)
{
    std::longjmp(reinterpret_cast<ErrorManager*>(info->err)->jump, 1);
}

void IgnoreJpegMessage(j_common_ptr) {}

// The libjpeg work, in a function whose locals are all trivially destructible, so that the
// error jump back to setjmp skips no destructor. On success the caller owns job.pixels.
struct DecodeJob
{
    const unsigned char* data;
    unsigned long size;
    JDIMENSION regionWidth;
    JDIMENSION regionHeight;
    unsigned char* pixels;
    JDIMENSION width;
    JDIMENSION height;
    JDIMENSION stride;
};

bool RunDecoder(DecodeJob* job)
{
    jpeg_decompress_struct info{};
    ErrorManager errors{};
    info.err = jpeg_std_error(&errors.base);
    errors.base.error_exit = OnJpegError;
    errors.base.output_message = IgnoreJpegMessage;
    job->pixels = nullptr;
    if (setjmp(errors.jump)) {
        jpeg_destroy_decompress(&info);
        std::free(job->pixels);
        job->pixels = nullptr;
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, job->data, job->size);
    jpeg_read_header(&info, TRUE);
    info.out_color_space = JCS_EXT_BGRA; // the byte order of QImage::Format_RGB32, alpha 0xFF
    jpeg_start_decompress(&info);

    job->width = std::min(info.output_width, job->regionWidth);
    job->height = std::min(info.output_height, job->regionHeight);
    if (job->width < info.output_width) {
        JDIMENSION xOffset = 0;
        JDIMENSION cropWidth = job->width;
        jpeg_crop_scanline(&info, &xOffset, &cropWidth); // may widen to a whole block column
    }
    job->stride = info.output_width * 4;
    job->pixels = static_cast<unsigned char*>(std::malloc(static_cast<std::size_t>(job->stride) * job->height));
    if (!job->pixels) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    while (info.output_scanline < job->height) {
        JSAMPROW row = job->pixels + static_cast<std::size_t>(info.output_scanline) * job->stride;
        jpeg_read_scanlines(&info, &row, 1);
    }
    // The rows below the region are never decoded.
    jpeg_abort_decompress(&info);
    jpeg_destroy_decompress(&info);
    return true;
}

} // namespace

bool LooksLikeJpeg(const QByteArray& data)
{
    return data.size() > 3 && static_cast<unsigned char>(data[0]) == 0xFF
        && static_cast<unsigned char>(data[1]) == 0xD8;
}

QImage DecodeJpegRegion(const QByteArray& data, QSize region)
{
    if (!LooksLikeJpeg(data) || region.isEmpty())
        return {};
    DecodeJob job{reinterpret_cast<const unsigned char*>(data.constData()),
                  static_cast<unsigned long>(data.size()),
                  static_cast<JDIMENSION>(region.width()),
                  static_cast<JDIMENSION>(region.height()),
                  nullptr,
                  0,
                  0,
                  0};
    if (!RunDecoder(&job))
        return {};
    const QImage decoded(job.pixels, static_cast<int>(job.width), static_cast<int>(job.height),
                         static_cast<qsizetype>(job.stride), QImage::Format_RGB32, std::free, job.pixels);
    return decoded;
}

} // namespace forms

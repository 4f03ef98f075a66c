// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors

// The first drawing of a gallery picture (959 x 719, of which the 713 x 405 control shows the
// top-left part) through the picture control, against decoding the whole JPEG with QImage, as
// a plain QLabel or QPixmap would, and against decoding it whole with libjpeg-turbo itself.
// The control's decoder alone shows what reading and drawing add to it. Run with
// --benchmark_repetitions and --benchmark_enable_random_interleaving, so that they alternate
// within one run; bench/run.sh compares their wall times, since the control decodes the rows in
// two threads. The CPU time the first drawing costs the whole process (both threads) is
// reported as the counter process_cpu_us.

#include "forms/picture_control.h"
#include "imaging/jpeg_region_decoder.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QResource>
#include <QString>
#include <benchmark/benchmark.h>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <jpeglib.h>
#include <vector>

namespace {

double ProcessCpuSeconds()
{
    timespec now {};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

const QString PicturePath = QStringLiteral(":/gallery/image01.jpg");
constexpr int VisibleWidth = 713;
constexpr int VisibleHeight = 405;

// The window set's worker, which it hands to the picture controls.
imaging::RowWorker* Worker = nullptr;

void PictureControlFirstDraw(benchmark::State& state)
{
    forms::PictureControl control(nullptr);
    control.resize(VisibleWidth, VisibleHeight);
    control.SetRowWorker(Worker);
    QImage screen(VisibleWidth, VisibleHeight, QImage::Format_ARGB32_Premultiplied);
    int draws = 0;
    const double cpuBefore = ProcessCpuSeconds();
    for (auto _ : state) {
        // A picture set afresh is read and decoded again at its first drawing.
        control.SetPicture(PicturePath);
        control.render(&screen);
        ++draws;
    }
    state.counters["process_cpu_us"]
        = benchmark::Counter((ProcessCpuSeconds() - cpuBefore) * 1e6, benchmark::Counter::kAvgIterations);
    if (control.DecodeCount() != draws || control.DecodedSize() != QSize(VisibleWidth, VisibleHeight))
        state.SkipWithError("the control did not decode the visible part at every first drawing");
}

void QImageWholeDecode(benchmark::State& state)
{
    for (auto _ : state) {
        QImage image(PicturePath);
        benchmark::DoNotOptimize(image.constBits());
        if (image.width() != 959)
            state.SkipWithError("QImage did not decode the picture");
    }
}

// The control's decoder alone, from the bytes in memory: what the drawing adds on top of it.
void RegionDecode(benchmark::State& state)
{
    const QResource resource(PicturePath);
    const QByteArray data = resource.uncompressedData();
    for (auto _ : state) {
        const QImage image = imaging::DecodeJpegRegion(data, QSize(VisibleWidth, VisibleHeight), Worker);
        benchmark::DoNotOptimize(image.constBits());
    }
}

struct JpegError
{
    jpeg_error_mgr base;
    std::jmp_buf jump;
};

[[noreturn]] void OnJpegError(j_common_ptr info)
{
    std::longjmp(reinterpret_cast<JpegError*>(info->err)->jump, 1);
}

// Every row and column into a new BGRA buffer, the output format the picture control asks for.
bool DecodeWhole(const unsigned char* data, unsigned long size, unsigned char** pixels)
{
    jpeg_decompress_struct info {};
    JpegError errors {};
    info.err = jpeg_std_error(&errors.base);
    errors.base.error_exit = OnJpegError;
    *pixels = nullptr;
    if (setjmp(errors.jump)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, data, size);
    jpeg_read_header(&info, TRUE);
    info.out_color_space = JCS_EXT_BGRA;
    jpeg_start_decompress(&info);
    const std::size_t stride = std::size_t(info.output_width) * 4;
    *pixels = static_cast<unsigned char*>(std::malloc(stride * info.output_height));
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = *pixels + std::size_t(info.output_scanline) * stride;
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return true;
}

void LibjpegTurboWholeDecode(benchmark::State& state)
{
    // The compressed bytes straight from the resource: the decode alone is measured.
    const QResource resource(PicturePath);
    const QByteArray data = resource.uncompressedData();
    for (auto _ : state) {
        unsigned char* pixels = nullptr;
        const bool decoded
            = DecodeWhole(reinterpret_cast<const unsigned char*>(data.constData()), data.size(), &pixels);
        benchmark::DoNotOptimize(pixels);
        std::free(pixels);
        if (!decoded)
            state.SkipWithError("libjpeg-turbo did not decode the picture");
    }
}

BENCHMARK(PictureControlFirstDraw)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(RegionDecode)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(QImageWholeDecode)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(LibjpegTurboWholeDecode)->Unit(benchmark::kMicrosecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    QApplication app(argc, argv);
    imaging::RowWorker worker;
    Worker = &worker;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

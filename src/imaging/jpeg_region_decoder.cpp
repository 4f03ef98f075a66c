// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors
#include "imaging/jpeg_region_decoder.h"

#include <QList>
#include <algorithm>
#include <csetjmp>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <jpeglib.h>
#include <utility>

namespace imaging {

RowWorker::~RowWorker()
{
    {
        const std::lock_guard<std::mutex> lock(m_guard);
        m_ending = true;
    }
    m_changed.notify_all();
    if (m_thread.joinable())
        m_thread.join();
}

void RowWorker::Start(std::function<void()> job)
{
    ++m_picturesCut;
    {
        const std::lock_guard<std::mutex> lock(m_guard);
        m_job = std::move(job);
        m_slot = Slot::Waiting;
    }
    if (!m_thread.joinable())
        m_thread = std::thread(&RowWorker::Run, this);
    m_changed.notify_all();
}

void RowWorker::Finish()
{
    std::unique_lock<std::mutex> lock(m_guard);
    if (m_slot == Slot::Waiting) {
        std::function<void()> job = std::move(m_job);
        m_slot = Slot::Empty;
        lock.unlock();
        job();
        return;
    }
    m_changed.wait(lock, [this] { return m_slot == Slot::Done; });
    m_slot = Slot::Empty;
}

void RowWorker::Run()
{
    std::unique_lock<std::mutex> lock(m_guard);
    for (;;) {
        m_changed.wait(lock, [this] { return m_ending || m_slot == Slot::Waiting; });
        if (m_slot != Slot::Waiting)
            return; // ending, with no job left
        std::function<void()> job = std::move(m_job);
        m_slot = Slot::Running;
        lock.unlock();
        job();
        lock.lock();
        m_slot = Slot::Done;
        m_changed.notify_all();
    }
}

bool LooksLikeJpeg(const QByteArray& data)
{
    return data.size() > 3 && static_cast<unsigned char>(data[0]) == 0xFF
        && static_cast<unsigned char>(data[1]) == 0xD8;
}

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

void IgnoreJpegMessage(j_common_ptr)
{ }

// One decoder's share of the picture: it decodes `skipRows` rows that only give the rows after
// them their context (the chroma above them), then writes `rows` rows of `width` columns from
// `pixels` on. With `pixels` null the decoder sizes the share to the picture, at most `width` x
// `rows`, and allocates the pixels; the caller owns them after a success.
struct DecodeJob
{
    const unsigned char* data;
    unsigned long size;
    JDIMENSION width;
    JDIMENSION skipRows;
    JDIMENSION rows;
    unsigned char* pixels;
    std::size_t stride;
    bool allocated; // the pixels were allocated here
};

void FreeAllocated(DecodeJob* job)
{
    if (job->allocated) {
        std::free(job->pixels);
        job->pixels = nullptr;
        job->allocated = false;
    }
}

// The libjpeg work, in a function whose locals are all trivially destructible, so that the
// error jump back to setjmp skips no destructor.
bool RunDecoder(DecodeJob* job)
{
    jpeg_decompress_struct info {};
    ErrorManager errors {};
    info.err = jpeg_std_error(&errors.base);
    errors.base.error_exit = OnJpegError;
    errors.base.output_message = IgnoreJpegMessage;
    if (setjmp(errors.jump)) {
        jpeg_destroy_decompress(&info);
        FreeAllocated(job);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, job->data, job->size);
    jpeg_read_header(&info, TRUE);
    info.out_color_space = JCS_EXT_BGRA; // the byte order of QImage::Format_RGB32, alpha 0xFF
    jpeg_start_decompress(&info);

    const JDIMENSION width = std::min(info.output_width, job->width);
    const JDIMENSION rows = info.output_height > job->skipRows ? info.output_height - job->skipRows : 0;
    if (!job->pixels) {
        job->width = width;
        job->rows = std::min(rows, job->rows);
        job->stride = std::size_t(width) * 4;
        job->pixels = static_cast<unsigned char*>(std::malloc(job->stride * job->rows));
        job->allocated = job->pixels != nullptr;
    }
    if (!job->pixels || width != job->width || rows < job->rows || job->stride < std::size_t(width) * 4) {
        jpeg_destroy_decompress(&info);
        FreeAllocated(job);
        return false;
    }
    if (width < info.output_width) {
        JDIMENSION xOffset = 0;
        JDIMENSION cropWidth = width;
        jpeg_crop_scanline(&info, &xOffset, &cropWidth); // from column 0 the width stays as asked
    }
    JSAMPARRAY scratch = job->skipRows > 0
        ? (*info.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&info), JPOOL_IMAGE, info.output_width * 4, 1)
        : nullptr;
    while (info.output_scanline < job->skipRows + job->rows) {
        const JDIMENSION y = info.output_scanline;
        JSAMPROW row = y < job->skipRows ? scratch[0] : job->pixels + std::size_t(y - job->skipRows) * job->stride;
        jpeg_read_scanlines(&info, &row, 1);
    }
    // The rows below the region are never decoded.
    jpeg_abort_decompress(&info);
    jpeg_destroy_decompress(&info);
    return true;
}

QImage Wrap(unsigned char* pixels, JDIMENSION width, JDIMENSION height, std::size_t stride)
{
    return QImage(pixels, int(width), int(height), qsizetype(stride), QImage::Format_RGB32, std::free, pixels);
}

int ReadUint16(const QByteArray& data, qsizetype at)
{
    return (int(static_cast<unsigned char>(data.at(at))) << 8) | int(static_cast<unsigned char>(data.at(at + 1)));
}

// Where a picture can be cut between two rows of MCUs: a sequential Huffman-coded picture in
// one scan of all its components, with a restart marker after every row of MCUs. Each restart
// interval then holds one row and decodes on its own.
struct RowIntervals
{
    int width = 0;
    int height = 0;
    int mcuHeight = 0;
    qsizetype heightAt = 0; // the two height bytes of the frame header
    qsizetype scanStart = 0; // the first byte of the entropy-coded data
    QList<qsizetype> starts; // the first byte of each row's interval, from the top
    qsizetype end = 0; // the end of the last interval found
};

// Reads the headers up to the scan; false when the picture does not have the form above.
bool ReadFrame(const QByteArray& data, RowIntervals* frame)
{
    qsizetype at = 2;
    bool haveFrame = false;
    int components = 0;
    int maxH = 1;
    int maxV = 1;
    int interval = 0;
    while (at + 4 <= data.size()) {
        if (static_cast<unsigned char>(data.at(at)) != 0xFF)
            return false;
        const unsigned char marker = static_cast<unsigned char>(data.at(at + 1));
        if (marker == 0xFF) { // fill byte
            ++at;
            continue;
        }
        const int length = ReadUint16(data, at + 2);
        if (length < 2 || at + 2 + length > data.size())
            return false;
        const qsizetype body = at + 4;
        if (marker == 0xC0 || marker == 0xC1) { // baseline or extended sequential, Huffman-coded
            if (haveFrame || length < 8)
                return false;
            components = static_cast<unsigned char>(data.at(body + 5));
            if (components < 1 || components > 4 || length != 8 + 3 * components)
                return false;
            frame->heightAt = body + 1;
            frame->height = ReadUint16(data, body + 1);
            frame->width = ReadUint16(data, body + 3);
            for (int c = 0; c < components; ++c) {
                const int factors = static_cast<unsigned char>(data.at(body + 7 + 3 * c));
                maxH = std::max(maxH, factors >> 4);
                maxV = std::max(maxV, factors & 0x0F);
            }
            haveFrame = true;
        } else if ((marker >= 0xC2 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC)
            || marker == 0xD8 || marker == 0xD9 || (marker >= 0xD0 && marker <= 0xD7)) {
            return false; // progressive, lossless or arithmetic-coded; or no scan follows
        } else if (marker == 0xDD) {
            if (length != 4)
                return false;
            interval = ReadUint16(data, body);
        } else if (marker == 0xDA) {
            if (!haveFrame || length < 8 || static_cast<unsigned char>(data.at(body)) != components)
                return false;
            frame->scanStart = at + 2 + length;
            break;
        }
        at += 2 + length;
    }
    if (frame->scanStart == 0 || frame->width <= 0 || frame->height <= 0 || maxH > 4 || maxV > 4)
        return false;
    // A scan of one component has single-block MCUs; rows of them are rows of pixels only when
    // the component is not subsampled.
    if (components == 1 && (maxH != 1 || maxV != 1))
        return false;
    const int mcuWidth = components == 1 ? 8 : 8 * maxH;
    frame->mcuHeight = components == 1 ? 8 : 8 * maxV;
    return interval == (frame->width + mcuWidth - 1) / mcuWidth;
}

// Finds where the intervals of the first `count` rows start, and where the last of them ends.
// False when the entropy-coded data ends sooner or its restart markers are out of order.
bool FindIntervals(const QByteArray& data, int count, RowIntervals* frame)
{
    frame->starts = { frame->scanStart };
    const auto* bytes = reinterpret_cast<const unsigned char*>(data.constData());
    qsizetype at = frame->scanStart;
    while (at + 1 < data.size()) {
        const void* found = std::memchr(bytes + at, 0xFF, std::size_t(data.size() - at));
        if (!found)
            break;
        at = static_cast<const unsigned char*>(found) - bytes;
        if (at + 1 >= data.size())
            break;
        const unsigned char next = bytes[at + 1];
        if (next == 0x00) { // a stuffed 0xFF data byte
            at += 2;
        } else if (next == 0xFF) { // fill byte before a marker
            ++at;
        } else if (next >= 0xD0 && next <= 0xD7) {
            if (next - 0xD0 != (frame->starts.size() - 1) % 8)
                return false;
            if (frame->starts.size() == count) {
                frame->end = at;
                return true;
            }
            at += 2;
            frame->starts.append(at);
        } else { // the marker after the scan
            frame->end = at;
            return frame->starts.size() == count;
        }
    }
    return false;
}

// The picture's own stream, cut to start at the interval of row `first` and to end after that
// of row `last - 1`: the frame header tells the height of those rows only, and the restart
// markers count from 0 again.
QByteArray LowerStream(const QByteArray& data, const RowIntervals& frame, int first, int last)
{
    const int height = std::min(frame.height - first * frame.mcuHeight, (last - first) * frame.mcuHeight);
    const qsizetype from = frame.starts[first];
    const qsizetype to = frame.end; // FindIntervals stopped after row last - 1
    QByteArray stream;
    stream.reserve(frame.scanStart + (to - from) + 2);
    stream.append(data.constData(), frame.scanStart);
    stream.data()[frame.heightAt] = char(height >> 8);
    stream.data()[frame.heightAt + 1] = char(height & 0xFF);
    const qsizetype entropyStart = stream.size();
    stream.append(data.constData() + from, to - from);
    auto* bytes = reinterpret_cast<unsigned char*>(stream.data());
    for (qsizetype at = entropyStart; at + 1 < stream.size();) {
        const void* found = std::memchr(bytes + at, 0xFF, std::size_t(stream.size() - at - 1));
        if (!found)
            break;
        at = static_cast<unsigned char*>(const_cast<void*>(found)) - bytes;
        const unsigned char next = bytes[at + 1];
        if (next >= 0xD0 && next <= 0xD7)
            bytes[at + 1] = static_cast<unsigned char>(0xD0 + ((next - 0xD0 - first) & 7));
        at += next == 0xFF ? 1 : 2;
    }
    stream.append("\xFF\xD9", 2);
    return stream;
}

// How a region's rows are cut in two between two rows of MCUs, so that both halves take about
// as long. The upper half decodes rows 0 to cut (the last one only as context), the lower half
// rows cut - 1 (as context) to last - 1.
struct RowCut
{
    RowIntervals frame;
    int width = 0;
    int height = 0;
    int cut = 0;
    int last = 0;
};

bool PlanCut(const QByteArray& data, QSize region, RowCut* plan)
{
    if (!LooksLikeJpeg(data) || region.isEmpty() || !ReadFrame(data, &plan->frame))
        return false;
    const RowIntervals& frame = plan->frame;
    plan->width = std::min(region.width(), frame.width);
    plan->height = std::min(region.height(), frame.height);
    const int rows = (plan->height + frame.mcuHeight - 1) / frame.mcuHeight; // rows of MCUs shown
    const int pictureRows = (frame.height + frame.mcuHeight - 1) / frame.mcuHeight;
    // The lower half also decodes the row after the last one shown: its chroma is the context
    // of the last pixel rows.
    plan->last = std::min(rows + 1, pictureRows);
    if (rows < 4 || !FindIntervals(data, plan->last, &plan->frame))
        return false;
    const auto intervalEnd
        = [&frame](int row) { return row + 1 < frame.starts.size() ? frame.starts[row + 1] : frame.end; };
    // What a half costs, in bytes of entropy-coded data: its bytes, and its rows of pixels (the
    // inverse DCT, the upsampling and the colour conversion), where ten pixels cost about as much
    // as a byte. The lower half starts later, once the worker has woken and copied its stream:
    // about 3000 bytes' worth. (Measured on the gallery pictures.)
    const qsizetype rowCost = qsizetype(plan->width) * frame.mcuHeight / 10;
    constexpr qsizetype LowerStartCost = 3000;
    qsizetype bestCost = -1;
    for (int cut = 2; cut < rows; ++cut) {
        const qsizetype upper = intervalEnd(cut) - frame.starts[0] + (cut + 1) * rowCost;
        const qsizetype lower
            = LowerStartCost + intervalEnd(plan->last - 1) - frame.starts[cut - 1] + (plan->last - cut + 1) * rowCost;
        const qsizetype cost = std::max(upper, lower);
        if (bestCost < 0 || cost < bestCost) {
            bestCost = cost;
            plan->cut = cut;
        }
    }
    return true;
}

QImage DecodeInTwo(const QByteArray& data, const RowCut& plan, RowWorker& worker)
{
    const RowIntervals& frame = plan.frame;
    const std::size_t stride = std::size_t(plan.width) * 4;
    auto* pixels = static_cast<unsigned char*>(std::malloc(stride * std::size_t(plan.height)));
    if (!pixels)
        return {};
    const auto upperRows = JDIMENSION(plan.cut * frame.mcuHeight);
    DecodeJob upper { reinterpret_cast<const unsigned char*>(data.constData()), static_cast<unsigned long>(data.size()),
        JDIMENSION(plan.width), 0, upperRows, pixels, stride, false };
    DecodeJob lower { nullptr, 0, JDIMENSION(plan.width), JDIMENSION(frame.mcuHeight),
        JDIMENSION(plan.height) - upperRows, pixels + upperRows * stride, stride, false };
    const auto decodeLower = [&] {
        const QByteArray stream = LowerStream(data, frame, plan.cut - 1, plan.last);
        lower.data = reinterpret_cast<const unsigned char*>(stream.constData());
        lower.size = static_cast<unsigned long>(stream.size());
        return RunDecoder(&lower);
    };
    bool lowerDecoded = false;
    worker.Start([&] { lowerDecoded = decodeLower(); });
    const bool upperDecoded = RunDecoder(&upper);
    worker.Finish();
    if (!upperDecoded || !lowerDecoded) {
        std::free(pixels);
        return {};
    }
    return Wrap(pixels, JDIMENSION(plan.width), JDIMENSION(plan.height), stride);
}

} // namespace

QImage DecodeJpegRegion(const QByteArray& data, QSize region, RowWorker* worker)
{
    if (!LooksLikeJpeg(data) || region.isEmpty())
        return {};
    RowCut plan;
    if (worker && PlanCut(data, region, &plan))
        return DecodeInTwo(data, plan, *worker);
    DecodeJob job { reinterpret_cast<const unsigned char*>(data.constData()), static_cast<unsigned long>(data.size()),
        JDIMENSION(region.width()), 0, JDIMENSION(region.height()), nullptr, 0, false };
    if (!RunDecoder(&job))
        return {};
    return Wrap(job.pixels, job.width, job.rows, job.stride);
}

bool CanSplitJpegRows(const QByteArray& data, QSize region)
{
    RowCut plan;
    return PlanCut(data, region, &plan);
}

} // namespace imaging

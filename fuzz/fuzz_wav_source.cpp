// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors

// Opens arbitrary bytes as a sound file and streams it to the end in pieces of several sizes,
// checking the framing, the frame count and the sample range of what comes out.

#include "fuzz_check.h"
#include "lab/lab_error.h"
#include "narration/wav_frame_source.h"

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

using lab::LabError;

using narration::WavFrameSource;

namespace {

// The most output bytes and file frames one stream may take: a tiny file may decode to millions
// of frames, and the fuzzer must go on to the next input. Both still span several chunks of
// ChunkSamples.
constexpr qint64 OutputCap = qint64(1) << 18;
constexpr qint64 FileFrameCap = qint64(1) << 20;

// The scratch directory of the temporary file, under TMPDIR.
const QTemporaryDir& ScratchDir()
{
    static const QTemporaryDir dir;
    FUZZ_CHECK(dir.isValid());
    return dir;
}

void Stream(const QString& path, qint64 piece)
{
    std::unique_ptr<WavFrameSource> source;
    try {
        source = WavFrameSource::Open(path);
    } catch (const LabError& error) {
        FUZZ_CHECK(!error.Text().isEmpty());
        return;
    }
    FUZZ_CHECK(source);
    FUZZ_CHECK(source->FileSampleRate() > 0 && source->FileChannelCount() > 0 && source->FileFrameCount() >= 0);
    const int frameBytes = source->BytesPerFrame();
    FUZZ_CHECK(frameBytes == source->FileChannelCount() * int(sizeof(float)));
    FUZZ_CHECK(source->open(QIODevice::ReadOnly | QIODevice::Unbuffered));

    const qint64 bufferBytes = source->BufferBytes();
    const qint64 predicted = source->bytesAvailable();
    FUZZ_CHECK(predicted >= 0 && predicted % frameBytes == 0);

    QByteArray buffer(qsizetype(piece), Qt::Uninitialized);
    if (piece < frameBytes) {
        FUZZ_CHECK(source->read(buffer.data(), piece) == 0 && source->FileFramesRead() == 0);
        return;
    }
    qint64 delivered = 0;
    bool ended = false;
    while (delivered < OutputCap && source->FileFramesRead() < FileFrameCap) {
        const qint64 got = source->read(buffer.data(), piece);
        FUZZ_CHECK(got <= piece);
        if (got <= 0) {
            ended = true;
            break;
        }
        FUZZ_CHECK(got % frameBytes == 0);
        delivered += got;
        FUZZ_CHECK(source->BufferBytes() == bufferBytes);
        for (qint64 offset = 0; offset < got; offset += qint64(sizeof(float))) {
            float sample;
            std::memcpy(&sample, buffer.constData() + offset, sizeof(float));
            FUZZ_CHECK(std::isfinite(sample) && sample >= -1.0f && sample <= 1.0f);
        }
    }
    if (!ended)
        return; // capped

    // Every frame taken from the file is delivered, whole, and nothing else.
    FUZZ_CHECK(source->atEnd());
    FUZZ_CHECK(source->bytesAvailable() == 0);
    FUZZ_CHECK(delivered == source->FileFramesRead() * frameBytes);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString path = ScratchDir().filePath(QStringLiteral("clip.wav"));
    {
        // A new file each time: truncating one makes ext4 write it out on close, which is slow.
        QFile::remove(path);
        QFile file(path);
        FUZZ_CHECK(file.open(QIODevice::WriteOnly | QIODevice::NewOnly));
        FUZZ_CHECK(file.write(reinterpret_cast<const char*>(data), qint64(size)) == qint64(size));
    }
    // Pieces of the size the clip player asks for, and odd ones that end inside a frame (or are
    // smaller than one, when the file has many channels: those deliver nothing).
    for (const qint64 piece : { 64 * 1024, 1000, 333 })
        Stream(path, piece);
    return 0;
}

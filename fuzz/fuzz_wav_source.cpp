// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors

// Opens arbitrary bytes as a sound file and streams it to the end in the output formats the clip
// player may ask for, checking the framing, the frame count and the sample range of what comes out.

#include "lab/lab_error.h"
#include "fuzz_check.h"
#include "narration/wav_frame_source.h"

#include <QAudioFormat>
#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>

using narration::WavFrameSource;

namespace {

// The most output bytes and file frames one stream may take: a tiny file may declare a rate of
// 1 Hz or decode to millions of frames, and the fuzzer must go on to the next input. Both still
// span several chunks of ChunkSamples.
constexpr qint64 OutputCap = qint64(1) << 18;
constexpr qint64 FileFrameCap = qint64(1) << 20;

// The scratch directory of the temporary file, under TMPDIR.
const QTemporaryDir& ScratchDir()
{
    static const QTemporaryDir dir;
    FUZZ_CHECK(dir.isValid());
    return dir;
}

// An output format a file is streamed in, and how much each read asks for.
struct OutputCase
{
    // No format set: the file's own rate and channels as 16-bit samples.
    std::optional<QAudioFormat> Format;
    // Bytes asked for per read; never less than one output frame.
    qint64 Piece;
};

QAudioFormat Format(int rate, int channels, QAudioFormat::SampleFormat sampleFormat)
{
    QAudioFormat format;
    format.setSampleRate(rate);
    format.setChannelCount(channels);
    format.setSampleFormat(sampleFormat);
    return format;
}

void Stream(const QString& path, const OutputCase& output)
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
    if (output.Format)
        source->SetOutputFormat(*output.Format);
    const QAudioFormat format = source->OutputFormat();
    const int frameBytes = format.bytesPerFrame();
    FUZZ_CHECK(format.sampleRate() > 0 && format.channelCount() > 0 && frameBytes > 0);
    FUZZ_CHECK(source->open(QIODevice::ReadOnly | QIODevice::Unbuffered));

    const qint64 bufferBytes = source->BufferBytes();
    const qint64 predicted = source->bytesAvailable();
    FUZZ_CHECK(predicted >= 0 && predicted % frameBytes == 0);

    const qint64 piece = std::max<qint64>(output.Piece, frameBytes);
    QByteArray buffer(qsizetype(piece), Qt::Uninitialized);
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
        if (format.sampleFormat() == QAudioFormat::Float) {
            for (qint64 offset = 0; offset < got; offset += 4) {
                float sample;
                std::memcpy(&sample, buffer.constData() + offset, 4);
                FUZZ_CHECK(std::isfinite(sample) && sample >= -1.0f && sample <= 1.0f);
            }
        }
    }
    if (!ended)
        return; // capped

    // Output frame k lies at file frame k * file rate / output rate: every one before the last
    // file frame's end is delivered, and nothing after it.
    FUZZ_CHECK(source->atEnd());
    FUZZ_CHECK(source->bytesAvailable() == 0);
    const qint64 fileFrames = source->FileFramesRead();
    const qint64 fileRate = source->FileSampleRate();
    const qint64 expectedFrames = (fileFrames * format.sampleRate() + fileRate - 1) / fileRate;
    FUZZ_CHECK(delivered == expectedFrames * frameBytes);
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
    // The file's own format, that format as floats (a missing rate and channel count fall back
    // to the file's), a typical device format, and a narrow one that mixes down.
    static const OutputCase cases[] = {
        { std::nullopt, 4096 },
        { Format(0, 0, QAudioFormat::Float), 1000 },
        { Format(48000, 2, QAudioFormat::Int32), 4096 },
        { Format(8000, 1, QAudioFormat::UInt8), 333 },
    };
    for (const OutputCase& output : cases)
        Stream(path, output);
    return 0;
}

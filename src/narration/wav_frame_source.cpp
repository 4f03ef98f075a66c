// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors

#include "narration/wav_frame_source.h"

#include "lab/file_reading.h"
#include "lab/lab_error.h"
#include "narration/full_scale.h"

#include <QtNumeric>
#include <algorithm>
#include <cstring>
#include <limits>
#include <sndfile.h>

namespace narration {

namespace {

// The error text as libsndfile words it; never empty.
QString SndfileText(const char* text)
{
    const QString result = text ? QString::fromLocal8Bit(text).trimmed() : QString();
    return result.isEmpty() ? QStringLiteral("Unknown error code") : result;
}

// libsndfile's wording of a failed system call ("System error : No such file or directory."; the
// system's own words on Windows).
QString SystemErrorText(const lab::ReadingFile& file)
{
    QString text = file.ErrorText().trimmed();
    if (!text.endsWith(u'.'))
        text.append(u'.');
    return QStringLiteral("System error : ") + text;
}

[[noreturn]] void Fail(const QString& text)
{
    throw lab::LabError(text);
}

} // namespace

std::unique_ptr<WavFrameSource> WavFrameSource::Open(const QString& fileName)
{
    // Opening a FIFO for reading blocks until a writer appears, and a device may block as well:
    // open without blocking, look at what was opened, and hand only a regular file to libsndfile.
    lab::ReadingFile opened(fileName);
    if (opened.Descriptor() < 0)
        Fail(SystemErrorText(opened));
    bool regular = false;
    qint64 size = 0;
    if (!opened.Inspect(regular, size))
        Fail(SystemErrorText(opened));
    if (!regular) {
        // What libsndfile itself says about a directory: it is not a sound file it knows.
        Fail(SndfileText(sf_error_number(SF_ERR_UNRECOGNISED_FORMAT)));
    }
    const int descriptor = opened.Release();

    SF_INFO info {};
    SNDFILE* file = sf_open_fd(descriptor, SFM_READ, &info, SF_FALSE);
    if (!file) {
        const QString text = SndfileText(sf_strerror(nullptr));
        lab::CloseDescriptor(descriptor);
        Fail(text);
    }
    if (info.samplerate <= 0 || info.channels <= 0) {
        sf_close(file);
        lab::CloseDescriptor(descriptor);
        Fail(SndfileText(sf_error_number(SF_ERR_MALFORMED_FILE)));
    }
    return std::unique_ptr<WavFrameSource>(
        new WavFrameSource(file, descriptor, info.samplerate, info.channels, qint64(info.frames)));
}

WavFrameSource::WavFrameSource(SNDFILE* file, int descriptor, int rate, int channels, qint64 frames)
    : m_file(file)
    , m_descriptor(descriptor)
    , m_fileRate(rate)
    , m_fileChannels(channels)
    , m_fileFrames(std::max<qint64>(frames, 0))
    , m_chunk(std::size_t(std::max(1, ChunkSamples / channels)) * std::size_t(channels))
{ }

WavFrameSource::~WavFrameSource()
{
    if (isOpen())
        close();
    sf_close(m_file);
    lab::CloseDescriptor(m_descriptor);
}

qint64 WavFrameSource::BufferBytes() const
{
    return qint64(m_chunk.capacity() * sizeof(float));
}

qint64 WavFrameSource::bytesAvailable() const
{
    // A file of unknown length reports SF_COUNT_MAX frames (a FLAC stream that does not state its
    // length does): the count saturates at whole frames instead of overflowing.
    const qint64 frameBytes = BytesPerFrame();
    const qint64 unlimited = std::numeric_limits<qint64>::max() / frameBytes * frameBytes;
    const qint64 frames = m_fileEnded ? 0 : std::max<qint64>(m_fileFrames - m_fileFramesRead, 0);
    qint64 bytes = 0;
    if (__builtin_mul_overflow(frames, frameBytes, &bytes)
        || __builtin_add_overflow(bytes, QIODevice::bytesAvailable(), &bytes))
        return unlimited;
    return bytes;
}

bool WavFrameSource::atEnd() const
{
    return !isOpen() || (m_fileEnded && QIODevice::bytesAvailable() == 0);
}

qint64 WavFrameSource::readData(char* data, qint64 maxSize)
{
    const qint64 frameBytes = BytesPerFrame();
    const qint64 chunkFrames = qint64(m_chunk.size()) / m_fileChannels;
    const qint64 frames = maxSize / frameBytes;
    qint64 produced = 0;
    while (produced < frames && !m_fileEnded) {
        const qint64 wanted = std::min(frames - produced, chunkFrames);
        const sf_count_t got = sf_readf_float(m_file, m_chunk.data(), wanted);
        if (got < wanted)
            m_fileEnded = true;
        if (got <= 0)
            break;
        // `data` need not be aligned for floats: each sample is copied in.
        char* out = data + produced * frameBytes;
        const std::size_t samples = std::size_t(got) * std::size_t(m_fileChannels);
        for (std::size_t i = 0; i < samples; ++i) {
            const float sample = ClampToFullScale(m_chunk[i]); // a float file may hold any value
            std::memcpy(out + i * sizeof(float), &sample, sizeof(float));
        }
        m_fileFramesRead += got;
        produced += got;
    }
    return produced * frameBytes;
}

qint64 WavFrameSource::writeData(const char* /*data*/, qint64 /*maxSize*/)
{
    return -1;
}

} // namespace narration

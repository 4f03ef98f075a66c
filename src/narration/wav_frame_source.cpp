// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors

#include "narration/wav_frame_source.h"

#include "lab/lab_error.h"

#include <QFile>
#include <QtNumeric>

#include <sndfile.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <limits>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace narration {

namespace {

// The error text as libsndfile words it; never empty.
QString SndfileText(const char* text)
{
    const QString result = text ? QString::fromLocal8Bit(text).trimmed() : QString();
    return result.isEmpty() ? QStringLiteral("Unknown error code") : result;
}

// libsndfile's wording of a failed system call ("System error : No such file or directory.").
QString SystemErrorText(int error)
{
    return SndfileText(QByteArray("System error : ").append(std::strerror(error)).append('.').constData());
}

[[noreturn]] void Fail(const QString& text)
{
    throw LabError(text);
}

float Clamp(float sample)
{
    // NaN becomes silence.
    if (!(sample >= -1.0f))
        return sample < 0.0f ? -1.0f : 0.0f;
    return sample > 1.0f ? 1.0f : sample;
}

} // namespace

std::unique_ptr<WavFrameSource> WavFrameSource::Open(const QString& fileName)
{
    const QByteArray path = QFile::encodeName(fileName);

    // Opening a FIFO for reading blocks until a writer appears, and a device may block as well:
    // open without blocking, look at what was opened, and hand only a regular file to libsndfile.
    const int descriptor = ::open(path.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0)
        Fail(SystemErrorText(errno));

    struct stat status
    {
    };
    if (::fstat(descriptor, &status) != 0) {
        const int error = errno;
        ::close(descriptor);
        Fail(SystemErrorText(error));
    }
    if (!S_ISREG(status.st_mode)) {
        // What libsndfile itself says about a directory: it is not a sound file it knows.
        ::close(descriptor);
        Fail(SndfileText(sf_error_number(SF_ERR_UNRECOGNISED_FORMAT)));
    }
    const int flags = ::fcntl(descriptor, F_GETFL);
    if (flags >= 0)
        ::fcntl(descriptor, F_SETFL, flags & ~O_NONBLOCK);

    SF_INFO info {};
    SNDFILE* file = sf_open_fd(descriptor, SFM_READ, &info, SF_FALSE);
    if (!file) {
        const QString text = SndfileText(sf_strerror(nullptr));
        ::close(descriptor);
        Fail(text);
    }
    if (info.samplerate <= 0 || info.channels <= 0) {
        sf_close(file);
        ::close(descriptor);
        Fail(SndfileText(sf_error_number(SF_ERR_MALFORMED_FILE)));
    }
    return std::unique_ptr<WavFrameSource>(
        new WavFrameSource(file, descriptor, info.format, info.samplerate, info.channels, qint64(info.frames)));
}

WavFrameSource::WavFrameSource(SNDFILE* file, int descriptor, int format, int rate, int channels, qint64 frames)
    : m_file(file)
    , m_descriptor(descriptor)
    , m_fileFormat(format)
    , m_fileRate(rate)
    , m_fileChannels(channels)
    , m_fileFrames(std::max<qint64>(frames, 0))
{
    QAudioFormat output;
    output.setSampleRate(rate);
    output.setChannelCount(channels);
    output.setSampleFormat(QAudioFormat::Int16);
    SetOutputFormat(output);
}

WavFrameSource::~WavFrameSource()
{
    if (isOpen())
        close();
    sf_close(m_file);
    ::close(m_descriptor);
}

void WavFrameSource::SetOutputFormat(const QAudioFormat& format)
{
    m_output = format;
    if (m_output.sampleFormat() == QAudioFormat::Unknown || m_output.sampleFormat() == QAudioFormat::NSampleFormats)
        m_output.setSampleFormat(QAudioFormat::Int16);
    if (m_output.sampleRate() <= 0)
        m_output.setSampleRate(m_fileRate);
    if (m_output.channelCount() <= 0)
        m_output.setChannelCount(m_fileChannels);
    m_outChannels = m_output.channelCount();
    m_outBytesPerFrame = m_output.bytesPerFrame();

    const int chunkFrames = std::max(1, ChunkSamples / std::max(m_fileChannels, m_outChannels));
    m_fileChunk.assign(std::size_t(chunkFrames) * std::size_t(m_fileChannels), 0.0f);
    m_fileChunk.shrink_to_fit();
    // One chunk plus the frame kept from the previous chunk for interpolation, plus one frame of
    // scratch space for the interpolated frame at the end.
    m_mixed.assign(std::size_t(chunkFrames + 2) * std::size_t(m_outChannels), 0.0f);
    m_mixed.shrink_to_fit();

    // Back to the start of the stream of frames already taken from the file.
    m_mixedCount = 0;
    m_position = 0;
}

qint64 WavFrameSource::BufferBytes() const
{
    return qint64((m_fileChunk.capacity() + m_mixed.capacity()) * sizeof(float));
}

qint64 WavFrameSource::bytesAvailable() const
{
    const qint64 outRate = m_output.sampleRate();
    const qint64 total = m_fileEnded ? m_mixedBase + m_mixedCount : std::max(m_fileFrames, m_mixedBase + m_mixedCount);
    // A file of unknown length reports SF_COUNT_MAX frames (a FLAC stream that does not state its
    // length does): the count saturates at whole frames instead of overflowing.
    const qint64 frameBytes = std::max(m_outBytesPerFrame, 1);
    const qint64 unlimited = std::numeric_limits<qint64>::max() / frameBytes * frameBytes;
    qint64 left = 0;
    if (qMulOverflow(total - m_mixedBase, outRate, &left))
        return unlimited;
    left -= m_position;
    const qint64 frames = left > 0 ? left / m_fileRate + (left % m_fileRate != 0 ? 1 : 0) : 0;
    qint64 bytes = 0;
    if (qMulOverflow(frames, frameBytes, &bytes) || qAddOverflow(bytes, QIODevice::bytesAvailable(), &bytes))
        return unlimited;
    return bytes;
}

bool WavFrameSource::atEnd() const
{
    // Also called by the audio output's own thread: only the flag set by readData() is read.
    return !isOpen() || m_exhausted.load();
}

void WavFrameSource::Fill(qint64 index)
{
    const qint64 outRate = m_output.sampleRate();
    const int chunkFrames = int(m_fileChunk.size() / std::size_t(m_fileChannels));
    while (index + 1 >= m_mixedCount && !m_fileEnded) {
        // Drop the frames before the one at `index`; at most one frame is left.
        const qint64 drop = std::min(index, m_mixedCount);
        if (drop > 0) {
            std::memmove(m_mixed.data(), m_mixed.data() + drop * m_outChannels,
                std::size_t(m_mixedCount - drop) * std::size_t(m_outChannels) * sizeof(float));
            m_mixedCount -= drop;
            m_mixedBase += drop;
            m_position -= drop * outRate;
            index -= drop;
        }

        const sf_count_t got = sf_readf_float(m_file, m_fileChunk.data(), chunkFrames);
        if (got < chunkFrames)
            m_fileEnded = true;
        if (got <= 0)
            break;
        m_fileFramesRead += got;

        // Into the output channel layout.
        float* out = m_mixed.data() + m_mixedCount * m_outChannels;
        const float* in = m_fileChunk.data();
        for (sf_count_t frame = 0; frame < got; ++frame, in += m_fileChannels, out += m_outChannels) {
            if (m_fileChannels == m_outChannels) {
                std::copy(in, in + m_fileChannels, out);
            } else if (m_outChannels == 1) {
                float sum = 0.0f;
                for (int c = 0; c < m_fileChannels; ++c)
                    sum += in[c];
                out[0] = sum / float(m_fileChannels);
            } else if (m_fileChannels == 1) {
                std::fill(out, out + m_outChannels, in[0]);
            } else {
                for (int c = 0; c < m_outChannels; ++c)
                    out[c] = c < m_fileChannels ? in[c] : 0.0f;
            }
        }
        m_mixedCount += got;
    }
}

void WavFrameSource::WriteFrame(const float* frame, char* out) const
{
    switch (m_output.sampleFormat()) {
    case QAudioFormat::UInt8:
        for (int c = 0; c < m_outChannels; ++c) {
            const long value = std::lround(Clamp(frame[c]) * 128.0f) + 128;
            out[c] = char(quint8(std::clamp(value, 0L, 255L)));
        }
        break;
    case QAudioFormat::Int32:
        for (int c = 0; c < m_outChannels; ++c) {
            const long long value = std::llround(double(Clamp(frame[c])) * 2147483648.0);
            const qint32 sample = qint32(std::clamp(value, -2147483648LL, 2147483647LL));
            std::memcpy(out + c * 4, &sample, 4);
        }
        break;
    case QAudioFormat::Float:
        for (int c = 0; c < m_outChannels; ++c) {
            const float sample = Clamp(frame[c]);
            std::memcpy(out + c * 4, &sample, 4);
        }
        break;
    case QAudioFormat::Int16:
    default:
        for (int c = 0; c < m_outChannels; ++c) {
            const long value = std::lround(Clamp(frame[c]) * 32768.0f);
            const qint16 sample = qint16(std::clamp(value, -32768L, 32767L));
            std::memcpy(out + c * 2, &sample, 2);
        }
        break;
    }
}

qint64 WavFrameSource::readData(char* data, qint64 maxSize)
{
    if (m_outBytesPerFrame <= 0)
        return -1;
    const qint64 outRate = m_output.sampleRate();
    const qint64 frames = maxSize / m_outBytesPerFrame;
    qint64 produced = 0;
    while (produced < frames) {
        qint64 index = m_position / outRate;
        if (index + 1 >= m_mixedCount && !m_fileEnded) {
            Fill(index);
            index = m_position / outRate;
        }
        if (index >= m_mixedCount)
            break; // the end of the file

        char* out = data + produced * m_outBytesPerFrame;
        const float* current = m_mixed.data() + index * m_outChannels;
        const qint64 fraction = m_position % outRate;
        if (fraction == 0 || index + 1 >= m_mixedCount) {
            WriteFrame(current, out);
        } else {
            // Between two file frames: the scratch frame after the mixed frames.
            const float* next = current + m_outChannels;
            float* between = m_mixed.data() + (m_mixed.size() - std::size_t(m_outChannels));
            const float weight = float(double(fraction) / double(outRate));
            for (int c = 0; c < m_outChannels; ++c)
                between[c] = current[c] + (next[c] - current[c]) * weight;
            WriteFrame(between, out);
        }
        ++produced;
        m_position += m_fileRate;
    }
    if (m_fileEnded && m_position / outRate >= m_mixedCount)
        m_exhausted = true;
    return produced * m_outBytesPerFrame;
}

qint64 WavFrameSource::writeData(const char* /*data*/, qint64 /*maxSize*/)
{
    return -1;
}

} // namespace narration

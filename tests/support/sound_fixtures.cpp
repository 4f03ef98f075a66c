// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors

#include "support/sound_fixtures.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QFile>
#include <QRegularExpression>
#include <cmath>
#include <cstring>
#include <sndfile.h>
#include <vector>
#ifdef _WIN32
// clang-format off
#include <windows.h>
#include <psapi.h>
// clang-format on
#endif

namespace testing {

// Builds audio files for tests, turns raw sample bytes into numbers and measures the memory of
// this process. WriteTone hands a sine to WriteWav, which opens its file through OpenSoundFile, as
// SndfileOpenError does, so the system's form of a path is settled in one place. WriteSparseWav
// goes round libsndfile: it lays out the header byte by byte and then stretches the file. Failures
// come back in the return value, as false, -1 or a text.
SNDFILE* OpenSoundFile(const QString& path, int mode, SF_INFO* info)
{
#ifdef _WIN32
    return sf_wchar_open(reinterpret_cast<const wchar_t*>(path.utf16()), mode, info);
#else
    return sf_open(QFile::encodeName(path).constData(), mode, info);
#endif
}

bool WriteWav(const QString& path, int format, int sampleRate, int channels, qint64 frames, const Signal& signal)
{
    SF_INFO info {};
    info.samplerate = sampleRate;
    info.channels = channels;
    info.format = format;
    SNDFILE* file = OpenSoundFile(path, SFM_WRITE, &info);
    if (!file)
        return false;
    // Samples are made and written block by block, so the buffer stays the same size however long
    // the file is.
    constexpr qint64 Block = 4096;
    std::vector<double> samples(std::size_t(Block * channels));
    bool ok = true;
    for (qint64 start = 0; start < frames && ok; start += Block) {
        // The last block may be short: 10000 frames go out as 4096, 4096 and 1808.
        const qint64 count = std::min(Block, frames - start);
        for (qint64 i = 0; i < count; ++i)
            for (int c = 0; c < channels; ++c)
                samples[std::size_t(i * channels + c)] = signal(start + i, c);
        // A short write clears ok, which ends the loop.
        ok = sf_writef_double(file, samples.data(), count) == count;
    }
    // sf_close stands first in the condition so that the file is closed even after a failed write.
    return sf_close(file) == 0 && ok;
}

bool WriteTone(const QString& path, int format, int sampleRate, int channels, double seconds)
{
    const qint64 frames = qint64(seconds * sampleRate);
    return WriteWav(path, format, sampleRate, channels, frames, [sampleRate](qint64 frame, int channel) {
        // The peak is a tenth of full scale. Channel 0 sounds at 440 Hz, channel 1 at 880 Hz.
        return 0.1 * std::sin(2.0 * M_PI * 440.0 * (channel + 1) * double(frame) / sampleRate);
    });
}

std::vector<float> Float32Samples(const QByteArray& raw)
{
    // Read through a stream rather than copied from the array's data: GCC 14 takes the copy from
    // an empty array's shared byte for an overrun.
    QDataStream stream(raw);
    stream.setByteOrder(QDataStream::LittleEndian);
    // Without this the stream would take 8 bytes for a float, its default being double precision.
    stream.setFloatingPointPrecision(QDataStream::SinglePrecision);
    // The division drops a partial sample: 10 bytes give 2 samples and leave the last 2 bytes
    // unread.
    std::vector<float> samples(std::size_t(raw.size()) / sizeof(float));
    for (float& sample : samples)
        stream >> sample;
    return samples;
}

namespace {

void PutU32(QByteArray& out, quint32 value)
{
    // Lowest byte first, as RIFF wants: 44100 is 0xAC44 and goes out as 44 AC 00 00.
    for (int i = 0; i < 4; ++i)
        out.append(char((value >> (8 * i)) & 0xff));
}

void PutU16(QByteArray& out, quint16 value)
{
    out.append(char(value & 0xff));
    out.append(char(value >> 8));
}

} // namespace

bool WriteSparseWav(const QString& path, qint64 dataBytes)
{
    const quint16 channels = 2;
    const quint32 rate = 44100;
    const quint16 bits = 16;
    QByteArray header;
    header.append("RIFF");
    // The RIFF size leaves out its own 8 bytes, so the 44-byte header counts for 36: 1000 data
    // bytes give 1036.
    PutU32(header, quint32(36 + dataBytes));
    header.append("WAVEfmt ");
    PutU32(header, 16);
    PutU16(header, 1); // PCM
    PutU16(header, channels);
    PutU32(header, rate);
    // 44100 * 2 * 16 / 8 = 176400 bytes a second; the next field is the 4 bytes of one stereo
    // frame.
    PutU32(header, rate * channels * bits / 8);
    PutU16(header, channels * bits / 8);
    PutU16(header, bits);
    header.append("data");
    PutU32(header, quint32(dataBytes));

    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(header) != header.size())
        return false;
    // Closing writes the buffered header out before the file is resized by its path.
    file.close();
    return QFile::resize(path, header.size() + dataBytes);
}

bool Truncate(const QString& path, qint64 bytes)
{
    return QFile::resize(path, bytes);
}

qint64 ResidentBytes()
{
#ifdef _WIN32
    PROCESS_MEMORY_COUNTERS counters {};
    counters.cb = sizeof(counters);
    return K32GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof(counters)) ? qint64(counters.WorkingSetSize)
                                                                                     : -1;
#else
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    const QString text = QString::fromLatin1(status.readAll());
    const QRegularExpressionMatch match = QRegularExpression(QStringLiteral("VmRSS:\\s+(\\d+) kB")).match(text);
    // The kernel's kB is 1024 bytes: 2048 kB gives 2097152.
    return match.hasMatch() ? match.captured(1).toLongLong() * 1024 : -1;
#endif
}

QString SndfileOpenError(const QString& path)
{
    // libsndfile wants the format field zero when it opens a file for reading.
    SF_INFO info {};
    SNDFILE* file = OpenSoundFile(path, SFM_READ, &info);
    if (file) {
        sf_close(file);
        return {};
    }
    // (On Windows it ends in a line break, which the program's texts leave out.)
    return QString::fromLocal8Bit(sf_strerror(nullptr)).trimmed();
}

} // namespace testing

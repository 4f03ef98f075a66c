// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors

#include "workbook/content/sound_file.h"

#include "workbook/content/file_output.h"
#include "workbook/content/workbook_limits.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>
#include <sndfile.h>
#include <stdexcept>

namespace workbook::content {

namespace {

// Frames read from a file at a time.
constexpr sf_count_t ChunkFrames = 4096;

// What is wrong, and the file's name after it.
Sound Refused(const QString& problem, const QString& path)
{
    return { {}, 0, problem + QStringLiteral(": ") + QDir::toNativeSeparators(path) };
}

// A WAV made in memory: libsndfile writes it through these calls, seeking back to finish its
// header, and the bytes go to WriteWhole whole.
struct MemoryFile
{
    QByteArray Bytes;
    sf_count_t Position = 0;

    static MemoryFile& Of(void* data) { return *static_cast<MemoryFile*>(data); }
    static sf_count_t Length(void* data) { return Of(data).Bytes.size(); }
    static sf_count_t Tell(void* data) { return Of(data).Position; }
    static sf_count_t Seek(sf_count_t offset, int whence, void* data)
    {
        MemoryFile& file = Of(data);
        const sf_count_t base = whence == SEEK_CUR ? file.Position : whence == SEEK_END ? file.Bytes.size() : 0;
        if (base + offset < 0)
            return -1;
        file.Position = base + offset;
        return file.Position;
    }
    static sf_count_t Read(void* target, sf_count_t count, void* data)
    {
        MemoryFile& file = Of(data);
        const sf_count_t available = std::clamp<sf_count_t>(file.Bytes.size() - file.Position, 0, count);
        std::memcpy(target, file.Bytes.constData() + file.Position, std::size_t(available));
        file.Position += available;
        return available;
    }
    static sf_count_t Write(const void* source, sf_count_t count, void* data)
    {
        MemoryFile& file = Of(data);
        if (file.Position + count > file.Bytes.size())
            file.Bytes.resize(qsizetype(file.Position + count));
        std::memcpy(file.Bytes.data() + file.Position, source, std::size_t(count));
        file.Position += count;
        return count;
    }
};

} // namespace

Sound ReadSound(const QString& path)
{
    const QString notSound = QStringLiteral("Это не звуковой файл (нужен WAV)");
    const QFileInfo info(path);
    if (!info.exists())
        return Refused(QStringLiteral("Нет звукового файла"), path);
    // A folder, a device or a FIFO is no sound file, and opening a FIFO would wait for a writer.
    if (!info.isFile())
        return Refused(notSound, path);
    if (info.size() == 0)
        return Refused(QStringLiteral("Звуковой файл пуст"), path);
    QFile handle(path);
    if (!handle.open(QIODevice::ReadOnly))
        return Refused(QStringLiteral("Нет права читать звуковой файл"), path);

    SF_INFO format {};
    SNDFILE* file = sf_open_fd(handle.handle(), SFM_READ, &format, SF_FALSE);
    if (!file)
        return Refused(notSound, path);
    const auto closing = qScopeGuard([file] { sf_close(file); });
    if (format.samplerate <= 0 || format.channels <= 0)
        return Refused(notSound, path);
    if (format.samplerate > MaxListenRate) {
        return Refused(
            QStringLiteral("Частота дискретизации звукового файла выше %1 кГц").arg(MaxListenRate / 1000), path);
    }
    const QString tooLong = QStringLiteral("Звуковой файл длиннее %1 минут").arg(MaxListenSeconds / 60);
    const sf_count_t limit = sf_count_t(MaxListenSeconds) * format.samplerate;
    if (format.frames > limit)
        return Refused(tooLong, path);

    // A stream that does not state its length reports the most frames there can be: the limit is
    // kept while reading too.
    Sound sound;
    sound.Rate = format.samplerate;
    sound.Samples.reserve(std::size_t(std::clamp<sf_count_t>(format.frames, 0, limit)));
    const int channels = format.channels;
    std::vector<float> chunk(std::size_t(ChunkFrames) * std::size_t(channels));
    bool heard = false;
    for (;;) {
        const sf_count_t got = sf_readf_float(file, chunk.data(), ChunkFrames);
        if (got <= 0)
            break;
        if (sf_count_t(sound.Samples.size()) + got > limit)
            return Refused(tooLong, path);
        for (sf_count_t frame = 0; frame < got; ++frame) {
            double sum = 0.0;
            for (int channel = 0; channel < channels; ++channel)
                sum += chunk[std::size_t(frame * channels + channel)];
            const float mixed = std::isfinite(sum) ? float(sum / channels) : 0.0f;
            heard = heard || mixed != 0.0f;
            sound.Samples.push_back(mixed);
        }
    }
    if (sound.Samples.empty())
        return Refused(QStringLiteral("В звуковом файле нет ни одного отсчета"), path);
    if (!heard)
        return Refused(QStringLiteral("В звуковом файле только тишина"), path);
    return sound;
}

QString WriteSound(const std::vector<float>& samples, int rate, const QString& path)
{
    // 16-bit samples scaled as libsndfile reads them back (full scale at 32768), so that a WAV
    // read back differs from what was written by the rounding alone.
    std::vector<short> shorts(samples.size());
    for (std::size_t i = 0; i < samples.size(); ++i)
        shorts[i] = short(std::clamp(std::lround(double(samples[i]) * 32768.0), -32768L, 32767L));

    MemoryFile memory;
    memory.Bytes.reserve(qsizetype(shorts.size() * sizeof(short)) + 1024);
    SF_VIRTUAL_IO calls { &MemoryFile::Length, &MemoryFile::Seek, &MemoryFile::Read, &MemoryFile::Write,
        &MemoryFile::Tell };
    SF_INFO format {};
    format.samplerate = rate;
    format.channels = 1;
    format.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* file = sf_open_virtual(&calls, SFM_WRITE, &format, &memory);
    if (!file)
        throw std::invalid_argument(sf_strerror(nullptr)); // a rate libsndfile does not take
    const sf_count_t written = sf_write_short(file, shorts.data(), sf_count_t(shorts.size()));
    sf_close(file);
    // Writing to memory falls short only when memory runs out.
    if (written != sf_count_t(shorts.size()))
        throw std::bad_alloc();
    return WriteWhole(memory.Bytes, path);
}

} // namespace workbook::content

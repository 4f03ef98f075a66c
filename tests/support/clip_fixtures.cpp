// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors
#include "support/clip_fixtures.h"

#include <QDir>
#include <QFile>
#include <cmath>
#include <sndfile.h>
#include <vector>

namespace testing {

bool WriteClip(const QString& path, double seconds, int sampleRate)
{
    SF_INFO info {};
    info.samplerate = sampleRate;
    info.channels = 1;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* file = sf_open(QFile::encodeName(path).constData(), SFM_WRITE, &info);
    if (!file)
        return false;
    std::vector<short> samples(static_cast<std::size_t>(seconds * sampleRate));
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<short>(2000 * std::sin(2 * M_PI * 440.0 * static_cast<double>(i) / sampleRate));
    const sf_count_t written = sf_writef_short(file, samples.data(), static_cast<sf_count_t>(samples.size()));
    sf_close(file);
    return written == static_cast<sf_count_t>(samples.size());
}

ClipDirectory::ClipDirectory(const QStringList& clips, double seconds)
    : m_previous(QDir::currentPath())
    , m_seconds(seconds)
{
    for (const QString& clip : clips)
        Add(clip);
    QFile help(m_dir.filePath(QStringLiteral("Data001.txt")));
    if (help.open(QIODevice::WriteOnly))
        help.write("Help\r\n");
    QDir::setCurrent(m_dir.path());
}

ClipDirectory::~ClipDirectory()
{
    QDir::setCurrent(m_previous);
}

bool ClipDirectory::Add(const QString& name) const
{
    return WriteClip(m_dir.filePath(name), m_seconds);
}

bool ClipDirectory::Remove(const QString& name) const
{
    return QFile::remove(m_dir.filePath(name));
}

QStringList ClipDirectory::AllClips()
{
    QStringList clips;
    for (int number = 2; number <= 13; ++number)
        clips << QStringLiteral("%1.WAV").arg(number, 2, 10, QLatin1Char('0'));
    return clips;
}

} // namespace testing

// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors
#include "support/clip_fixtures.h"

#include "support/sound_fixtures.h"

#include <QDir>
#include <QFile>
#include <cmath>
#include <sndfile.h>

namespace testing {

// Gives a test a working directory filled with generated clips, so that file names without a path
// find them. The frame count is the length times the rate, cut to a whole number: 0.5 s at 22050
// Hz gives 11025 frames. The directory object writes its files first and then makes itself
// current, and it puts the previous directory back when it ends.
bool WriteClip(const QString& path, double seconds, int sampleRate)
{
    // A quiet 440 Hz tone, 16-bit mono as the lab's clips are.
    return WriteWav(path, SF_FORMAT_WAV | SF_FORMAT_PCM_16, sampleRate, 1, qint64(seconds * sampleRate),
        [sampleRate](
            qint64 frame, int) { return 2000.0 / 32767 * std::sin(2 * M_PI * 440.0 * double(frame) / sampleRate); });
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
    // Runs before the members are destroyed, so the process has left the temporary directory by
    // the time QTemporaryDir deletes it.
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

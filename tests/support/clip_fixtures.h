// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors
#pragma once

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace testing {

// Writes a short 16-bit mono WAV clip (a quiet tone) of the given length.
bool WriteClip(const QString& path, double seconds = 0.5, int sampleRate = 22050);

// A temporary laboratory directory holding clips and a short help text "Data001.txt"; the
// process works in it while the object lives.
class ClipDirectory
{
public:
    explicit ClipDirectory(const QStringList& clips = AllClips(), double seconds = 0.5);
    ~ClipDirectory();
    ClipDirectory(const ClipDirectory&) = delete;
    ClipDirectory& operator=(const ClipDirectory&) = delete;

    QString Path() const { return m_dir.path(); }
    // Writes a clip of the directory's length.
    bool Add(const QString& name) const;
    bool Remove(const QString& name) const;

    // "02.WAV" to "13.WAV".
    static QStringList AllClips();

private:
    QTemporaryDir m_dir;
    QString m_previous;
    double m_seconds;
};

} // namespace testing

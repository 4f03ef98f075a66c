// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors

// Feeds arbitrary bytes to the help text decoding, and as a file to the help text loading,
// checking the lines against the line breaks counted in the bytes themselves.

#include "fuzz_check.h"
#include "lab/text_encoding.h"
#include "reference/help_text/help_text.h"

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>

namespace {

// The scratch directory of the temporary file, under TMPDIR.
const QTemporaryDir& ScratchDir()
{
    static const QTemporaryDir dir;
    FUZZ_CHECK(dir.isValid());
    return dir;
}

void CheckLines(const QByteArray& bytes, const QStringList& lines)
{
    // Breaks: CR LF, lone CR, lone LF. A break at the very end opens no line.
    qsizetype breaks = 0;
    QByteArray withoutBreaks;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const char byte = bytes.at(i);
        if (byte == '\r' || byte == '\n') {
            if (!(byte == '\n' && i > 0 && bytes.at(i - 1) == '\r'))
                ++breaks;
        } else {
            withoutBreaks.append(byte);
        }
    }
    const bool endsWithBreak = bytes.endsWith('\r') || bytes.endsWith('\n');
    const qsizetype expected = bytes.isEmpty() ? 0 : breaks + (endsWithBreak ? 0 : 1);
    FUZZ_CHECK(lines.size() == expected);

    QString joined;
    for (const QString& line : lines) {
        FUZZ_CHECK(!line.contains(u'\r') && !line.contains(u'\n'));
        joined += line;
    }
    // Windows-1251 is one byte a character, so the lines decoded apart join to the text decoded whole.
    FUZZ_CHECK(joined == lab::DecodeWindows1251(withoutBreaks));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const QStringList lines = reference::help_text::DecodeLines(bytes);
    CheckLines(bytes, lines);

    const QString path = ScratchDir().filePath(QStringLiteral("Data001.txt"));
    {
        // A new file each time: truncating one makes ext4 write it out on close, which is slow.
        QFile::remove(path);
        QFile file(path);
        FUZZ_CHECK(file.open(QIODevice::WriteOnly | QIODevice::NewOnly));
        FUZZ_CHECK(file.write(bytes) == bytes.size());
    }
    const reference::help_text::LoadResult loaded = reference::help_text::Load(path);
    FUZZ_CHECK(loaded.Status == reference::help_text::LoadStatus::Loaded);
    FUZZ_CHECK(loaded.Lines == lines);

    // A capacity of exactly the file's size still loads it; one byte less refuses it.
    const reference::help_text::LoadResult exact = reference::help_text::Load(path, bytes.size());
    FUZZ_CHECK(exact.Status == reference::help_text::LoadStatus::Loaded && exact.Lines == lines);
    if (!bytes.isEmpty()) {
        const reference::help_text::LoadResult refused = reference::help_text::Load(path, bytes.size() - 1);
        FUZZ_CHECK(refused.Status == reference::help_text::LoadStatus::TooLarge && refused.Lines.isEmpty());
    }
    return 0;
}

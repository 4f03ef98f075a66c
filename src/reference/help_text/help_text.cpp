// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors
#include "reference/help_text/help_text.h"

#include "lab/file_reading.h"
#include "lab/text_encoding.h"

namespace reference::help_text {

QStringList DecodeLines(const QByteArray& bytes)
{
    QString text = lab::DecodeWindows1251(bytes);
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    if (text.isEmpty())
        return {};
    // A line break at the very end closes the last line; it opens no new one.
    if (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    return text.split(QLatin1Char('\n'));
}

LoadResult Load(const QString& fileName, qint64 capacity)
{
    LoadResult result;
    // Non-blocking, so that a FIFO put in the file's place cannot hold the window; the type
    // is then checked on what was actually opened.
    lab::ReadingFile file(fileName);
    bool regular = false;
    qint64 size = 0;
    if (file.Descriptor() < 0 || !file.Inspect(regular, size) || !regular)
        return result;
    if (size > capacity) {
        result.Status = LoadStatus::TooLarge;
        return result;
    }
    QByteArray bytes;
    bytes.reserve(static_cast<qsizetype>(size));
    char chunk[65536];
    for (;;) {
        const qint64 got = file.Read(chunk, sizeof chunk);
        if (got < 0)
            return result;
        if (got == 0)
            break;
        bytes.append(chunk, static_cast<qsizetype>(got));
        // A file that grows while it is read is refused once it passes the capacity.
        if (bytes.size() > capacity) {
            result.Status = LoadStatus::TooLarge;
            return result;
        }
    }
    result.Status = LoadStatus::Loaded;
    result.Lines = DecodeLines(bytes);
    return result;
}

} // namespace reference::help_text

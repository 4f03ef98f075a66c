// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors
#pragma once

#include <QString>
#include <QStringList>

// Reading the help text file: a Windows-1251 text whose lines end with CR LF, a lone CR or a
// lone LF.
namespace reference::help_text {

// The most bytes the help memo takes; a longer file is refused as too large for it.
constexpr qint64 MemoCapacity = 1024 * 1024;

enum class LoadStatus { Loaded, CannotOpen, TooLarge };

struct LoadResult
{
    LoadStatus Status = LoadStatus::CannotOpen;
    QStringList Lines;
};

// Reads the whole file. Only a regular file is read (a directory, a FIFO, a device, or a link
// to one cannot be opened), never more than `capacity` + 1 bytes, and never blocking.
LoadResult Load(const QString& fileName, qint64 capacity = MemoCapacity);

// Decodes Windows-1251 bytes and splits them into lines at CR LF, lone CR and lone LF.
QStringList DecodeLines(const QByteArray& bytes);

} // namespace reference::help_text

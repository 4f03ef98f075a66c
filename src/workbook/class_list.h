// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// A group's class list: a text file with one student a line, as a teacher types it or saves it
// from a spreadsheet, in UTF-8 (with or without a byte-order mark) or in Windows-1251.

namespace workbook {

struct ClassList
{
    // The names in the file's order, each trimmed and with runs of spaces made one.
    QStringList Names;
    // Why the file cannot serve as a list; empty when it can.
    QString Problem;
};

// Bytes that are valid UTF-8 are read as UTF-8, any others as Windows-1251. Lines end with
// CR LF, CR or LF; blank lines are skipped. A list must hold 1 to MaxVariantCount names of at most
// MaxNameLength characters.
ClassList ParseClassList(const QByteArray& bytes);

// Reads and parses the file; a missing, unreadable or larger file than MaxClassListBytes is a
// problem with a message too.
ClassList ReadClassList(const QString& path);

} // namespace workbook

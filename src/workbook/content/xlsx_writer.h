// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// A table as an Excel workbook (.xlsx) of one sheet, which Excel and LibreOffice Calc open as it
// is: no import dialog, no column split on the locale's separator, no leading zeros lost.

namespace workbook::content {

struct SheetCell
{
    QString Text;
    // Written as a number, which a spreadsheet sums and sorts; else as text, kept letter for letter.
    bool Number = false;
};

struct Sheet
{
    // The sheet's tab: at most 31 characters, none of []:*?/\.
    QString Name;
    QStringList Header;
    QList<QList<SheetCell>> Rows;
};

// Writes the sheet through libxlsxwriter, the header row bold and frozen above the rest, each
// column wide enough for its longest text; as WriteWhole does, so that a failed write leaves
// nothing under path. Returns an empty string when the file is written, else the message to show.
QString WriteXlsx(const Sheet& sheet, const QString& path);

} // namespace workbook::content

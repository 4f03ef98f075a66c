// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// A group's class list as teachers keep it: a text file with one student a line, typed in
// Notepad or saved from a spreadsheet, or a spreadsheet's table saved as CSV.

namespace workbook::content {

struct ClassList
{
    // The names in the file's order, each trimmed and with runs of spaces made one.
    QStringList Names;
    // The line of the file each name stands on, counted from 1.
    QList<int> Lines;
    // Why the file cannot serve as a list; empty when it can.
    QString Problem;
    // What the teacher should check in a list that serves: the names that repeat, each with its
    // lines. Empty when there is nothing to tell.
    QString Warning;
};

// The text: UTF-8 (with or without a byte-order mark), UTF-16 with its byte-order mark, little- or
// big-endian (Notepad's "Юникод"), or else Windows-1251. A file that is not text is refused with
// what to save it as: a workbook (.xlsx, .ods, .xls), a PDF or a picture by its first bytes, and
// anything whose text would hold control characters (NUL bytes outside UTF-16 among them), a web
// page or RTF. Lines end with CR LF, CR or LF; blank lines are skipped.
//
// Columns: a spreadsheet saves every row of a table with the same number of separators, so
// - a ";" anywhere outside double quotes makes the file a table with ";" between columns (no name
//   holds one);
// - tabs separate columns when every line has the same number of them, else they are spaces;
// - commas separate columns when every line has the same number of them and the table shows it is
//   one (no space after or before a comma, as a spreadsheet writes; or a header row; or a column
//   of numbers); else a comma belongs to the name ("O'Neil, Mary").
// A cell in double quotes is read as CSV writes it ("" is one quote), in a list of one column too.
// In a table, a row with a cell titled as names ("ФИО", "Фамилия", "Имя", "Отчество", "Студент",
// "Name"...) is the header: the rows above it are dropped and the titled columns make the name,
// joined with spaces. Without such a header, a column is not the name when it holds only numbers
// (then a first row with text in it is a header), any digit (a group "ИКС-21", a date, a mark),
// or one and the same text in every row (a group); what stays is the name. Several such columns
// are the parts of one name ("Иванов;Иван;Иванович") when every cell is a single word, less any
// that is empty in most rows (a remark); otherwise the list is refused, naming the columns to
// choose from by their letters. No row is ever taken whole as a name. In a list of one column a
// first line titled as names is dropped too.
//
// A list must hold 1 to MaxVariantCount names of at most MaxNameLength characters. A name that
// repeats (letter case aside) is kept, with a warning.
ClassList ParseClassList(const QByteArray& bytes);

// The students as their cards and the key name them: the names, a name that repeats (letter case
// aside) with its line in the file, "Иванов Иван (строка 4)", so that the students are told apart.
QStringList StudentNames(const ClassList& list);

// Reads and parses the file; a missing, unreadable or larger file than MaxClassListBytes is a
// problem with a message too (a large workbook or picture is told as what it is).
ClassList ReadClassList(const QString& path);

} // namespace workbook::content

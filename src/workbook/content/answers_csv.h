// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors
#pragma once

#include "workbook/content/variant_set.h"
#include "workbook/content/xlsx_writer.h"

#include <QByteArray>
#include <QString>

// The answers as a gradebook file: a spreadsheet or a script reads them, as CSV or as a workbook.

namespace workbook::content {

// The header and one row per variant; the combinations and the polarity are text, the rest numbers.
Sheet AnswersSheet(const VariantSet& set);

// UTF-8, comma-separated, a header row and one row per variant.
QByteArray AnswersCsv(const VariantSet& set);

// Whether path names a workbook (.xlsx, in any letter case) rather than CSV.
bool IsWorkbookPath(const QString& path);

// Writes the answers as a workbook when path ends in .xlsx, else as CSV. Returns an empty string
// when the file is written, else the message to show.
QString WriteAnswers(const VariantSet& set, const QString& path);

} // namespace workbook::content

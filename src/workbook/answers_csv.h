// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors
#pragma once

#include "workbook/variant_set.h"

#include <QByteArray>
#include <QString>

// The answers as a gradebook file: a spreadsheet or a script reads them.

namespace workbook {

// UTF-8, comma-separated, a header row and one row per variant.
QByteArray AnswersCsv(const VariantSet& set);

// Returns an empty string when the file is written, else the message to show.
QString WriteAnswersCsv(const VariantSet& set, const QString& path);

} // namespace workbook

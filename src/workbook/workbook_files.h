// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors
#pragma once

#include "workbook/variant_set.h"

#include <QByteArray>
#include <QString>

// The files a teacher takes away: the set as PDF and the answers as CSV. Each is written to a
// temporary file beside the asked name and renamed only when complete, so a failed write leaves
// nothing under that name.

namespace workbook {

// The answers for a spreadsheet: UTF-8, comma-separated, a header row and one row per variant.
QByteArray AnswersCsv(const VariantSet& set);

// Each returns an empty string when the file is written, else the message to show.
QString WriteVariantPdf(const VariantSet& set, const QString& path);
QString WriteAnswersCsv(const VariantSet& set, const QString& path);

} // namespace workbook

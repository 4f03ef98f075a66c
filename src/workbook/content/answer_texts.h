// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors
#pragma once

#include "workbook/content/variant_answers.h"

#include <QString>
#include <QStringList>

// The texts the command line, the gradebook file and the Moodle file spell the answers with (ASCII
// "-" for a minus, so that scripts and spreadsheets read the numbers; the printed pages set their
// own typography).

namespace workbook::content {

// "положительная" or "отрицательная".
QString PolarityWord(decoding::model::Polarity polarity);
// "+" or "-".
QString PolaritySign(decoding::model::Polarity polarity);
// "32, 16, 8, 4".
QString AdditionalReferencesList(const DecodingAnswers& answers);

// The lines of "decode": combination, polarity, segment, main and additional references, the value.
QStringList DecodeReport(const QString& combination);
// The lines of "encode": the sample, its combination, the quantization level and error.
QStringList EncodeReport(int value);

} // namespace workbook::content

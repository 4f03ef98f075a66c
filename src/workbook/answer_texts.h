// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors
#pragma once

#include "decoding/combination_model.h"

#include <QString>
#include <QStringList>

// The answers to both tasks as the command line, the answer key and the gradebook file spell them.

namespace workbook {

// "положительная" or "отрицательная".
QString PolarityWord(decoding::Polarity polarity);
// "+" or "-".
QString PolaritySign(decoding::Polarity polarity);
// The walkthrough's step-4 formula without the padding of the main reference: "64 + 32⋅0 + … = 76".
QString ValueFormula(const decoding::DecodedCombination& decoded);
// "32, 16, 8, 4".
QString AdditionalReferencesList(const decoding::DecodedCombination& decoded);

// The lines of "decode": combination, polarity, segment, main and additional references, the value.
QStringList DecodeReport(const QString& combination);
// The lines of "encode": the sample, its combination, the quantization level and error.
QStringList EncodeReport(int value);

} // namespace workbook

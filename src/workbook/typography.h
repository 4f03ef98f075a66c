// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors
#pragma once

#include <QChar>
#include <QString>

// The typography of Russian print on the pages: the minus sign and the dashes, the decimal comma
// and the multiplication dot. Only the printed pages use it: the CSV, the Moodle file and the
// command's output keep the ASCII "-" and the decimal point, so that scripts and spreadsheets
// read the numbers.

namespace workbook {

constexpr QChar MinusSign(0x2212);
// Between the ends of a range: "5–8".
constexpr QChar EnDash(0x2013);
// Between the parts of a sentence: "уровень — нижняя граница".
constexpr QChar EmDash(0x2014);
constexpr QChar MultiplicationDot(0x00B7);
// The unit of samples, references and levels, as the course's textbooks write it: the smallest
// quantization step, that of segments 0 and 1.
constexpr QChar UnitSymbol(0x0394);

// A whole number with the minus sign: "−690".
QString PrintedNumber(int value);
// A number with one decimal and a decimal comma: "18,8", "−2,5".
QString PrintedDecimal(double value);
// A range of whole numbers: "5–8".
QString PrintedRange(int from, int to);
// The step-4 formula as printed: the middle dot for the product.
QString PrintedFormula(const QString& formula);

} // namespace workbook

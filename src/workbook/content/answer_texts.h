// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors
#pragma once

#include "decoding/model/combination_model.h"

#include <QString>
#include <QStringList>

// The answers to both tasks, and the texts the command line, the gradebook file and the Moodle
// file spell them with (ASCII "-" for a minus, so that scripts and spreadsheets read the numbers;
// the printed pages set their own typography).

namespace workbook::content {

// The drawing task's scale on paper: the main reference's bar is this many millimetres tall.
constexpr double MainReferenceBarMm = 20.0;

// The bars of step 4 as a student draws them on the card, in millimetres: the main reference's
// bar and, on top of it, the bar of what the additional references add. Segment 0 has no main
// reference: its one bar stands for the value against 16.
struct StepFourBars
{
    // 0 in segment 0.
    double MainMm;
    double AdditionMm;
};

StepFourBars BarsOnPaper(const decoding::model::DecodedCombination& decoded);

// The quantization level with the sample's sign: the lower edge of the step that holds the
// sample's magnitude, negative for a negative sample.
int SignedLevel(int sample);

// "положительная" or "отрицательная".
QString PolarityWord(decoding::model::Polarity polarity);
// "+" or "-".
QString PolaritySign(decoding::model::Polarity polarity);
// The walkthrough's step-4 formula without the padding of the main reference: "64 + 32⋅0 + … = 76".
QString ValueFormula(const decoding::model::DecodedCombination& decoded);
// "32, 16, 8, 4".
QString AdditionalReferencesList(const decoding::model::DecodedCombination& decoded);

// The lines of "decode": combination, polarity, segment, main and additional references, the value.
QStringList DecodeReport(const QString& combination);
// The lines of "encode": the sample, its combination, the quantization level and error.
QStringList EncodeReport(int value);

} // namespace workbook::content

// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors
#pragma once

#include "decoding/model/combination_model.h"
#include "workbook/content/variant_set.h"

#include <QString>
#include <array>

// The answers to a variant's two tasks, worked out once: the answer key, the gradebook file, the
// Moodle question and the commands decode and encode all show these values, each in the
// typography of its medium.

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

// Task 1: a combination decoded.
struct DecodingAnswers
{
    decoding::model::Polarity Polarity;
    int Segment;
    // Symbols 2 to 4: "011".
    QString SegmentCode;
    int MainReference;
    // All four of the segment, w1 to w4, switched on or not.
    std::array<int, 4> AdditionalReferences;
    // Symbols 5 to 8: 1 where the additional reference is switched on, else 0.
    std::array<int, 4> SwitchedOn;
    int Value;
    // The walkthrough's step-4 formula without the padding of the main reference, with U+22C5 for
    // the product: "64 + 32⋅0 + 16⋅0 + 8⋅1 + 4⋅1 = 76".
    QString ValueFormula;
    StepFourBars Bars;
};

// Task 2: a sample encoded.
struct EncodingAnswers
{
    QString Combination;
    // The quantization level with the sample's sign: the lower edge of the step that holds the
    // sample's magnitude, negative for a negative sample.
    int Level;
    // The magnitude less the level's: at least 0 and less than the step.
    int Error;
    // The segment of that step, and its width.
    int StepSegment;
    int StepWidth;
};

struct VariantAnswers
{
    DecodingAnswers Decoding;
    EncodingAnswers Encoding;
};

// combination: one ValidateCombination accepts; throws std::invalid_argument for any other text.
DecodingAnswers DecodingAnswersFor(const QString& combination);
// sample: from -LargestSampleMagnitude to LargestSampleMagnitude; throws std::out_of_range else.
EncodingAnswers EncodingAnswersFor(int sample);
VariantAnswers AnswersFor(const Variant& variant);

} // namespace workbook::content

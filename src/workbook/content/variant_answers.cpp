// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors

#include "workbook/content/variant_answers.h"

using namespace decoding::model;

namespace workbook::content {

namespace {

StepFourBars BarsOnPaper(const DecodedCombination& decoded)
{
    // As the walkthrough draws them, only in millimetres and not cut to whole pixels.
    const BarFractions bars = ValueBars(decoded);
    return { MainReferenceBarMm * bars.MainReference, MainReferenceBarMm * bars.Additions };
}

} // namespace

DecodingAnswers DecodingAnswersFor(const QString& combination)
{
    const DecodedCombination decoded = DecodeCombination(combination);
    return { decoded.Polarity, decoded.Row.SegmentNumberText.toInt(), decoded.SegmentCode, decoded.Row.MainReference,
        decoded.Row.AdditionalReferences, decoded.Bits, decoded.SampleValue, FormatValueFormula(decoded).trimmed(),
        BarsOnPaper(decoded) };
}

EncodingAnswers EncodingAnswersFor(int sample)
{
    const EncodedSample encoded = EncodeSample(sample);
    // The table lists the segments by their codes, "000" to "111", symbols 2 to 4 of the combination.
    const SegmentRow& step = SegmentTable()[encoded.Combination.mid(1, 3).toUInt(nullptr, 2)];
    return { encoded.Combination, sample < 0 ? -encoded.Level : encoded.Level, encoded.Error,
        step.SegmentNumberText.toInt(), step.AdditionalReferences[3] };
}

VariantAnswers AnswersFor(const Variant& variant)
{
    return { DecodingAnswersFor(variant.Combination), EncodingAnswersFor(variant.Sample) };
}

} // namespace workbook::content

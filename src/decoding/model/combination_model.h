// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors
#pragma once

#include <QString>
#include <array>

// The teaching model of what the decoder does with one 8-digit PCM code word:
// the check of an entered text, the decoding and the texts the theory screens show. No windows.

namespace decoding::model {

// The outcome of the check of an entered text.
enum class CombinationCheck { Accepted, WrongLength, NotBinary };

// The detail message of a rejection; empty for Accepted.
QString CheckDetailMessage(CombinationCheck check);
// The prompt of a rejection; empty for Accepted.
QString CheckPrompt(CombinationCheck check);

struct CombinationValidation
{
    CombinationCheck check;
    // The trimmed text; the combination itself when check is Accepted.
    QString combination;
};

// Trims leading and trailing characters with code 32 or less, then tests the length (exactly 8)
// and then that every character is '0' or '1'.
CombinationValidation ValidateCombination(const QString& text);

// One segment of the quantization scale.
struct SegmentRow
{
    // The 3-character key: characters 2-4 of a combination.
    QString SegmentCode;
    QString SegmentNumberText;
    int MainReference;
    // 4 characters, filled on the left with spaces.
    QString MainReferenceText;
    int UpperBound;
    // 4 characters, filled on the left with spaces.
    QString UpperBoundText;
    // w1 to w4: the weights of characters 5, 6, 7 and 8.
    std::array<int, 4> AdditionalReferences;
};

// The eight segments, "000" to "111" in this order; fixed data.
const std::array<SegmentRow, 8>& SegmentTable();

// The sign of the sample, from character 1.
enum class Polarity { NegativePolarity, PositivePolarity };

struct DecodedCombination
{
    // Qualified: the member takes the name of its type.
    decoding::model::Polarity Polarity;
    // Characters 2-4.
    QString SegmentCode;
    // The SegmentTable row whose key is SegmentCode.
    SegmentRow Row;
    // b5 to b8: the digit values of characters 5 to 8.
    std::array<int, 4> Bits;
    // The magnitude of the sample, 0 to 1984: main reference + b5*w1 + b6*w2 + b7*w3 + b8*w4.
    int SampleValue;
};

// Decodes a combination accepted by ValidateCombination; throws std::invalid_argument for any other text.
DecodedCombination DecodeCombination(const QString& combination);

// MainReferenceText + " - основной эталонный сигнал."
QString FormatMainReferenceSentence(const DecodedCombination& decoded);
// "w1,  w2,  w3,  w4."
QString FormatAdditionalReferences(const DecodedCombination& decoded);
// "MainReferenceText + w1⋅b5 + w2⋅b6 + w3⋅b7 + w4⋅b8 = SampleValue", with U+22C5 as the dot.
QString FormatValueFormula(const DecodedCombination& decoded);

// The two bars that picture a sample, in parts of the main reference's bar: the main reference's
// bar, and on top of it the bar of what the additional references add, drawn to the scale on
// which the segment (from the main reference to twice it) is as tall as the main reference.
// Segment "000" has no main reference: its one bar is the value in parts of the segment's upper
// bound, 16.
struct BarFractions
{
    // 1, or 0 in segment "000".
    double MainReference;
    // (SampleValue - main reference) / main reference, or SampleValue / 16 in segment "000"; in
    // every segment the value of characters 5 to 8 in sixteenths, 0 to 15/16.
    double Additions;
};
BarFractions ValueBars(const DecodedCombination& decoded);

// The largest magnitude of a sample the encoder takes: the top segment's last step ends at 2048.
constexpr int LargestSampleMagnitude = 2047;

// One sample quantized by the encoder.
struct EncodedSample
{
    // The combination whose decoded value is Level, with the sample's sign.
    QString Combination;
    // The quantization level of the magnitude: the lower end of its step.
    int Level;
    // The magnitude minus Level, at least 0 and less than the segment's step w4.
    int Error;
};

// Quantizes a sample of -LargestSampleMagnitude to LargestSampleMagnitude (zero counts as positive);
// throws std::out_of_range for any other value.
EncodedSample EncodeSample(int value);

} // namespace decoding::model

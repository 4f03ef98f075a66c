// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors

#include "decoding/model/combination_model.h"

#include <QList>
#include <algorithm>
#include <stdexcept>

namespace decoding::model {

namespace {

// Covers the space, tab, line breaks and other control characters. A no-break space has code 160,
// so it is kept and counts towards the length.
bool IsTrimmed(QChar character)
{
    return character.unicode() <= 32;
}

} // namespace

// The switch has no default case, so a compiler that checks enum switches can report an enumerator
// added later without a message.
QString CheckDetailMessage(CombinationCheck check)
{
    switch (check) {
    case CombinationCheck::WrongLength:
        return QStringLiteral(" Кодовая комбинация должна содержать 8 символов !");
    case CombinationCheck::NotBinary:
        return QStringLiteral("Кодовая комбинация должна содержать только 0 и 1 !");
    case CombinationCheck::Accepted:
        break;
    }
    return QString();
}

// Every result other than Accepted shares one prompt, so a new kind of rejection needs a text in
// CheckDetailMessage but no change here.
QString CheckPrompt(CombinationCheck check)
{
    if (check == CombinationCheck::Accepted)
        return QString();
    return QStringLiteral(" Введите комбинацию снова");
}

// Length is tested before content, so "12" is reported as WrongLength and "12345678" as NotBinary.
// Empty or all-blank text trims to nothing and is also WrongLength. The trimmed text is returned
// with rejections too.
CombinationValidation ValidateCombination(const QString& text)
{
    qsizetype first = 0;
    qsizetype end = text.size();
    // The comparison with end comes first and keeps at() in range. For all-blank text, first
    // reaches end and the second loop does not run.
    while (first < end && IsTrimmed(text.at(first)))
        ++first;
    while (end > first && IsTrimmed(text.at(end - 1)))
        --end;
    const QString trimmed = text.mid(first, end - first);

    // The length in characters: a character outside the Basic Multilingual Plane is one, not the
    // two UTF-16 units it takes.
    if (trimmed.toUcs4().size() != 8)
        return { CombinationCheck::WrongLength, trimmed };
    // Eight characters can still take more than eight UTF-16 units, but a surrogate is neither '0'
    // nor '1' and fails here. Accepted text therefore has exactly eight QChars, which the indexing
    // in DecodeCombination relies on.
    const bool binary = std::all_of(trimmed.begin(), trimmed.end(), [](QChar c) { return c == u'0' || c == u'1'; });
    if (!binary)
        return { CombinationCheck::NotBinary, trimmed };
    return { CombinationCheck::Accepted, trimmed };
}

const std::array<SegmentRow, 8>& SegmentTable()
{
    // The numbers of each segment: its main reference, the upper bound the screens show and the
    // four additional references. The texts are made from them.
    struct Numbers
    {
        int MainReference;
        int UpperBound;
        std::array<int, 4> AdditionalReferences;
    };
    // From the second row on, the additional references are 1/2, 1/4, 1/8 and 1/16 of the main
    // one; the first row, with main reference 0, has the same weights as the second. The last
    // upper bound is 1984, the largest value that can be decoded (1024 + 512 + 256 + 128 + 64),
    // not twice the main reference as in the rows before it.
    static constexpr std::array<Numbers, 8> numbers { {
        { 0, 16, { 8, 4, 2, 1 } },
        { 16, 32, { 8, 4, 2, 1 } },
        { 32, 64, { 16, 8, 4, 2 } },
        { 64, 128, { 32, 16, 8, 4 } },
        { 128, 256, { 64, 32, 16, 8 } },
        { 256, 512, { 128, 64, 32, 16 } },
        { 512, 1024, { 256, 128, 64, 32 } },
        { 1024, 1984, { 512, 256, 128, 64 } },
    } };
    // Built once, on the first call; later calls return the same array, so references to its rows
    // stay valid until the program ends.
    static const std::array<SegmentRow, 8> table = [] {
        const auto text = [](int number) { return QString::number(number).rightJustified(4, u' '); };
        std::array<SegmentRow, 8> rows;
        for (std::size_t segment = 0; segment < rows.size(); ++segment) {
            const Numbers& row = numbers[segment];
            // The key is the row index as three binary digits, so row 5 gets "101".
            // DecodeCombination finds the row by comparing this text with characters 2-4, so the
            // leading zeros matter.
            rows[segment] = { QString::number(int(segment), 2).rightJustified(3, u'0'), QString::number(int(segment)),
                row.MainReference, text(row.MainReference), row.UpperBound, text(row.UpperBound),
                row.AdditionalReferences };
        }
        return rows;
    }();
    return table;
}

// For "11010110" the sign is positive, the segment "101" has main reference 256, and the bits 0110
// add 64 + 32, which gives a SampleValue of 352.
DecodedCombination DecodeCombination(const QString& combination)
{
    const CombinationValidation validation = ValidateCombination(combination);
    // The second test refuses text that is acceptable only after trimming, because a leading blank
    // would shift all the positions read below.
    if (validation.check != CombinationCheck::Accepted || validation.combination != combination)
        throw std::invalid_argument("DecodeCombination: the text is not an accepted code combination");

    DecodedCombination decoded;
    decoded.Polarity = combination[0] == u'0' ? Polarity::NegativePolarity : Polarity::PositivePolarity;
    decoded.SegmentCode = combination.mid(1, 3);
    const auto& table = SegmentTable();
    // Every accepted combination matches exactly one row.
    decoded.Row = *std::find_if(
        table.begin(), table.end(), [&](const SegmentRow& row) { return row.SegmentCode == decoded.SegmentCode; });
    decoded.SampleValue = decoded.Row.MainReference;
    for (int i = 0; i < 4; ++i) {
        decoded.Bits[i] = combination[4 + i] == u'1' ? 1 : 0;
        decoded.SampleValue += decoded.Bits[i] * decoded.Row.AdditionalReferences[i];
    }
    return decoded;
}

QString FormatMainReferenceSentence(const DecodedCombination& decoded)
{
    return decoded.Row.MainReferenceText + QStringLiteral(" - основной эталонный сигнал.");
}

QString FormatAdditionalReferences(const DecodedCombination& decoded)
{
    const auto& w = decoded.Row.AdditionalReferences;
    return QStringLiteral("%1,  %2,  %3,  %4.").arg(w[0]).arg(w[1]).arg(w[2]).arg(w[3]);
}

// For "11010110" the result is " 256 + 128⋅0 + 64⋅1 + 32⋅1 + 16⋅0 = 352"; the leading space comes
// from the four-character MainReferenceText.
QString FormatValueFormula(const DecodedCombination& decoded)
{
    QString formula = decoded.Row.MainReferenceText;
    for (int i = 0; i < 4; ++i) {
        formula += QStringLiteral(" + ") + QString::number(decoded.Row.AdditionalReferences[i]) + QChar(0x22C5)
            + QString::number(decoded.Bits[i]);
    }
    return formula + QStringLiteral(" = ") + QString::number(decoded.SampleValue);
}

BarFractions ValueBars(const DecodedCombination& decoded)
{
    const SegmentRow& row = decoded.Row;
    // Segment "000" has main reference 0, so its upper bound (16) is the divisor.
    if (row.MainReference == 0)
        return { 0.0, static_cast<double>(decoded.SampleValue) / row.UpperBound };
    // For the value 352 in segment "101" this is (352 - 256) / 256 = 0.375, or 6/16, matching the
    // bits 0110. The cast comes before the division, which would otherwise drop the fraction.
    return { 1.0, static_cast<double>(decoded.SampleValue - row.MainReference) / row.MainReference };
}

// For -300 the magnitude 300 falls in the segment that starts at 256 with step 16. Two whole steps
// fit into the remaining 44, so the combination is "01010010", the level 288 and the error 12.
EncodedSample EncodeSample(int value)
{
    // Checked before the sign is removed, so negating the smallest int cannot overflow. The limit
    // also keeps steps at 15 or less, (2047 - 1024) / 64 = 15, which fits the four binary digits.
    if (value < -LargestSampleMagnitude || value > LargestSampleMagnitude)
        throw std::out_of_range("EncodeSample: the sample lies outside -2047 to 2047");
    const int magnitude = value < 0 ? -value : value;
    // The first row starts at 0, so the backward search finds a row for every magnitude and its
    // result can be dereferenced.
    const auto& table = SegmentTable();
    // The rows rise with their main references: the last one not above the magnitude is its segment.
    const SegmentRow& row = *std::find_if(table.rbegin(), table.rend(),
        [&](const SegmentRow& candidate) { return candidate.MainReference <= magnitude; });
    const int step = row.AdditionalReferences[3];
    const int steps = (magnitude - row.MainReference) / step;

    EncodedSample sample;
    sample.Combination = (value < 0 ? QStringLiteral("0") : QStringLiteral("1")) + row.SegmentCode
        + QString::number(steps, 2).rightJustified(4, u'0');
    sample.Level = row.MainReference + steps * step;
    sample.Error = magnitude - sample.Level;
    return sample;
}

} // namespace decoding::model

// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors

// Feeds arbitrary entered texts to the combination check, and every text it accepts to the
// decoding, its texts and the bars, checking what the walkthrough relies on.

#include "decoding/model/combination_model.h"
#include "fuzz_check.h"

#include <QString>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <stdexcept>

using namespace decoding::model;

namespace {

bool Trimmed(QChar character)
{
    return character.unicode() <= 32;
}

void CheckDecoding(const QString& combination)
{
    const DecodedCombination decoded = DecodeCombination(combination);
    FUZZ_CHECK((decoded.Polarity == Polarity::PositivePolarity) == (combination[0] == u'1'));
    FUZZ_CHECK(decoded.SegmentCode == combination.mid(1, 3));
    FUZZ_CHECK(decoded.Row.SegmentCode == decoded.SegmentCode);
    FUZZ_CHECK(decoded.Row.SegmentNumberText == QString::number(decoded.SegmentCode.toInt(nullptr, 2)));

    int value = decoded.Row.MainReference;
    for (int i = 0; i < 4; ++i) {
        FUZZ_CHECK(decoded.Bits[i] == (combination[4 + i] == u'1' ? 1 : 0));
        value += decoded.Bits[i] * decoded.Row.AdditionalReferences[i];
    }
    FUZZ_CHECK(decoded.SampleValue == value);
    FUZZ_CHECK(decoded.SampleValue >= 0 && decoded.SampleValue <= 1984);
    FUZZ_CHECK(decoded.SampleValue >= decoded.Row.MainReference && decoded.SampleValue <= decoded.Row.UpperBound);

    const BarFractions bars = ValueBars(decoded);
    FUZZ_CHECK(bars.MainReference == (decoded.Row.MainReference > 0 ? 1.0 : 0.0));
    FUZZ_CHECK(bars.Additions >= 0.0 && bars.Additions < 1.0);

    FUZZ_CHECK(decoded.Row.MainReferenceText.size() == 4);
    FUZZ_CHECK(decoded.Row.MainReferenceText.trimmed() == QString::number(decoded.Row.MainReference));
    FUZZ_CHECK(FormatMainReferenceSentence(decoded).startsWith(decoded.Row.MainReferenceText + u' '));
    FUZZ_CHECK(
        FormatAdditionalReferences(decoded).endsWith(QString::number(decoded.Row.AdditionalReferences[3]) + u'.'));
    const QString formula = FormatValueFormula(decoded);
    FUZZ_CHECK(formula.startsWith(decoded.Row.MainReferenceText));
    FUZZ_CHECK(formula.endsWith(QStringLiteral(" = ") + QString::number(decoded.SampleValue)));
    FUZZ_CHECK(formula.count(QChar(0x22C5)) == 4);
}

void CheckText(const QString& text)
{
    const CombinationValidation validation = ValidateCombination(text);
    const QString& kept = validation.combination;

    // The kept text is the entered one without the characters up to code 32 at either end.
    if (!kept.isEmpty())
        FUZZ_CHECK(!Trimmed(kept.front()) && !Trimmed(kept.back()));
    const qsizetype first = kept.isEmpty() ? text.size() : text.indexOf(kept);
    FUZZ_CHECK(first >= 0 && first + kept.size() <= text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (i < first || i >= first + kept.size())
            FUZZ_CHECK(Trimmed(text.at(i)));
    }

    bool binary = true;
    for (QChar character : kept)
        binary = binary && (character == u'0' || character == u'1');
    // The length in characters: one outside the Basic Multilingual Plane (a surrogate pair) counts
    // once, a lone surrogate too.
    qsizetype characters = 0;
    for (qsizetype i = 0; i < kept.size(); ++i, ++characters) {
        if (kept.at(i).isHighSurrogate() && i + 1 < kept.size() && kept.at(i + 1).isLowSurrogate())
            ++i;
    }
    const CombinationCheck expected = characters != 8 ? CombinationCheck::WrongLength
        : binary                                      ? CombinationCheck::Accepted
                                                      : CombinationCheck::NotBinary;
    FUZZ_CHECK(validation.check == expected);
    const bool accepted = validation.check == CombinationCheck::Accepted;
    FUZZ_CHECK(CheckDetailMessage(validation.check).isEmpty() == accepted);
    FUZZ_CHECK(CheckPrompt(validation.check).isEmpty() == accepted);

    if (accepted)
        CheckDecoding(kept);

    // Decoding takes nothing but an accepted combination as it is, without the trimming.
    if (!accepted || kept != text) {
        bool refused = false;
        try {
            DecodeCombination(text);
        } catch (const std::invalid_argument&) {
            refused = true;
        }
        FUZZ_CHECK(refused);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto* bytes = reinterpret_cast<const char*>(data);
    // As typed (UTF-8), and as raw UTF-16 code units, which reach lone surrogates and every
    // character up to code 32.
    CheckText(QString::fromUtf8(bytes, qsizetype(size)));
    QString units(qsizetype(size / 2), Qt::Uninitialized);
    std::memcpy(units.data(), data, std::size_t(units.size()) * sizeof(QChar));
    CheckText(units);
    return 0;
}

// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors

#include "workbook/content/answer_texts.h"

using namespace decoding::model;

namespace workbook::content {

StepFourBars BarsOnPaper(const DecodedCombination& decoded)
{
    const SegmentRow& row = decoded.Row;
    // As the walkthrough draws them, only in millimetres and not cut to whole pixels.
    if (row.MainReference == 0)
        return { 0.0, MainReferenceBarMm * decoded.SampleValue / row.UpperBound };
    return { MainReferenceBarMm, MainReferenceBarMm * (decoded.SampleValue - row.MainReference) / row.MainReference };
}

int SignedLevel(int sample)
{
    const int level = EncodeSample(sample).Level;
    return sample < 0 ? -level : level;
}

QString PolarityWord(Polarity polarity)
{
    return polarity == Polarity::PositivePolarity ? QStringLiteral("положительная") : QStringLiteral("отрицательная");
}

QString PolaritySign(Polarity polarity)
{
    return polarity == Polarity::PositivePolarity ? QStringLiteral("+") : QStringLiteral("-");
}

QString ValueFormula(const DecodedCombination& decoded)
{
    return FormatValueFormula(decoded).trimmed();
}

QString AdditionalReferencesList(const DecodedCombination& decoded)
{
    const auto& w = decoded.Row.AdditionalReferences;
    return QStringLiteral("%1, %2, %3, %4").arg(w[0]).arg(w[1]).arg(w[2]).arg(w[3]);
}

QStringList DecodeReport(const QString& combination)
{
    const DecodedCombination decoded = DecodeCombination(combination);
    return {
        QStringLiteral("Комбинация: ") + combination,
        QStringLiteral("Полярность: ") + PolarityWord(decoded.Polarity),
        QStringLiteral("Сегмент: %1 (код %2)").arg(decoded.Row.SegmentNumberText, decoded.SegmentCode),
        QStringLiteral("Основной эталон: ") + QString::number(decoded.Row.MainReference),
        QStringLiteral("Дополнительные эталоны: ") + AdditionalReferencesList(decoded),
        QStringLiteral("Величина отсчета: ") + ValueFormula(decoded),
    };
}

QStringList EncodeReport(int value)
{
    const EncodedSample sample = EncodeSample(value);
    return {
        QStringLiteral("Отсчет: ") + QString::number(value),
        QStringLiteral("Комбинация: ") + sample.Combination,
        QStringLiteral("Уровень квантования: ") + QString::number(SignedLevel(value)),
        QStringLiteral("Ошибка квантования: ") + QString::number(sample.Error),
    };
}

} // namespace workbook::content

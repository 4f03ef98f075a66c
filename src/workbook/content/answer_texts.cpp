// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors

#include "workbook/content/answer_texts.h"

using namespace decoding::model;

namespace workbook::content {

QString PolarityWord(Polarity polarity)
{
    // There are two outcomes only: a value other than PositivePolarity reads as negative.
    return polarity == Polarity::PositivePolarity ? QStringLiteral("положительная") : QStringLiteral("отрицательная");
}

QString PolaritySign(Polarity polarity)
{
    return polarity == Polarity::PositivePolarity ? QStringLiteral("+") : QStringLiteral("-");
}

QString AdditionalReferencesList(const DecodingAnswers& answers)
{
    const auto& w = answers.AdditionalReferences;
    // Each arg call fills the lowest marker still left, so the calls must keep the order of the
    // references; exactly the first four are read.
    return QStringLiteral("%1, %2, %3, %4").arg(w[0]).arg(w[1]).arg(w[2]).arg(w[3]);
}

// The answers are worked out once and each line is drawn from them, while the combination is
// echoed as the caller gave it, with no check here.
QStringList DecodeReport(const QString& combination)
{
    const DecodingAnswers answers = DecodingAnswersFor(combination);
    // Number and code go into one arg call, so a percent sign in either could not be taken for a
    // marker.
    return {
        QStringLiteral("Комбинация: ") + combination,
        QStringLiteral("Полярность: ") + PolarityWord(answers.Polarity),
        QStringLiteral("Сегмент: %1 (код %2)").arg(QString::number(answers.Segment), answers.SegmentCode),
        QStringLiteral("Основной эталон: ") + QString::number(answers.MainReference),
        QStringLiteral("Дополнительные эталоны: ") + AdditionalReferencesList(answers),
        QStringLiteral("Величина отсчета: ") + answers.ValueFormula,
    };
}

QStringList EncodeReport(int value)
{
    const EncodingAnswers answers = EncodingAnswersFor(value);
    // QString::number ignores the locale, so digits are never grouped and a minus stays ASCII.
    return {
        QStringLiteral("Отсчет: ") + QString::number(value),
        QStringLiteral("Комбинация: ") + answers.Combination,
        QStringLiteral("Уровень квантования: ") + QString::number(answers.Level),
        QStringLiteral("Ошибка квантования: ") + QString::number(answers.Error),
    };
}

} // namespace workbook::content

// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors

#include "workbook/answers_csv.h"

#include "decoding/combination_model.h"
#include "workbook/answer_texts.h"
#include "workbook/file_output.h"

using namespace decoding;

namespace workbook {

QByteArray AnswersCsv(const VariantSet& set)
{
    QString csv = QStringLiteral("вариант,комбинация,полярность,сегмент,основной эталон,величина,отсчет,"
                                 "комбинация отсчета,уровень,ошибка\r\n");
    for (const Variant& variant : set.Variants) {
        const DecodedCombination decoded = DecodeCombination(variant.Combination);
        const EncodedSample sample = EncodeSample(variant.Sample);
        csv += QStringLiteral("%1,%2,%3,%4,%5,%6,%7,%8,%9,%10\r\n")
                   .arg(variant.Number)
                   .arg(variant.Combination, PolaritySign(decoded.Polarity), decoded.Row.SegmentNumberText)
                   .arg(decoded.Row.MainReference)
                   .arg(decoded.SampleValue)
                   .arg(variant.Sample)
                   .arg(sample.Combination)
                   .arg(sample.Level)
                   .arg(sample.Error);
    }
    return csv.toUtf8();
}

QString WriteAnswersCsv(const VariantSet& set, const QString& path)
{
    return WriteWhole(AnswersCsv(set), path);
}

} // namespace workbook

// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors

#include "workbook/answers_csv.h"

#include "decoding/combination_model.h"
#include "workbook/answer_texts.h"
#include "workbook/file_output.h"

using namespace decoding;

namespace workbook {

namespace {

// A field in double quotes, its quotes doubled, wherever it holds a separator or a quote.
QString CsvField(const QString& text)
{
    // Turns a variant set into CSV text and passes the bytes to WriteWhole for the file. The
    // answers are worked out here, by decoding each variant's combination and encoding its sample.
    // HasStudents is asked once for the whole set, so the header and the rows agree on the student
    // column.
    if (!text.contains(u',') && !text.contains(u'"'))
        return text;
    QString quoted = text;
    // Inner quotes are doubled before the outer ones go on, or those would be doubled too: a,"b"
    // becomes "a,""b""".
    quoted.replace(u'"', QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}

} // namespace

QByteArray AnswersCsv(const VariantSet& set)
{
    const bool students = HasStudents(set);
    QString csv = QStringLiteral("вариант,") + (students ? QStringLiteral("студент,") : QString())
        + QStringLiteral("комбинация,полярность,сегмент,основной эталон,величина,отсчет,комбинация отсчета,уровень,"
                         "ошибка\r\n");
    for (const Variant& variant : set.Variants) {
        const DecodedCombination decoded = DecodeCombination(variant.Combination);
        const EncodedSample sample = EncodeSample(variant.Sample);
        csv += QString::number(variant.Number) + u',';
        if (students)
            csv += CsvField(variant.Student) + u',';
        // The first arg call fills %1 to %3 at once and each later one the lowest number left, so
        // the calls must keep the header's column order. The student's name is appended outside
        // this pattern, where a percent sign in it cannot pass for a placeholder.
        csv += QStringLiteral("%1,%2,%3,%4,%5,%6,%7,%8,%9\r\n")
                   .arg(variant.Combination, PolaritySign(decoded.Polarity), decoded.Row.SegmentNumberText)
                   .arg(decoded.Row.MainReference)
                   .arg(decoded.SampleValue)
                   .arg(variant.Sample)
                   .arg(sample.Combination)
                   .arg(SignedLevel(variant.Sample))
                   .arg(sample.Error);
    }
    return csv.toUtf8();
}

QString WriteAnswersCsv(const VariantSet& set, const QString& path)
{
    return WriteWhole(AnswersCsv(set), path);
}

} // namespace workbook

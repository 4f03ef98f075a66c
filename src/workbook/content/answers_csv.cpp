// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors

#include "workbook/content/answers_csv.h"

#include "workbook/content/answer_texts.h"
#include "workbook/content/file_output.h"

namespace workbook::content {

namespace {

// A field in double quotes, its quotes doubled, wherever it holds a separator or a quote.
QString CsvField(const QString& text)
{
    if (!text.contains(u',') && !text.contains(u'"'))
        return text;
    QString quoted = text;
    // Inner quotes are doubled before the outer pair is added, or the outer pair would be doubled
    // too: a"b,c becomes "a""b,c".
    quoted.replace(u'"', QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}

SheetCell Number(int value)
{
    // The flag tells a number cell from a text one; AnswersCsv ignores it and writes the text
    // alone.
    return { QString::number(value), true };
}

SheetCell Text(const QString& text)
{
    return { text, false };
}

} // namespace

Sheet AnswersSheet(const VariantSet& set)
{
    // Decided once for the whole set, so the header and each row agree on the column even where
    // one variant's name is empty.
    const bool students = HasStudents(set);
    Sheet sheet;
    sheet.Name = QStringLiteral("Ответы");
    sheet.Header << QStringLiteral("вариант");
    if (students)
        sheet.Header << QStringLiteral("студент");
    sheet.Header << QStringLiteral("комбинация") << QStringLiteral("полярность") << QStringLiteral("сегмент")
                 << QStringLiteral("основной эталон") << QStringLiteral("величина") << QStringLiteral("отсчет")
                 << QStringLiteral("комбинация отсчета") << QStringLiteral("уровень") << QStringLiteral("ошибка");
    for (const Variant& variant : set.Variants) {
        const auto [decoding, encoding] = AnswersFor(variant);
        QList<SheetCell> row { Number(variant.Number) };
        if (students)
            row << Text(variant.Student);
        // These nine cells must follow the order of the nine titles above, since nothing else ties
        // a value to its column. Combinations go as text because a number would lose leading
        // zeros.
        row << Text(variant.Combination) << Text(PolaritySign(decoding.Polarity)) << Number(decoding.Segment)
            << Number(decoding.MainReference) << Number(decoding.Value) << Number(variant.Sample)
            << Text(encoding.Combination) << Number(encoding.Level) << Number(encoding.Error);
        sheet.Rows << row;
    }
    return sheet;
}

QByteArray AnswersCsv(const VariantSet& set)
{
    const Sheet sheet = AnswersSheet(set);
    // The titles skip CsvField, which holds while none of them contains a comma or a quote. A set
    // without variants yields this row alone.
    QString csv = sheet.Header.join(u',') + QStringLiteral("\r\n");
    for (const QList<SheetCell>& row : sheet.Rows) {
        QStringList fields;
        for (const SheetCell& cell : row)
            fields << CsvField(cell.Text);
        csv += fields.join(u',') + QStringLiteral("\r\n");
    }
    // toUtf8 puts no byte order mark in front.
    return csv.toUtf8();
}

bool IsWorkbookPath(const QString& path)
{
    // Only the ending counts: "marks.XLSX" is a workbook, "marks.xlsx.csv" is not.
    return path.endsWith(QLatin1String(".xlsx"), Qt::CaseInsensitive);
}

QString WriteAnswers(const VariantSet& set, const QString& path)
{
    // Both formats start from AnswersSheet, so their columns cannot differ; the chosen writer's
    // message is passed on unchanged.
    return IsWorkbookPath(path) ? WriteXlsx(AnswersSheet(set), path) : WriteWhole(AnswersCsv(set), path);
}

} // namespace workbook::content

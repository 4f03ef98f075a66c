// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors

#include "workbook/workbook_files.h"

#include "decoding/combination_model.h"
#include "workbook/answer_texts.h"
#include "workbook/workbook_document.h"

#include <QBuffer>
#include <QDir>
#include <QPdfWriter>
#include <QSaveFile>

using namespace decoding;

namespace workbook {

namespace {

// Turns a variant set into the bytes of a PDF or a CSV text and puts them on disk in one step.
// Both writers build the whole content in memory and hand it to WriteWhole, which owns the disk
// errors. Its empty result means success and passes through the writers unchanged, so a caller
// tests one string whichever file was asked for.
QString WriteWhole(const QByteArray& bytes, const QString& path)
{
    QSaveFile file(path);
    // The order matters: a short write stops the chain before commit, and a QSaveFile destroyed
    // without commit drops its temporary file and leaves an existing file at the path as it was.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        return QStringLiteral("Не удалось записать файл %1: %2")
            .arg(QDir::toNativeSeparators(path), file.errorString());
    }
    return QString();
}

} // namespace

QByteArray AnswersCsv(const VariantSet& set)
{
    QString csv = QStringLiteral("вариант,комбинация,полярность,сегмент,основной эталон,величина,отсчет,"
                                 "комбинация отсчета,уровень,ошибка\r\n");
    for (const Variant& variant : set.Variants) {
        const DecodedCombination decoded = DecodeCombination(variant.Combination);
        const EncodedSample sample = EncodeSample(variant.Sample);
        // The arguments fill the lowest free markers in turn, so their order is the column order
        // of the header: the first call fills %1, the three-text call %2 to %4, the last %10. A
        // new column needs a change in all three places.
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

QString WriteVariantPdf(const VariantSet& set, const QString& path)
{
    // Painted into memory first: the PDF engine does not report a failed write to a file.
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        // The inner block destroys the writer before the buffer is read, so the PDF is finished by
        // then. A failed Paint returns from here, before the path is touched.
        QPdfWriter writer(&buffer);
        writer.setResolution(300);
        writer.setTitle(QStringLiteral("ИКМ-30: варианты заданий"));
        writer.setCreator(QStringLiteral("ikm30-workbook"));
        if (!WorkbookDocument(set).Paint(writer))
            return QStringLiteral("Не удалось построить PDF.");
    }
    return WriteWhole(buffer.data(), path);
}

QString WriteAnswersCsv(const VariantSet& set, const QString& path)
{
    return WriteWhole(AnswersCsv(set), path);
}

} // namespace workbook

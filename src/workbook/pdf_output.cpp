// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors

#include "workbook/pdf_output.h"

#include "workbook/content/file_output.h"

#include <QBuffer>
#include <QPdfWriter>

using namespace workbook::content;

namespace workbook {

QString WriteVariantPdf(const VariantSet& set, const QString& path, PrintParts parts)
{
    // Painted into memory first: the PDF engine does not report a failed write to a file.
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setResolution(300);
        writer.setTitle(QStringLiteral("ИКМ-30: варианты заданий"));
        writer.setCreator(QStringLiteral("ikm30-workbook"));
        if (!WorkbookDocument(set, parts).Paint(writer))
            return QStringLiteral("Не удалось построить PDF.");
    }
    return WriteWhole(buffer.data(), path);
}

} // namespace workbook

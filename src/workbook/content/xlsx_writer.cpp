// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors

#include "workbook/content/xlsx_writer.h"

#include "workbook/content/file_output.h"

#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cerrno>
#include <xlsxwriter.h>

namespace workbook::content {

namespace {

// Column widths count characters of the sheet's default font; bold ones take about a tenth more,
// and a little room on either side keeps the text off the grid lines.
double ColumnWidth(qsizetype longest, qsizetype header)
{
    return std::max(double(longest), 1.1 * double(header)) + 2.0;
}

// The workbook's bytes, or why there are none (a system error number). libxlsxwriter writes only
// to a named file, so it writes into a folder of its own that goes away afterwards.
QByteArray XlsxBytes(const Sheet& sheet, int* error)
{
    QTemporaryDir folder;
    if (!folder.isValid()) {
        *error = errno != 0 ? errno : EIO;
        return QByteArray();
    }
    const QByteArray file = QFile::encodeName(folder.filePath(QStringLiteral("sheet.xlsx")));
    QByteArray temporary = QFile::encodeName(folder.path());
    lxw_workbook_options options {};
    options.tmpdir = temporary.data();
    lxw_workbook* book = workbook_new_opt(file.constData(), &options);
    if (!book) {
        *error = ENOMEM;
        return QByteArray();
    }
    lxw_worksheet* page = workbook_add_worksheet(book, sheet.Name.toUtf8().constData());
    lxw_format* bold = workbook_add_format(book);
    format_set_bold(bold);
    for (qsizetype column = 0; column < sheet.Header.size(); ++column) {
        const auto col = static_cast<lxw_col_t>(column);
        worksheet_write_string(page, 0, col, sheet.Header.at(column).toUtf8().constData(), bold);
        qsizetype longest = 0;
        for (qsizetype row = 0; row < sheet.Rows.size(); ++row) {
            const SheetCell& cell = sheet.Rows.at(row).at(column);
            const auto at = static_cast<lxw_row_t>(row + 1);
            if (cell.Number)
                worksheet_write_number(page, at, col, cell.Text.toDouble(), nullptr);
            else
                worksheet_write_string(page, at, col, cell.Text.toUtf8().constData(), nullptr);
            longest = std::max<qsizetype>(longest, cell.Text.size());
        }
        worksheet_set_column(page, col, col, ColumnWidth(longest, sheet.Header.at(column).size()), nullptr);
    }
    worksheet_freeze_panes(page, 1, 0);
    errno = 0;
    if (workbook_close(book) != LXW_NO_ERROR) {
        *error = errno != 0 ? errno : EIO;
        return QByteArray();
    }
    QFile written(QFile::decodeName(file));
    if (!written.open(QIODevice::ReadOnly)) {
        *error = EIO;
        return QByteArray();
    }
    return written.readAll();
}

} // namespace

QString WriteXlsx(const Sheet& sheet, const QString& path)
{
    int error = 0;
    const QByteArray bytes = XlsxBytes(sheet, &error);
    return bytes.isEmpty() ? WriteFailure(path, error) : WriteWhole(bytes, path);
}

} // namespace workbook::content

// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors

#include "workbook/class_list.h"

#include "lab/text_encoding.h"
#include "workbook/workbook_limits.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace workbook {

namespace {

// Valid UTF-8 decodes without a replacement and encodes back to the same bytes; anything else
// (a Windows-1251 letter is a lone byte of 0xC0 or more) does not.
bool IsValidUtf8(const QByteArray& bytes)
{
    return QString::fromUtf8(bytes.constData(), bytes.size()).toUtf8() == bytes;
}

ClassList Refused(const QString& problem)
{
    return { QStringList(), problem };
}

} // namespace

ClassList ParseClassList(const QByteArray& bytes)
{
    const QByteArray byteOrderMark("\xEF\xBB\xBF");
    const QByteArray body = bytes.startsWith(byteOrderMark) ? bytes.mid(byteOrderMark.size()) : bytes;
    QString text = IsValidUtf8(body) ? QString::fromUtf8(body.constData(), body.size()) : lab::DecodeWindows1251(body);
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(u'\r', u'\n');

    ClassList list;
    const QStringList lines = text.split(u'\n');
    for (int i = 0; i < lines.size(); ++i) {
        const QString name = lines[i].simplified();
        if (name.isEmpty())
            continue;
        if (name.size() > MaxNameLength) {
            return Refused(QStringLiteral("Строка %1 списка группы длиннее %2 символов: в ней должна быть одна фамилия")
                               .arg(i + 1)
                               .arg(MaxNameLength));
        }
        list.Names.append(name);
    }
    if (list.Names.isEmpty())
        return Refused(QStringLiteral("В списке группы нет ни одной фамилии"));
    if (list.Names.size() > MaxVariantCount) {
        return Refused(QStringLiteral("В списке группы %1 строк с фамилиями, а вариантов может быть не больше %2")
                           .arg(list.Names.size())
                           .arg(MaxVariantCount));
    }
    return list;
}

ClassList ReadClassList(const QString& path)
{
    const QString shown = QDir::toNativeSeparators(path);
    const QFileInfo info(path);
    if (!info.exists())
        return Refused(QStringLiteral("Нет файла со списком группы: %1").arg(shown));
    // A folder, a device or a FIFO is no list, and opening a FIFO would wait for a writer.
    if (!info.isFile())
        return Refused(QStringLiteral("Список группы должен быть текстовым файлом: %1").arg(shown));
    const QString tooLarge = QStringLiteral("Файл %1 слишком велик для списка группы (больше %2 КБ)")
                                 .arg(shown)
                                 .arg(MaxClassListBytes / 1024);
    if (info.size() > MaxClassListBytes)
        return Refused(tooLarge);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return Refused(QStringLiteral("Нет права читать файл со списком группы: %1").arg(shown));
    // Read one byte beyond the limit, so that a file that grew since it was looked at is refused too.
    const QByteArray bytes = file.read(MaxClassListBytes + 1);
    if (bytes.size() > MaxClassListBytes)
        return Refused(tooLarge);
    ClassList list = ParseClassList(bytes);
    if (!list.Problem.isEmpty())
        list.Problem += QStringLiteral(" (%1)").arg(shown);
    return list;
}

} // namespace workbook

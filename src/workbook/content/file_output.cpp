// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors

#include "workbook/content/file_output.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <cerrno>
#include <unistd.h>

namespace workbook::content {

QString WriteFailureReason(int error)
{
    switch (error) {
    case ENOENT:
    case ENOTDIR:
        return QStringLiteral("нет такой папки");
    case EACCES:
    case EPERM:
    case EROFS:
        return QStringLiteral("нет права записи в эту папку");
    case EISDIR:
        return QStringLiteral("под этим именем уже есть папка");
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return QStringLiteral("на диске не хватает места");
    case ENAMETOOLONG:
        return QStringLiteral("слишком длинное имя файла");
    default:
        return QStringLiteral("ошибка системы номер %1").arg(error);
    }
}

QString WriteFailure(const QString& path, int error)
{
    return QStringLiteral("Не удалось записать файл %1: %2.")
        .arg(QDir::toNativeSeparators(path), WriteFailureReason(error));
}

QString WriteWhole(const QByteArray& bytes, const QString& path)
{
    // The common causes are found before writing; Qt words the system's errors in English.
    const QFileInfo target(path);
    const QFileInfo folder(target.absolutePath());
    if (!folder.isDir())
        return WriteFailure(path, ENOENT);
    if (target.isDir())
        return WriteFailure(path, EISDIR);
    if (::access(QFile::encodeName(folder.absoluteFilePath()).constData(), W_OK | X_OK) != 0)
        return WriteFailure(path, errno);

    QSaveFile file(path);
    errno = 0;
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        // errno still holds the failed call's error: what QSaveFile does after it (closing and
        // removing its temporary file) succeeds, and glibc leaves errno alone then.
        const int error = errno;
        return WriteFailure(path, error != 0 ? error : EIO);
    }
    return QString();
}

} // namespace workbook::content

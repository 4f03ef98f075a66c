// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors

#include "workbook/content/file_output.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <cerrno>
#ifdef _WIN32
#include <windows.h>
#else
#include <unistd.h>
#endif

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
#ifdef EDQUOT
    case EDQUOT:
#endif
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

namespace {

// The failed call's error as an errno value. On Windows Qt writes through the Windows API, which
// tells its own codes; the common ones are told as their errno kin, so that they are worded alike.
int LastWriteError()
{
#ifdef _WIN32
    switch (GetLastError()) {
    case ERROR_SUCCESS:
        return 0;
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH:
        return ENOENT;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_WRITE_PROTECT:
        return EACCES;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return ENOSPC;
    case ERROR_FILENAME_EXCED_RANGE:
        return ENAMETOOLONG;
    case ERROR_DIRECTORY:
        return EISDIR;
    default:
        return EIO;
    }
#else
    return errno;
#endif
}

} // namespace

QString WriteWhole(const QByteArray& bytes, const QString& path)
{
    // The common causes are found before writing; Qt words the system's errors in English.
    const QFileInfo target(path);
    const QFileInfo folder(target.absolutePath());
    if (!folder.isDir())
        return WriteFailure(path, ENOENT);
    if (target.isDir())
        return WriteFailure(path, EISDIR);
#ifndef _WIN32
    // (Windows' access rights are lists that access() does not read: the write itself tells.)
    if (::access(QFile::encodeName(folder.absoluteFilePath()).constData(), W_OK | X_OK) != 0)
        return WriteFailure(path, errno);
#endif

    QSaveFile file(path);
    errno = 0;
#ifdef _WIN32
    SetLastError(ERROR_SUCCESS);
#endif
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        // The failed call's error is still there: what QSaveFile does after it (closing and
        // removing its temporary file) succeeds, and neither glibc nor Windows clear it then.
        const int error = LastWriteError();
        return WriteFailure(path, error != 0 ? error : EIO);
    }
    return QString();
}

} // namespace workbook::content

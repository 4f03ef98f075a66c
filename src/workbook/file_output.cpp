// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors

#include "workbook/file_output.h"

#include <QDir>
#include <QSaveFile>

namespace workbook {

// Returns an empty string on success, else the message; QSaveFile replaces path only at commit, so
// a failed open, write or commit leaves the old file as it was.
QString WriteWhole(const QByteArray& bytes, const QString& path)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        return QStringLiteral("Не удалось записать файл %1: %2")
            .arg(QDir::toNativeSeparators(path), file.errorString());
    }
    return QString();
}

} // namespace workbook

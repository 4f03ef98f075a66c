// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors
#pragma once

#include <QByteArray>
#include <QString>

namespace workbook::content {

// Writes bytes to a temporary file beside path and renames it to path only when complete, so a
// failed write leaves nothing under that name. Returns an empty string when the file is written,
// else the message to show, in Russian: "Не удалось записать файл ПУТЬ: " and the reason.
QString WriteWhole(const QByteArray& bytes, const QString& path);

// The reason for a failed write with the system's error number (errno), as WriteWhole words it.
QString WriteFailureReason(int error);
// The whole message for a failed write of path, as WriteWhole words it.
QString WriteFailure(const QString& path, int error);

} // namespace workbook::content

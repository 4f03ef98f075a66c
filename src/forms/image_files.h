// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors
#pragma once

#include <QIcon>
#include <QImage>
#include <QString>

namespace forms {

// The program's own glyphs and icons are PNG files in its resources. They are read with the
// format named: Qt's image reader, left to work the format out, loads every image format plugin
// (and Qt SVG with one of them) to ask whether it takes the file, which slows the start.
QImage ReadPng(const QString& path);

// An icon from a PNG file, read as above; a null icon when the file cannot be read.
QIcon PngIcon(const QString& path);

} // namespace forms

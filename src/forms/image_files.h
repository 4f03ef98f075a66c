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

// Each picture the program ships also has a double-density twin, drawn at twice the pixel size
// and named as Qt names such images: ":/glyphs/exit.png" has ":/glyphs/exit@2x.png".
QString DoubleDensityPath(const QString& path);

// Whether a screen of this device pixel ratio is drawn from the double-density twin: from ratio 2
// on. Between 1 and 2 (125 %, 150 % scaling) the plain picture is enlarged as it always was: the
// twin would be reduced by dropping pixels, which loses thin lines and text strokes, and costs
// four times the pixels to decode.
bool UsesDoubleDensity(qreal devicePixelRatio);

// The double-density twin of a PNG picture, marked with device pixel ratio 2; a null image when
// there is none of exactly twice the plain picture's size.
QImage ReadDoubleDensityPng(const QString& path, QSize plainSize);

// An icon from a PNG file, read as above; a null icon when the file cannot be read. Where one of
// the application's screens calls for it, the icon also holds the double-density twin, which it
// gives at that ratio.
QIcon PngIcon(const QString& path);

} // namespace forms

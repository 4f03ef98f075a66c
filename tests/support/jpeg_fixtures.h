// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors
#pragma once

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QMetaType>
#include <QSize>

// JPEG pictures for the tests of the region decoder and the picture control.
namespace testing {

// A gallery-sized picture (959 x 719) as Qt's JPEG writer makes it: red left of x 400, blue right
// of it, green below y 500.
QByteArray GalleryPicture();

// A picture whose colour changes from pixel to pixel, so that a row decoded from the wrong
// context shows.
QImage SpeckledPicture(QSize size);

enum class Sampling { Yuv420, Yuv422, Yuv444, Grey, Progressive420 };

// The picture as libjpeg writes it, with a restart marker after every `restartRows` rows of
// MCUs (none for 0).
QByteArray Encode(const QImage& picture, Sampling sampling, int restartRows);

// The pixel is the colour, within what JPEG compression changes.
bool Near(QRgb pixel, QColor expected);

} // namespace testing

// Rows of test tables take a sampling.
Q_DECLARE_METATYPE(testing::Sampling)

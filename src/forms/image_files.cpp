// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors
#include "forms/image_files.h"

#include <QGuiApplication>
#include <QImageReader>
#include <QPixmap>

namespace forms {

QImage ReadPng(const QString& path)
{
    QImageReader reader(path, "png");
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

QString DoubleDensityPath(const QString& path)
{
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    const qsizetype end = dot > slash ? dot : path.size();
    return path.left(end) + QLatin1String("@2x") + path.mid(end);
}

bool UsesDoubleDensity(qreal devicePixelRatio)
{
    return devicePixelRatio >= 2;
}

QImage ReadDoubleDensityPng(const QString& path, QSize plainSize)
{
    QImage image = ReadPng(DoubleDensityPath(path));
    if (image.size() != plainSize * 2)
        return {};
    image.setDevicePixelRatio(2);
    return image;
}

QIcon PngIcon(const QString& path)
{
    const QImage image = ReadPng(path);
    if (image.isNull())
        return {};
    QIcon icon(QPixmap::fromImage(image));
    // Read only where a screen will show it: below ratio 2 the icon is what it always was.
    if (qGuiApp && UsesDoubleDensity(qGuiApp->devicePixelRatio()))
        if (const QImage dense = ReadDoubleDensityPng(path, image.size()); !dense.isNull())
            icon.addPixmap(QPixmap::fromImage(dense));
    return icon;
}

} // namespace forms

// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors
#include "forms/picture_control.h"

#include "forms/jpeg_region_decoder.h"

#include <QFile>
#include <QImage>
#include <QPainter>

namespace forms {

PictureControl::PictureControl(QWidget* parent) : QWidget(parent) {}

void PictureControl::SetPicture(const QString& path)
{
    m_path = path;
    m_image = QPixmap();
    m_decoded = false;
    update();
}

void PictureControl::Decode()
{
    m_decoded = true;
    ++m_decodeCount;
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly))
        return;
    const QByteArray data = file.readAll();
    const QImage image = LooksLikeJpeg(data) ? DecodeJpegRegion(data, size()) : QImage::fromData(data);
    m_image = QPixmap::fromImage(image);
}

void PictureControl::paintEvent(QPaintEvent*)
{
    if (m_path.isEmpty())
        return;
    if (!m_decoded)
        Decode();
    QPainter painter(this);
    painter.drawPixmap(0, 0, m_image);
}

} // namespace forms

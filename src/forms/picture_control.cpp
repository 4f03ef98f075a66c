// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors
#include "forms/picture_control.h"

#include "imaging/jpeg_region_decoder.h"

#include <QAccessibleWidget>
#include <QFile>
#include <QImage>
#include <QPainter>

namespace forms {

namespace {

// Pictures are graphics, and the windows are frames and dialogs, for assistive technology.
QAccessibleInterface* RoleFactory(const QString& className, QObject* object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    auto* widget = static_cast<QWidget*>(object);
    if (className == QLatin1String("forms::PictureControl") || widget->property(GraphicProperty).toBool())
        return new QAccessibleWidget(widget, QAccessible::Graphic);
    if (className == QLatin1String("forms::FormWindow"))
        return new QAccessibleWidget(
            widget, widget->windowType() == Qt::Dialog ? QAccessible::Dialog : QAccessible::Window);
    return nullptr;
}

} // namespace

void InstallPictureAccessibility()
{
    QAccessible::installFactory(RoleFactory);
}

PictureControl::PictureControl(QWidget* parent)
    : QWidget(parent)
{ }

void PictureControl::SetPicture(const QString& path, const QString& name, const QString& description)
{
    setAccessibleName(name);
    setAccessibleDescription(description);
    m_path = path;
    m_image = QImage();
    m_decoded = false;
    update();
}

void PictureControl::Release()
{
    m_image = QImage();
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
    // A resource that is stored uncompressed, or a file, is read in place.
    const uchar* mapped = file.map(0, file.size());
    const QByteArray data
        = mapped ? QByteArray::fromRawData(reinterpret_cast<const char*>(mapped), file.size()) : file.readAll();
    m_image = imaging::LooksLikeJpeg(data) ? imaging::DecodeJpegRegion(data, size()) : QImage::fromData(data);
}

void PictureControl::paintEvent(QPaintEvent*)
{
    if (m_path.isEmpty())
        return;
    if (!m_decoded)
        Decode();
    QPainter painter(this);
    painter.drawImage(0, 0, m_image);
}

} // namespace forms

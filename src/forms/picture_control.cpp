// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors
#include "forms/picture_control.h"

#include "forms/form_window.h"
#include "forms/image_files.h"
#include "imaging/jpeg_region_decoder.h"

#include <QAccessibleWidget>
#include <QFile>
#include <QImage>
#include <QPainter>

namespace forms {

namespace {

// Pictures are graphics, and the windows are frames and dialogs, for assistive technology. Qt asks
// with each class name from the object's own up; the first answer serves them all.
QAccessibleInterface* RoleFactory(const QString& /*className*/, QObject* object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    auto* widget = static_cast<QWidget*>(object);
    if (qobject_cast<PictureControl*>(widget) || widget->property(GraphicProperty).toBool())
        return new QAccessibleWidget(widget, QAccessible::Graphic);
    if (qobject_cast<FormWindow*>(widget))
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

void PictureControl::Decode(bool doubleDensity)
{
    m_decoded = true;
    m_doubleDensity = doubleDensity;
    ++m_decodeCount;
    if (doubleDensity && DecodeRegion(DoubleDensityPath(m_path), size() * 2)) {
        m_image.setDevicePixelRatio(2);
        return;
    }
    DecodeRegion(m_path, size());
}

bool PictureControl::DecodeRegion(const QString& path, QSize region)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // A resource that is stored uncompressed, or a file, is read in place.
    const uchar* mapped = file.map(0, file.size());
    const QByteArray data
        = mapped ? QByteArray::fromRawData(reinterpret_cast<const char*>(mapped), file.size()) : file.readAll();
    m_image
        = imaging::LooksLikeJpeg(data) ? imaging::DecodeJpegRegion(data, region, m_rowWorker) : QImage::fromData(data);
    return !m_image.isNull();
}

void PictureControl::paintEvent(QPaintEvent*)
{
    if (m_path.isEmpty())
        return;
    // Decoded again when the window moves to a screen of another density.
    const bool doubleDensity = UsesDoubleDensity(devicePixelRatioF());
    if (!m_decoded || doubleDensity != m_doubleDensity)
        Decode(doubleDensity);
    QPainter painter(this);
    painter.drawImage(0, 0, m_image);
}

} // namespace forms

// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors
#include "forms/picture_control.h"

#include "forms/jpeg_region_decoder.h"

#include <QAccessibleWidget>
#include <QFile>
#include <QImage>
#include <QPainter>

namespace forms {

namespace {

// A picture control is a graphic with a name and a description.
class AccessiblePicture : public QAccessibleWidget
{
public:
    explicit AccessiblePicture(QWidget* widget) : QAccessibleWidget(widget, QAccessible::Graphic) {}
};

QAccessibleInterface* PictureFactory(const QString& className, QObject* object)
{
    if (className == QLatin1String("forms::PictureControl") && object && object->isWidgetType())
        return new AccessiblePicture(static_cast<QWidget*>(object));
    return nullptr;
}

} // namespace

void InstallPictureAccessibility()
{
    QAccessible::installFactory(PictureFactory);
}

PictureControl::PictureControl(QWidget* parent) : QWidget(parent) {}

void PictureControl::SetPicture(const QString& path, const QString& name, const QString& description)
{
    setAccessibleName(name);
    setAccessibleDescription(description);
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

// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors
#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QWidget>

namespace imaging {
class RowWorker;
}

namespace forms {

// Lets assistive technology see picture controls, and widgets with this property set true, as
// pictures, and the windows as frames and dialogs (call once at start-up).
inline constexpr char GraphicProperty[] = "labGraphic";
void InstallPictureAccessibility();

// Shows a picture unscaled from its top-left corner, clipped to the control. The picture is
// decoded the first time it is drawn, only as far as the control can show it, and then kept
// until it is released; a picture that is never drawn is never decoded. On a screen of device
// pixel ratio 2 or more the picture's double-density twin, where it has one, is decoded and drawn
// in its place. A control handed a row worker decodes the lower rows of its pictures there;
// without one it decodes them alone.
class PictureControl : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PictureControl)

public:
    explicit PictureControl(QWidget* parent);

    // Takes the picture from a file or resource path; nothing is read or decoded yet. The name
    // and the description of what it shows are what a screen reader says of it.
    void SetPicture(const QString& path, const QString& name = QString(), const QString& description = QString());
    QString Picture() const { return m_path; }

    // The worker that decodes the lower rows of the pictures, or null; its owner keeps it for as
    // long as the control lives.
    void SetRowWorker(imaging::RowWorker* worker) { m_rowWorker = worker; }

    // Lets the decoded picture go, for a control that will not be seen for a while; the picture
    // is decoded again when the control is next drawn.
    void Release();

    bool IsDecoded() const { return m_decoded; }
    // How often a picture has been decoded, and the size that was decoded, in the decoded
    // picture's pixels (twice the control's size for a double-density twin).
    int DecodeCount() const { return m_decodeCount; }
    QSize DecodedSize() const { return m_image.size(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void Decode(bool doubleDensity);
    // Decodes as much of the picture at `path` as a region of this size shows; false when it
    // cannot be read or decoded.
    bool DecodeRegion(const QString& path, QSize region);

    QString m_path;
    imaging::RowWorker* m_rowWorker = nullptr;
    QImage m_image; // drawn as it is: on the raster backing store a pixmap would only be a copy
    bool m_decoded = false;
    bool m_doubleDensity = false; // what the screen asked for when the picture was decoded
    int m_decodeCount = 0;
};

} // namespace forms

// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors
#include "forms/glyph_button.h"

#include "forms/image_files.h"

#include <QImage>
#include <QStyleOptionButton>
#include <QStylePainter>

namespace forms {
namespace {

// Matches ignore the image's own alpha: each pixel is compared with its alpha forced to opaque, so
// the key must come in opaque too, as SplitGlyph passes it. A match becomes 0, fully transparent.
QPixmap KeyedOut(const QImage& image, QRgb key)
{
    // The 32-bit format gives every pixel the QRgb layout that the scan line cast relies on, and
    // an alpha channel to clear.
    QImage keyed = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < keyed.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(keyed.scanLine(y));
        for (int x = 0; x < keyed.width(); ++x)
            if ((line[x] | 0xff000000u) == key)
                line[x] = 0;
    }
    return QPixmap::fromImage(keyed);
}

// Cuts a glyph picture into its normal and disabled images, the key colour made transparent; a
// picture of a single square image serves for both states.
void SplitGlyph(const QImage& glyph, QPixmap& normal, QPixmap& disabled)
{
    // The height sets the size of one image: a 32 x 16 picture gives a side of 16, with the
    // disabled image starting at x = 16. The picture must not be null, since its bottom-left pixel
    // is read for the key of both halves.
    const int side = glyph.height();
    const QRgb key = glyph.pixel(0, side - 1) | 0xff000000u;
    normal = KeyedOut(glyph.copy(0, 0, side, side), key);
    disabled = glyph.width() >= 2 * side ? KeyedOut(glyph.copy(side, 0, side, side), key) : normal;
}

} // namespace

GlyphButton::GlyphButton(QWidget* parent)
    : QPushButton(parent)
{
    setAutoDefault(false);
    setDefault(false);
}

void GlyphButton::SetGlyph(const QString& resourcePath)
{
    m_glyphPath = resourcePath;
    // Forgets the twin of the previous glyph, which ImageAt would otherwise go on drawing.
    m_denseRead = false;
    m_denseNormal = m_denseDisabled = QPixmap();
    const QImage glyph = ReadPng(resourcePath);
    m_glyphSize = glyph.size();
    if (glyph.isNull())
        m_normal = m_disabled = QPixmap();
    else
        SplitGlyph(glyph, m_normal, m_disabled);
    update();
}

const QPixmap& GlyphButton::ImageAt(qreal devicePixelRatio)
{
    if (m_normal.isNull() || !UsesDoubleDensity(devicePixelRatio))
        return CurrentImage();
    if (!m_denseRead) {
        // Set before the read, so a twin that can't be read is tried once per glyph and not at
        // every paint.
        m_denseRead = true;
        if (const QImage glyph = ReadDoubleDensityPng(m_glyphPath, m_glyphSize); !glyph.isNull()) {
            SplitGlyph(glyph, m_denseNormal, m_denseDisabled);
            // With a ratio of 2, a 32-pixel twin covers 16 logical pixels, the place of its plain
            // image.
            m_denseNormal.setDevicePixelRatio(2);
            m_denseDisabled.setDevicePixelRatio(2);
        }
    }
    if (m_denseNormal.isNull())
        return CurrentImage();
    return isEnabled() ? m_denseNormal : m_denseDisabled;
}

void GlyphButton::SetSpacing(int spacing)
{
    m_spacing = spacing;
    update();
}

void GlyphButton::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    option.text.clear();
    option.icon = QIcon();
    painter.drawControl(QStyle::CE_PushButtonBevel, option);

    // The plain image is measured even when the twin is drawn, so the layout stays in logical
    // pixels.
    const QPixmap& glyph = CurrentImage();
    const QString caption = text();
    const QFontMetrics metrics = fontMetrics();
    const int captionWidth = caption.isEmpty() ? 0 : metrics.horizontalAdvance(caption);
    const int glyphWidth = glyph.isNull() ? 0 : glyph.width();
    const int gap = (glyphWidth > 0 && captionWidth > 0) ? m_spacing : 0;
    const int total = glyphWidth + gap + captionWidth;

    QRect area = rect();
    if (isDown() || isChecked())
        area.translate(1, 1);
    // Glyph, gap and caption are centred as one block: in a width of 100, 16 + 4 + 40 starts at x
    // = 20 and the caption at 40.
    int x = area.x() + (area.width() - total) / 2;
    if (!glyph.isNull()) {
        // The twin's ratio makes it cover the same place as the plain image.
        painter.drawPixmap(x, area.y() + (area.height() - glyph.height()) / 2, ImageAt(devicePixelRatioF()));
        x += glyphWidth + gap;
    }
    if (captionWidth > 0) {
        const QRect textRect(x, area.y(), captionWidth, area.height());
        const int flags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine;
        if (isEnabled()) {
            painter.setPen(palette().color(QPalette::ButtonText));
            painter.drawText(textRect, flags, caption);
        } else {
            // The classic etched caption of a disabled button.
            painter.setPen(palette().color(QPalette::Light));
            // The light copy goes first, one pixel down and right, so the dark text lies over it.
            painter.drawText(textRect.translated(1, 1), flags, caption);
            painter.setPen(palette().color(QPalette::Dark));
            painter.drawText(textRect, flags, caption);
        }
    }
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        // Taken from the whole button, not the shifted area, so the focus frame stays still while
        // the button is down.
        focus.rect = rect().adjusted(4, 4, -4, -4);
        painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }
}

} // namespace forms

// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors
#pragma once

#include <QPixmap>
#include <QPushButton>

namespace forms {

// A push button with a two-image glyph left of its caption: the normal image, and the image
// shown while the button is disabled. The colour of the glyph's bottom-left pixel is transparent.
// On a screen of device pixel ratio 2 or more the glyph's double-density twin is drawn in its
// place.
class GlyphButton : public QPushButton
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(GlyphButton)

public:
    explicit GlyphButton(QWidget* parent);

    // Loads a glyph picture holding two square images side by side; its double-density twin is
    // read when the button is first drawn at a ratio that calls for it.
    void SetGlyph(const QString& resourcePath);
    // Pixels between the glyph and the caption.
    void SetSpacing(int spacing);
    int Spacing() const { return m_spacing; }

    // The glyph's plain images; the layout follows them at every ratio.
    const QPixmap& NormalImage() const { return m_normal; }
    const QPixmap& DisabledImage() const { return m_disabled; }
    // The plain image of the button's present state.
    const QPixmap& CurrentImage() const { return isEnabled() ? m_normal : m_disabled; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // The image to draw in the present state on a screen of this device pixel ratio.
    const QPixmap& ImageAt(qreal devicePixelRatio);

    QString m_glyphPath;
    QSize m_glyphSize;
    QPixmap m_normal;
    QPixmap m_disabled;
    bool m_denseRead = false;
    QPixmap m_denseNormal;
    QPixmap m_denseDisabled;
    int m_spacing = 4;
};

} // namespace forms

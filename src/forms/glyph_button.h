// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors
#pragma once

#include <QPixmap>
#include <QPushButton>

namespace forms {

// A push button with a two-image glyph left of its caption: the normal image, and the image
// shown while the button is disabled. The colour of the glyph's bottom-left pixel is transparent.
class GlyphButton : public QPushButton
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(GlyphButton)

public:
    explicit GlyphButton(QWidget* parent);

    // Loads a glyph picture holding two square images side by side.
    void SetGlyph(const QString& resourcePath);
    // Pixels between the glyph and the caption.
    void SetSpacing(int spacing);
    int Spacing() const { return m_spacing; }

    const QPixmap& NormalImage() const { return m_normal; }
    const QPixmap& DisabledImage() const { return m_disabled; }
    // The image the button draws in its present state.
    const QPixmap& CurrentImage() const { return isEnabled() ? m_normal : m_disabled; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap m_normal;
    QPixmap m_disabled;
    int m_spacing = 4;
};

} // namespace forms

// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors
#include "forms/classic_look.h"

#include "forms/design_fonts.h"
#include "forms/picture_control.h"

#include <QApplication>
#include <QPalette>
#include <QStyle>
#include <QStyleFactory>

namespace forms {

QPalette ClassicPalette()
{
    // The system colours of the classic desktop the windows were drawn for.
    const QColor face(192, 192, 192);
    QPalette palette(Qt::black, face, Qt::white, QColor(128, 128, 128), QColor(160, 160, 160), Qt::black, Qt::white,
                     Qt::white, face);
    palette.setColor(QPalette::Midlight, QColor(223, 223, 223));
    palette.setColor(QPalette::Shadow, Qt::black);
    palette.setColor(QPalette::Highlight, QColor(0, 0, 128));
    palette.setColor(QPalette::HighlightedText, Qt::white);
    palette.setColor(QPalette::ToolTipBase, QColor(255, 255, 225));
    palette.setColor(QPalette::ToolTipText, Qt::black);
    for (auto role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
        palette.setColor(QPalette::Disabled, role, QColor(128, 128, 128));
    return palette;
}

void ApplyClassicLook()
{
    if (QStyle* style = QStyleFactory::create(QStringLiteral("Windows")))
        QApplication::setStyle(style);
    QApplication::setPalette(ClassicPalette());
    InstallFontSubstitutes();
    InstallPictureAccessibility();
    QApplication::setFont(WindowFont());
}

} // namespace forms

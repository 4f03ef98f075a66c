// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors
#include "forms/classic_look.h"

#include "forms/design_fonts.h"
#include "forms/picture_control.h"

#include <QApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPalette>
#include <QPointer>
#include <QProxyStyle>
#include <QStyle>
#include <QStyleFactory>

namespace forms {
namespace {

// A standard icon of the style, made when it is first drawn. Qt makes the tool bar and menu bar
// extension icons from picture files whose format its reader works out by loading every image
// format plugin; every menu bar asks for one when it is built, though it is drawn only when the
// menu does not fit.
class DeferredStandardIcon : public QIconEngine
{
public:
    DeferredStandardIcon(QStyle* style, QStyle::StandardPixmap which)
        : m_style(style)
        , m_which(which)
    { }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        Icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return Icon().pixmap(size, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return Icon().actualSize(size, mode, state);
    }
    // Qt 5/6: availableSizes and isNull are overrides in Qt 6; Qt 5 asks them through its hook.
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return Icon().availableSizes(mode, state);
    }
    bool isNull() override
    {
        return false;
    }
#else
    void virtual_hook(int id, void* data) override
    {
        if (id == AvailableSizesHook) {
            auto* sizes = static_cast<AvailableSizesArgument*>(data);
            sizes->sizes = Icon().availableSizes(sizes->mode, sizes->state);
        } else if (id == IsNullHook) {
            *static_cast<bool*>(data) = false;
        } else {
            QIconEngine::virtual_hook(id, data);
        }
    }
#endif
    QString key() const override
    {
        return QStringLiteral("DeferredStandardIcon");
    }
    QIconEngine* clone() const override
    {
        return new DeferredStandardIcon(m_style, m_which);
    }

private:
    const QIcon& Icon()
    {
        if (!m_made) {
            m_made = true;
            if (m_style)
                m_icon = m_style->standardIcon(m_which);
        }
        return m_icon;
    }

    QPointer<QStyle> m_style;
    QStyle::StandardPixmap m_which;
    bool m_made = false;
    QIcon m_icon;
};

// The classic "Windows" style, with the menu and tool bar extension icons made when drawn.
class ClassicStyle : public QProxyStyle
{
public:
    explicit ClassicStyle(QStyle* windows)
        : QProxyStyle(windows)
    { }

    QIcon standardIcon(StandardPixmap which, const QStyleOption* option, const QWidget* widget) const override
    {
        if (which == SP_ToolBarHorizontalExtensionButton || which == SP_ToolBarVerticalExtensionButton)
            return QIcon(new DeferredStandardIcon(baseStyle(), which));
        return QProxyStyle::standardIcon(which, option, widget);
    }

    // A control that is locked against input but keeps its enabled colours (a panel whose input
    // is off, Panel::SetInputEnabled) keeps its enabled look too: no etched white copy under its
    // text, which the style draws for every disabled text.
    void drawItemText(QPainter* painter, const QRect& rect, int flags, const QPalette& palette, bool enabled,
        const QString& text, QPalette::ColorRole textRole) const override
    {
        const bool keptColours = textRole != QPalette::NoRole
            && palette.color(QPalette::Disabled, textRole) == palette.color(QPalette::Active, textRole)
            && palette.color(QPalette::Disabled, QPalette::Light) == palette.color(QPalette::Active, QPalette::Light);
        QProxyStyle::drawItemText(painter, rect, flags, palette, enabled || keptColours, text, textRole);
    }
};

} // namespace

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
    for (auto role : { QPalette::WindowText, QPalette::ButtonText, QPalette::Text })
        palette.setColor(QPalette::Disabled, role, QColor(128, 128, 128));
    return palette;
}

void ApplyClassicLook()
{
    if (QStyle* windows = QStyleFactory::create(QStringLiteral("Windows")))
        QApplication::setStyle(new ClassicStyle(windows));
    QApplication::setPalette(ClassicPalette());
    InstallFontSubstitutes();
    InstallPictureAccessibility();
    QApplication::setFont(WindowFont());
}

} // namespace forms

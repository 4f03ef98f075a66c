// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors
#include "forms/form_window.h"

#include "forms/design_fonts.h"
#include "forms/image_files.h"
#include "forms/label.h"

#include <QEventLoop>
#include <QGuiApplication>
#include <QHideEvent>
#include <QIcon>
#include <QMenuBar>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>

namespace forms {

QSize FormWindow::ClientSizeFor(QSize outerSize, bool hasMenu)
{
    const int chrome = TitleBarHeight + (hasMenu ? MenuBarHeight : 0);
    return { outerSize.width() - 2 * FrameBorder, outerSize.height() - 2 * FrameBorder - chrome };
}

FormWindow::FormWindow(const FormDesign& design, bool isMainWindow)
    : QWidget(nullptr,
        (isMainWindow ? Qt::Window : Qt::Dialog) | Qt::CustomizeWindowHint | Qt::WindowTitleHint
            | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
    , m_design(design)
{
    setWindowTitle(design.Caption);
    if (!design.Icon.isEmpty())
        setWindowIcon(PngIcon(design.Icon));
    setFont(WindowFont());

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    m_scrollArea = new QScrollArea(this);
    m_scrollArea->setFrameShape(QFrame::NoFrame);
    m_scrollArea->setFocusPolicy(Qt::NoFocus); // the client area is no stop of the tab order
    m_scrollArea->setWidgetResizable(true);
    m_client = new QWidget;
    m_client->setObjectName(QStringLiteral("Client"));
    m_client->setAutoFillBackground(true);
    QPalette palette = m_client->palette();
    palette.setColor(QPalette::Window, design.Color.isValid() ? design.Color : palette.color(QPalette::Button));
    m_client->setPalette(palette);
    m_scrollArea->setWidget(m_client);
    layout->addWidget(m_scrollArea);

    // The widget is what lies inside the frame and the title bar: the menu bar and the client area.
    resize(ClientSizeFor(design.OuterSize, false));
}

FormWindow::~FormWindow() = default;

void FormWindow::SetMenuBar(QMenuBar* menuBar)
{
    menuBar->setFixedHeight(MenuBarHeight);
    static_cast<QVBoxLayout*>(layout())->insertWidget(0, menuBar);
}

void FormWindow::ShowModal()
{
    setWindowModality(Qt::ApplicationModal);
    PlaceOnScreen();
    show();
    raise();
    activateWindow();
    if (m_activation)
        HandlerBoundary::Run(m_activation, this);
    if (!isVisible())
        return;
    QEventLoop loop;
    m_loop = &loop;
    loop.exec(QEventLoop::DialogExec);
    m_loop = nullptr;
}

void FormWindow::ShowMain()
{
    PlaceOnScreen();
    show();
}

void FormWindow::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    if (event->spontaneous())
        return;
    if (m_loop)
        m_loop->quit();
    Q_EMIT Closed();
}

void FormWindow::showEvent(QShowEvent* event)
{
    // Labels measure their texts only now, hidden ones too: their sizes count in the extent.
    for (Label* label : m_client->findChildren<Label*>())
        label->SizeToText();
    UpdateContentExtent();
    QWidget::showEvent(event);
}

void FormWindow::PlaceOnScreen()
{
    if (m_design.Position) {
        move(*m_design.Position);
        return;
    }
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect desktop = screen->availableGeometry();
    const QSize outer = m_design.OuterSize;
    move(desktop.x() + (desktop.width() - outer.width()) / 2, desktop.y() + (desktop.height() - outer.height()) / 2);
}

// The client area scrolls over the extent of every designed control, shown or hidden.
void FormWindow::UpdateContentExtent()
{
    QRect extent;
    for (QObject* child : m_client->children()) {
        if (auto* widget = qobject_cast<QWidget*>(child))
            extent = extent.united(QRect(QPoint(0, 0), widget->geometry().bottomRight()));
    }
    m_client->setMinimumSize(extent.size());
}

} // namespace forms

namespace forms {

void ShowControls(std::initializer_list<QWidget*> controls)
{
    for (QWidget* control : controls)
        control->show();
}

void HideControls(std::initializer_list<QWidget*> controls)
{
    for (QWidget* control : controls)
        control->hide();
}

} // namespace forms

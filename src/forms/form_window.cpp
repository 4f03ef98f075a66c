// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors
#include "forms/form_window.h"

#include "forms/design_fonts.h"
#include "forms/image_files.h"
#include "forms/label.h"

#include <QApplication>
#include <QEventLoop>
#include <QGuiApplication>
#include <QHideEvent>
#include <QIcon>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QShortcut>
#include <QTimer>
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
    m_menuBar = menuBar;
    connect(new QShortcut(QKeySequence(Qt::Key_F10), this), &QShortcut::activated, this, &FormWindow::OpenMenu);
    // Alt goes to whichever control has the focus: the window sees it on its way there.
    qApp->installEventFilter(this);
}

void FormWindow::OpenMenu()
{
    const QList<QAction*> titles = m_menuBar->actions();
    if (titles.isEmpty() || !titles.first()->menu())
        return;
    QMenu* menu = titles.first()->menu();
    m_menuBar->setActiveAction(titles.first());
    // The first item takes the highlight, and a screen reader names it.
    if (!menu->actions().isEmpty())
        menu->setActiveAction(menu->actions().first());
}

bool FormWindow::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (m_menuBar && isActiveWindow() && watched->isWidgetType() && static_cast<QWidget*>(watched)->window() == this) {
        if (type == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            m_altAlone = key->key() == Qt::Key_Alt && (m_altAlone || !key->isAutoRepeat());
        } else if (type == QEvent::MouseButtonPress) {
            m_altAlone = false;
        } else if (type == QEvent::KeyRelease && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Alt && m_altAlone) {
            m_altAlone = false;
            OpenMenu();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void FormWindow::ShowModal()
{
    // As on the classic desktop, closing the window gives the activation back to the window that
    // opened it, also where no window manager does it: a screen reader then names its focus.
    const QPointer<QWidget> opener = QApplication::activeWindow();
    setWindowModality(Qt::ApplicationModal);
    PlaceOnScreen();
    show();
    raise();
    activateWindow();
    if (m_activation)
        HandlerBoundary::Run(m_activation, this);
    if (!isVisible())
        return;
    FocusOpeningControl();
    QEventLoop loop;
    m_loop = &loop;
    loop.exec(QEventLoop::DialogExec);
    m_loop = nullptr;
    if (opener && opener != this && opener->isVisible())
        opener->activateWindow();
}

void FormWindow::Announce(const QString& text)
{
    m_pendingAnnouncement = text;
    if (isActiveWindow())
        QTimer::singleShot(0, this, [this] { DeliverAnnouncement(); });
}

void FormWindow::DeliverAnnouncement()
{
    if (m_pendingAnnouncement.isEmpty() || !isActiveWindow())
        return;
    m_announcer.Announce(m_pendingAnnouncement);
    m_pendingAnnouncement.clear();
}

void FormWindow::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // After the focus that the activation brings has been spoken.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && !m_pendingAnnouncement.isEmpty())
        QTimer::singleShot(0, this, [this] { DeliverAnnouncement(); });
}

void FormWindow::ShowMain()
{
    PlaceOnScreen();
    show();
    // Where no window manager activates it, the main window asks itself: a screen reader speaks
    // only in the active window.
    activateWindow();
    FocusOpeningControl();
}

void FormWindow::SetTabOrder(std::initializer_list<QWidget*> controls)
{
    QWidget* previous = nullptr;
    for (QWidget* control : controls) {
        if (previous)
            setTabOrder(previous, control);
        previous = control;
    }
    // Qt's chain is a ring through the window, and Qt leaves a pair alone that already follows
    // each other round the window: where the ring starts is kept here.
    m_firstInTabOrder = controls.size() > 0 ? *controls.begin() : nullptr;
}

// The first control of the tab order that can take the focus.
bool FormWindow::FocusFirstControl()
{
    QWidget* start = m_firstInTabOrder ? m_firstInTabOrder : nextInFocusChain();
    QWidget* control = start;
    do {
        if (control != this && (control->focusPolicy() & Qt::TabFocus) && control->isVisibleTo(this)
            && control->isEnabled()) {
            control->setFocus(Qt::TabFocusReason);
            return true;
        }
        control = control->nextInFocusChain();
    } while (control != start);
    return false;
}

// After the activation handler, which decides what the window shows.
void FormWindow::FocusOpeningControl()
{
    if (m_openingFocus && m_openingFocus->isVisibleTo(this) && m_openingFocus->isEnabled())
        m_openingFocus->setFocus(Qt::OtherFocusReason);
    else if (!FocusFirstControl())
        setFocus(Qt::OtherFocusReason);
}

// Qt passes the focus of a control that hides or disables itself on to the next control in
// the tab order, which may be one that ends the window ("Выход"): a student pressing Space twice
// would leave it. Here the window itself keeps the focus (so that Qt does not hand it to a
// control when the window is activated again), and the control's own handler gives it to the
// control that continues the work, where there is one. Tab from there starts the tab order.
bool FormWindow::focusNextPrevChild(bool next)
{
    QWidget* focused = focusWidget();
    if (focused && focused != this && (!focused->isEnabled() || !focused->isVisibleTo(this))) {
        setFocus(Qt::OtherFocusReason);
        return true;
    }
    if ((!focused || focused == this) && next)
        return FocusFirstControl();
    return QWidget::focusNextPrevChild(next);
}

namespace {

bool IsEnter(const QKeyEvent* event)
{
    return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
}

} // namespace

// A push button ignores Enter unless it is a dialog's default button; here the focused button is
// the active one, and Enter works it as Space does: the press pushes it down, the release clicks
// it, and a held key clicks once. Clicking on the release matters to a screen reader that takes
// the keys beside the program (Orca 48): it asks which window is active while it handles the press,
// and a window that had already opened by then would be read without its focused control.
void FormWindow::keyPressEvent(QKeyEvent* event)
{
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if (IsEnter(event) && modifiers == Qt::NoModifier) {
        auto* button = qobject_cast<QPushButton*>(focusWidget());
        if (button && button->isEnabled()) {
            if (!event->isAutoRepeat()) {
                button->setDown(true);
                m_enterDown = button;
            }
            return;
        }
    }
    QWidget::keyPressEvent(event);
}

void FormWindow::keyReleaseEvent(QKeyEvent* event)
{
    if (IsEnter(event) && m_enterDown) {
        if (event->isAutoRepeat())
            return;
        const QPointer<QPushButton> button = m_enterDown;
        m_enterDown = nullptr;
        // Only a button that is still down and focused: the focus may have moved while the key was held.
        if (button->isDown()) {
            button->setDown(false);
            if (button == focusWidget() && button->isEnabled())
                button->click();
        }
        return;
    }
    QWidget::keyReleaseEvent(event);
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

void ShowControls(std::initializer_list<QWidget*> controls)
{
    for (QWidget* control : controls) {
        control->show();
        ExposeShown(control);
    }
}

void HideControls(std::initializer_list<QWidget*> controls)
{
    for (QWidget* control : controls)
        control->hide();
}

} // namespace forms

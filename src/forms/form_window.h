// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors
#pragma once

#include "forms/handler_boundary.h"
#include "forms/screen_reader.h"

#include <QColor>
#include <QPoint>
#include <QPointer>
#include <QSize>
#include <QString>
#include <QWidget>
#include <functional>
#include <initializer_list>
#include <optional>

class QEventLoop;
class QMenuBar;
class QPushButton;
class QScrollArea;

namespace forms {

// How a window is designed: its caption, outer size, place, colour and icon.
struct FormDesign
{
    QString Caption;
    QSize OuterSize; // frame and title bar included
    std::optional<QPoint> Position; // designed screen point of the outer top-left; centred when empty
    QColor Color; // client area colour; invalid means the button-face colour
    QString Icon; // resource path of the 32 x 32 icon
    bool HasMenu = false;
};

// A top-level window of the laboratory work: a fixed layout of designed controls on a client
// area that scrolls where the content is larger, opened modally or as the main window. As on
// the classic desktop, Enter clicks the focused push button, and a focused control that hides
// or disables itself leaves the focus with the window, on no control, rather than passing it on.
class FormWindow : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FormWindow)

public:
    // The classic frame: a 4 px sizing border, a 19 px title bar and a 19 px menu bar.
    static constexpr int FrameBorder = 4;
    static constexpr int TitleBarHeight = 19;
    static constexpr int MenuBarHeight = 19;

    static QSize ClientSizeFor(QSize outerSize, bool hasMenu);

    explicit FormWindow(const FormDesign& design, bool isMainWindow = false);
    ~FormWindow() override;

    // The parent of every designed control; positions are relative to it.
    QWidget* Client() const { return m_client; }
    QScrollArea* ClientScrollArea() const { return m_scrollArea; }
    const FormDesign& Design() const { return m_design; }

    // Places a menu bar above the client area. As on the classic desktop, F10, or Alt pressed and
    // released alone, opens its first menu on its first item.
    void SetMenuBar(QMenuBar* menuBar);

    // The handler that runs once each time the window is opened, after it has become visible.
    template <typename Window> void SetActivationHandler(Window* window, void (Window::*handler)())
    {
        m_activation = [window, handler] { (window->*handler)(); };
    }

    // The order in which Tab moves through the controls, beginning with the first control of the
    // window's tab order.
    void SetTabOrder(std::initializer_list<QWidget*> controls);
    // The control that takes the keyboard focus each time the window opens; without one, the
    // first enabled control in the tab order takes it.
    void SetOpeningFocus(QWidget* control) { m_openingFocus = control; }

    // Shows the window modally and returns when it has been closed.
    void ShowModal();
    // Shows the window without a modal loop (the main window).
    void ShowMain();
    // True while ShowModal waits for this window.
    bool IsOpenModally() const { return m_loop != nullptr; }

    // Tells a screen reader what has changed in the window, once the window is active and its
    // focus has been spoken: what is said on activation would cut it short.
    void Announce(const QString& text);
    // The text announced last, or an empty text.
    QString LastAnnouncement() const { return m_announcer.LastText(); }

Q_SIGNALS:
    // The window has been closed (hidden) by its close box, a handler or a timer.
    void Closed();

protected:
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    void hideEvent(QHideEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    bool FocusFirstControl();
    void FocusOpeningControl();
    void DeliverAnnouncement();
    void OpenMenu();
    void PlaceOnScreen();
    void UpdateContentExtent();

    FormDesign m_design;
    QScrollArea* m_scrollArea = nullptr;
    QWidget* m_client = nullptr;
    std::function<void()> m_activation;
    QEventLoop* m_loop = nullptr;
    QWidget* m_openingFocus = nullptr;
    QWidget* m_firstInTabOrder = nullptr;
    QMenuBar* m_menuBar = nullptr;
    bool m_altAlone = false; // Alt is down and no other key or button has been pressed since
    QPointer<QPushButton> m_enterDown; // the button Enter pushed down, clicked when the key is released
    Announcer m_announcer { this };
    QString m_pendingAnnouncement;
};

// Names a designed control after its member and puts it at its designed place in its parent.
template <typename Control> Control* Place(Control* control, const char* name, int x, int y, int width, int height)
{
    control->setObjectName(QLatin1String(name));
    control->setGeometry(x, y, width, height);
    return control;
}

// Shows or hides controls one after another, in the order given.
void ShowControls(std::initializer_list<QWidget*> controls);
void HideControls(std::initializer_list<QWidget*> controls);

} // namespace forms

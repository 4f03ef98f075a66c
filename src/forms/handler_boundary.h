// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors
#pragma once

#include <QObject>
#include <QString>
#include <QWidget>
#include <functional>
#include <type_traits>

namespace forms {

// Runs every event handler: an error raised inside one ends that handler, is reported in the
// error box, and never reaches Qt's event loop.
class HandlerBoundary
{
public:
    using Reporter = std::function<void(const QString& text)>;

    // Runs the handler of the window `owner`; returns false when it ended with an error (already
    // reported, in a box centred over the owner while it is shown, else over the active window).
    static bool Run(const std::function<void()>& handler, QWidget* owner = nullptr);

    // The error box text: a full stop is appended when the last character sorts after '.'.
    static QString BoxText(const QString& errorText);

    // Title of the error box and the application's title.
    static QString ApplicationTitle();

    // Replaces the error box (tests record the texts instead); an empty reporter restores the box.
    static void SetReporter(Reporter reporter);

private:
    static void Report(const QString& errorText, QWidget* owner);
};

// Connects a signal to a call of a window's handler, run through the handler boundary.
template <typename Sender, typename Signal, typename Window, typename Call>
QMetaObject::Connection BindCall(Sender* sender, Signal signal, Window* window, Call call)
{
    return QObject::connect(sender, signal, window, [window, call] {
        QWidget* owner = nullptr;
        if constexpr (std::is_base_of_v<QWidget, Window>)
            owner = window;
        HandlerBoundary::Run(call, owner);
    });
}

// Connects a signal to a handler method of a window, run through the handler boundary.
template <typename Sender, typename Signal, typename Window>
QMetaObject::Connection BindHandler(Sender* sender, Signal signal, Window* window, void (Window::*handler)())
{
    return BindCall(sender, signal, window, [window, handler] { (window->*handler)(); });
}

// The same for a handler that serves several controls, each bound with its own argument.
template <typename Sender, typename Signal, typename Window, typename Argument>
QMetaObject::Connection BindHandler(Sender* sender, Signal signal, Window* window, void (Window::*handler)(Argument),
    std::type_identity_t<Argument> argument)
{
    return BindCall(sender, signal, window, [window, handler, argument] { (window->*handler)(argument); });
}

} // namespace forms

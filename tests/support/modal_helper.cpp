// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors
#include "support/modal_helper.h"

#include "forms/form_window.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>
#include <memory>

namespace testing {
namespace {

// Waits for a window to become modal by checking it from timers, which also fire inside the modal
// loop that blocks the test. Each check either ends the wait or books the next one 5 ms later; a
// deleted window or a passed time limit ends it without the action. The flag and the clock are
// shared pointers, so a pending check can outlive its WhenOpen.
void Poll(QPointer<forms::FormWindow> window, std::function<void()> action, std::shared_ptr<bool> ran,
    std::shared_ptr<QElapsedTimer> clock, int timeoutMs)
{
    if (!window || clock->elapsed() > timeoutMs)
        return;
    if (window->IsOpenModally()) {
        *ran = true;
        action();
        return;
    }
    QTimer::singleShot(5, [=] { Poll(window, action, ran, clock, timeoutMs); });
}

} // namespace

WhenOpen::WhenOpen(forms::FormWindow* window, std::function<void()> action, int timeoutMs)
    : m_ran(std::make_shared<bool>(false))
{
    auto clock = std::make_shared<QElapsedTimer>();
    clock->start();
    QPointer<forms::FormWindow> guarded(window);
    auto ran = m_ran;
    QTimer::singleShot(0, [=] { Poll(guarded, action, ran, clock, timeoutMs); });
}

ErrorRecorder::ErrorRecorder()
    : m_texts(std::make_shared<QStringList>())
{
    auto texts = m_texts;
    forms::HandlerBoundary::SetReporter([texts](const QString& text) { texts->append(text); });
}

ErrorRecorder::~ErrorRecorder()
{
    forms::HandlerBoundary::SetReporter({});
}

} // namespace testing

// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors
#pragma once

#include "forms/handler_boundary.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

namespace forms {
class FormWindow;
}

namespace testing {

// Runs an action inside the modal loop of a window, once the window is open. Schedule it
// before the click that opens the window. If the window does not open within the time limit
// the action is not run and TimedOut() tells so.
class WhenOpen
{
public:
    WhenOpen(forms::FormWindow* window, std::function<void()> action, int timeoutMs = 5000);
    bool Ran() const { return *m_ran; }

private:
    std::shared_ptr<bool> m_ran;
};

// Records the error box texts instead of showing the box, for as long as it lives.
class ErrorRecorder
{
public:
    ErrorRecorder();
    ~ErrorRecorder();
    ErrorRecorder(const ErrorRecorder&) = delete;
    ErrorRecorder& operator=(const ErrorRecorder&) = delete;

    const QStringList& Texts() const { return *m_texts; }

private:
    std::shared_ptr<QStringList> m_texts;
};

} // namespace testing

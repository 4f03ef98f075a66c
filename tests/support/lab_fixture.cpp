// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors
#include "support/lab_fixture.h"

#include "forms/form_window.h"
#include "shell/window_set.h"
#include "support/clip_fixtures.h"
#include "support/modal_helper.h"

#include <QTest>

namespace testing {

LabFixture::LabFixture() = default;
LabFixture::~LabFixture() = default;

lab::LabState& LabFixture::State() const
{
    return m_windows->State;
}

const QStringList& LabFixture::Errors() const
{
    return m_errors->Texts();
}

void LabFixture::init()
{
    m_clips = std::make_unique<ClipDirectory>();
    m_errors = std::make_unique<ErrorRecorder>();
    m_windows = std::make_unique<shell::WindowSet>();
}

void LabFixture::cleanup()
{
    m_windows.reset();
    m_errors.reset();
    m_clips.reset();
}

void LabFixture::WhileOpen(
    forms::FormWindow* window, const std::function<void()>& inside, const std::function<void()>& open)
{
    WhenOpen opened(window, [&] {
        inside();
        if (window->isVisible())
            window->close();
    });
    if (open)
        open();
    else
        window->ShowModal();
    QVERIFY(opened.Ran());
}

} // namespace testing

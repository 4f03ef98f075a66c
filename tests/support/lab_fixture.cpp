// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors
#include "support/lab_fixture.h"

#include "forms/form_window.h"
#ifndef _WIN32
#include "narration/audio_server.h"
#endif
#include "shell/main_window.h"
#include "shell/window_set.h"
#include "support/clip_fixtures.h"
#include "support/modal_helper.h"

#include <QTest>

namespace testing {

// Builds and tears down the surroundings of each window test. The constructor settles PULSE_SERVER
// once, before any window exists; init() then makes the clip directory, the error recorder and the
// window set in that order, and cleanup() removes them in reverse, so the windows always have both
// around them.
LabFixture::LabFixture(Options options)
    : m_options(options)
    , m_soundServerGiven(!qEnvironmentVariableIsEmpty("PULSE_SERVER"))
{
    if (!m_soundServerGiven)
        qputenv("PULSE_SERVER", "unix:/nonexistent/ikm30-no-audio-server/native");
}

LabFixture::LabFixture()
    : LabFixture(Options {})
{ }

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
#ifndef _WIN32 // (Windows' output is opened for each clip)
    // init() runs before every test function, but the connection is taken only the first time and
    // cleanup() leaves it alone.
    if (m_options.KeepSoundConnection && !m_connection) {
        m_connection = narration::AudioServer::Shared();
        if (m_soundServerGiven)
            QTRY_COMPARE_WITH_TIMEOUT(m_connection->Connect(), narration::AudioServer::Connection::Ready, 5000);
    }
#endif
    m_clips = std::make_unique<ClipDirectory>(ClipDirectory::AllClips(), m_options.ClipSeconds);
    m_errors = std::make_unique<ErrorRecorder>();
    m_windows = std::make_unique<shell::WindowSet>();
    if (m_options.ShowMainWindow) {
        m_windows->Form1->ShowMain();
        QVERIFY(QTest::qWaitForWindowExposed(m_windows->Form1.get()));
    }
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
    // Scheduled before the window opens, because both ways of opening it below are expected to
    // block until it closes.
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

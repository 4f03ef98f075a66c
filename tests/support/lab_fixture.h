// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors
#pragma once

#include <QObject>
#include <QStringList>
#include <functional>
#include <memory>

namespace lab {
struct LabState;
}
namespace shell {
class WindowSet;
}

namespace forms {
class FormWindow;
}
namespace narration {
class AudioServer;
}

namespace testing {

class ClipDirectory;
class ErrorRecorder;

// The set-up the window tests share: before each test function a laboratory directory with
// every clip and a short help text, the error box replaced by a recorder, and a fresh window
// set, so that no state leaks from one test to the next; after it, the window set goes first.
// Clips never sound on the desktop's own sound server: without a server given in PULSE_SERVER
// (./test.sh gives its private one) they go to one that is not there. A test class derives from
// it and adds its test functions; a test that needs more set-up declares its own init() and
// calls LabFixture::init() first.
class LabFixture : public QObject
{
    Q_OBJECT

public:
    // What a test class needs beyond the common set-up.
    struct Options
    {
        // The length of every clip in the laboratory directory.
        double ClipSeconds = 0.5;
        // Connect to the sound server before the first test function and keep the connection
        // until the last, as the program keeps it from one opening to the next: a clip then
        // sounds within the handler that starts it.
        bool KeepSoundConnection = false;
        // Show the main window at the start of every test function.
        bool ShowMainWindow = false;
    };

    explicit LabFixture(Options options);
    LabFixture();
    ~LabFixture() override;

protected:
    shell::WindowSet& Windows() const { return *m_windows; }
    lab::LabState& State() const;
    ClipDirectory& Clips() const { return *m_clips; }
    // The error box texts of this test function so far.
    const QStringList& Errors() const;
    // A sound server was given to the test (PULSE_SERVER).
    bool HasSoundServer() const { return m_soundServerGiven; }

    // Runs `inside` while `window` is open, then closes the window if `inside` left it open.
    // `open` opens it (a click on its opener); without it the window is shown modally here.
    void WhileOpen(
        forms::FormWindow* window, const std::function<void()>& inside, const std::function<void()>& open = {});

protected Q_SLOTS:
    void init();
    void cleanup();

private:
    Options m_options;
    bool m_soundServerGiven = false;
#ifndef _WIN32
    std::shared_ptr<narration::AudioServer> m_connection;
#endif
    std::unique_ptr<ClipDirectory> m_clips;
    std::unique_ptr<ErrorRecorder> m_errors;
    std::unique_ptr<shell::WindowSet> m_windows;
};

} // namespace testing

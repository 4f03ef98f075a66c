// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors
#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

namespace narration {
class ClipPlayer;
}

namespace shell {
class WindowSet;
}

namespace testing {

class ClipDirectory;
class ErrorRecorder;

// A PulseAudio server of the test's own, started with the command line ./test.sh uses (null sink
// "nul", anonymous access on a socket in `directory`), that can be killed and started again on the
// same socket.
class PulseAudioProcess
{
    Q_DISABLE_COPY_MOVE(PulseAudioProcess)

public:
    explicit PulseAudioProcess(const QString& directory);
    ~PulseAudioProcess();

    // Both programs the server needs are installed.
    static bool Available();

    // What PULSE_SERVER names to reach this server.
    QByteArray Address() const;

    // Starts the server and waits until pactl reaches it; false when it did not come up in 10 s.
    bool Start();
    // Kills the server at once, as a crash would, and waits until it is gone.
    void Kill();
    // Stops the server (SIGSTOP): it still accepts connections on its socket but answers nothing;
    // Continue() lets it go on.
    void Stop();
    void Continue();

private:
    bool Answers() const;

    QString m_directory;
    std::unique_ptr<QProcess> m_process;
};

// The program's windows, shown, in a laboratory directory with every clip (clip 12 of the help
// window lasts 20 s), and an audio server of the test's own that PULSE_SERVER names for the whole
// process. Build it before the first clip connects to the sound server: libpulse reads
// PULSE_SERVER when the connection is made.
class PulseAudioLab
{
    Q_DISABLE_COPY_MOVE(PulseAudioLab)

public:
    PulseAudioLab();
    ~PulseAudioLab();

    PulseAudioProcess& Server() { return *m_server; }
    shell::WindowSet& Windows() { return *m_windows; }
    // The main window's player, which the help window uses.
    narration::ClipPlayer& Player() const;
    const QStringList& Errors() const;

    // Opens the help window (it starts clip 12) and closes it; the milliseconds that took, or -1
    // when the window did not open.
    qint64 OpenHelp();
    // Opens the help window every quarter of a second until its clip sounds; the milliseconds
    // until then, or -1 when it did not within `limitMs` or an opening took 5 s or more.
    qint64 OpenHelpUntilTheClipSounds(int limitMs);
    // The gallery opens from the main window and closes again.
    bool GalleryOpens();
    // The playback streams this process has on the server; -1 when pactl cannot tell.
    int StreamsOnServer() const;

private:
    QTemporaryDir m_serverDirectory;
    std::unique_ptr<PulseAudioProcess> m_server;
    std::unique_ptr<ClipDirectory> m_clips;
    std::unique_ptr<ErrorRecorder> m_errors;
    std::unique_ptr<shell::WindowSet> m_windows;
};

} // namespace testing

// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors
#include "support/pulseaudio_process.h"

#include "forms/glyph_button.h"
#include "narration/clip_player.h"
#include "reference/gallery_window.h"
#include "reference/help_window.h"
#include "shell/main_window.h"
#include "shell/window_set.h"
#include "support/clip_fixtures.h"
#include "support/modal_helper.h"
#include "support/sound_fixtures.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPushButton>
#include <QStandardPaths>
#include <QTest>
#include <QThread>
#include <csignal>

using reference::THelp;
using reference::TSamples;
using shell::WindowSet;

namespace testing {

// Runs a private PulseAudio server as a child process and drives the program's windows against it.
// PulseAudioProcess can start, freeze, resume and kill the server, always at the same socket
// address, so a test can take it away and bring it back under a running program. PulseAudioLab
// points the environment at that address before it builds the windows, but does not start the
// server itself. Its opening methods return times in milliseconds, or -1 for failure.
PulseAudioProcess::PulseAudioProcess(const QString& directory)
    : m_directory(directory)
{ }

PulseAudioProcess::~PulseAudioProcess()
{
    Kill();
}

bool PulseAudioProcess::Available()
{
    return !QStandardPaths::findExecutable(QStringLiteral("pulseaudio")).isEmpty()
        && !QStandardPaths::findExecutable(QStringLiteral("pactl")).isEmpty();
}

QByteArray PulseAudioProcess::Address() const
{
    return "unix:" + QFile::encodeName(m_directory) + "/native";
}

// Kills a server still running from an earlier call, so this also serves as a restart. It succeeds
// only once the server answers a request, as a started process may not have its socket ready yet.
bool PulseAudioProcess::Start()
{
    Kill();
    QDir().mkpath(m_directory);
    m_process = std::make_unique<QProcess>();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : { "HOME", "XDG_RUNTIME_DIR", "XDG_CONFIG_HOME" })
        environment.insert(QLatin1String(name), m_directory);
    // The server announces itself on the session bus; without one, libdbus would start a bus
    // daemon through the X display that outlives the test.
    environment.remove(QStringLiteral("DISPLAY"));
    environment.insert(
        QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QStringLiteral("unix:path=%1/no-session-bus").arg(m_directory));
    m_process->setProcessEnvironment(environment);
    m_process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // With -n the server loads no default script, only the two modules named here. Staying in the
    // foreground keeps it the direct child whose process id the signals below use, and the idle
    // time of -1 keeps it alive without clients.
    m_process->start(QStringLiteral("pulseaudio"),
        { QStringLiteral("-n"), QStringLiteral("--daemonize=no"), QStringLiteral("--exit-idle-time=-1"),
            QStringLiteral("--disable-shm=yes"), QStringLiteral("--log-target=stderr"),
            QStringLiteral("--log-level=error"),
            QStringLiteral("--load=module-native-protocol-unix socket=%1/native auth-anonymous=1").arg(m_directory),
            QStringLiteral("--load=module-null-sink sink_name=nul") });
    if (!m_process->waitForStarted(10000))
        return false;
    QElapsedTimer clock;
    clock.start();
    // Gives up early if the server exits. One call of Answers() can itself take up to 5 s, so the
    // whole wait may run past the 10 s.
    while (clock.elapsed() < 10000 && m_process->state() == QProcess::Running) {
        if (Answers())
            return true;
        QThread::msleep(50);
    }
    return false;
}

void PulseAudioProcess::Kill()
{
    if (!m_process || m_process->state() == QProcess::NotRunning)
        return;
    // On Unix this sends SIGKILL, which also ends a server frozen by Stop().
    m_process->kill();
    m_process->waitForFinished(10000);
}

// Freezes the server without ending it: the process still counts as running and its socket stays,
// but nothing is answered until Continue().
void PulseAudioProcess::Stop()
{
    if (m_process && m_process->state() == QProcess::Running)
        ::kill(pid_t(m_process->processId()), SIGSTOP);
}

void PulseAudioProcess::Continue()
{
    if (m_process && m_process->state() == QProcess::Running)
        ::kill(pid_t(m_process->processId()), SIGCONT);
}

bool PulseAudioProcess::Answers() const
{
    QProcess pactl;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("PULSE_SERVER"), QString::fromLocal8Bit(Address()));
    environment.insert(QStringLiteral("HOME"), m_directory); // its cookie goes there
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), m_directory);
    pactl.setProcessEnvironment(environment);
    pactl.start(QStringLiteral("pactl"), { QStringLiteral("info") });
    // The exit code means something only after a normal exit, so a timeout and a crash are ruled
    // out first.
    return pactl.waitForFinished(5000) && pactl.exitStatus() == QProcess::NormalExit && pactl.exitCode() == 0;
}

PulseAudioLab::PulseAudioLab()
    : m_server(std::make_unique<PulseAudioProcess>(m_serverDirectory.filePath(QStringLiteral("pulse"))))
{
    qputenv("PULSE_SERVER", m_server->Address());
    // Names the null sink that Start() loads, so the clips play without any sound hardware.
    qputenv("PULSE_SINK", "nul");
    m_clips = std::make_unique<ClipDirectory>();
    // Replaces the half-second clip of the same name that the directory has just written with a 20
    // s one.
    WriteClip(QDir(m_clips->Path()).filePath(QStringLiteral("12.WAV")), 20.0);
    m_errors = std::make_unique<ErrorRecorder>();
    m_windows = std::make_unique<WindowSet>();
    m_windows->Form1->ShowMain();
}

PulseAudioLab::~PulseAudioLab()
{
    m_windows.reset();
    m_errors.reset();
    m_clips.reset();
    m_server.reset();
}

narration::ClipPlayer& PulseAudioLab::Player() const
{
    return m_windows->SharedClipPlayer;
}

const QStringList& PulseAudioLab::Errors() const
{
    return m_errors->Texts();
}

qint64 PulseAudioLab::OpenHelp()
{
    QElapsedTimer clock;
    clock.start();
    THelp* help = m_windows->Help.get();
    WhenOpen open(help, [help] { help->BitBtn1->click(); });
    m_windows->Form1->HelpButton->click();
    // The time covers opening the help window and closing it again, since the click returns only
    // after that.
    return open.Ran() ? clock.elapsed() : -1;
}

qint64 PulseAudioLab::OpenHelpUntilTheClipSounds(int limitMs)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < limitMs) {
        const qint64 took = OpenHelp();
        // An opening of 5 s or more counts as a failure even if the window did appear.
        if (took < 0 || took >= 5000)
            return -1;
        if (Player().IsPlaying())
            return clock.elapsed();
        // Keeps the event loop running between attempts, which a plain sleep would not. The limit
        // is checked only before an attempt, so a returned time can exceed it.
        QTest::qWait(250);
    }
    return -1;
}

bool PulseAudioLab::GalleryOpens()
{
    TSamples* gallery = m_windows->Samples.get();
    WhenOpen open(gallery, [gallery] { gallery->close(); });
    m_windows->Form1->SamplesButton->click();
    return open.Ran() && m_windows->Form1->isVisible() && !gallery->isVisible();
}

int PulseAudioLab::StreamsOnServer() const
{
    bool ok = false;
    const QStringList streams = testing::OwnSinkInputs(&ok);
    // Keeps a failed query (-1) apart from a server that has no streams (0).
    return ok ? int(streams.size()) : -1;
}

} // namespace testing

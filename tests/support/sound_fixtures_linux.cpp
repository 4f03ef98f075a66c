// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors

// The fixtures that use what only Linux has: FIFOs, /proc, posix_spawn, and the sound server's
// control through pactl.
#include "support/sound_fixtures.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QThread>
#include <csignal>
#include <cstring>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace testing {

// Makes FIFOs, runs programs and steers the sound server through pactl. The pactl calls go through
// RunProgram, which starts a SpawnedProgram, waits for it and hands back the text in its output
// file. A positive m_pid means a child that has not been reaped yet: the constructor sets it, Wait
// clears it, and Stop and the destructor go by it.
bool MakeFifo(const QString& path)
{
    return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
}

SpawnedProgram::SpawnedProgram(const QString& program, const QStringList& arguments)
{
    // The child writes to this file's descriptor, so it has to be open before the spawn. On
    // failure m_pid stays -1 and Started() is false.
    if (!m_output.open())
        return;
    // argv holds bare pointers into these arrays, so it is filled after the list is complete, and
    // the list must outlive the spawn call.
    std::vector<QByteArray> words { QFile::encodeName(program) };
    for (const QString& argument : arguments)
        words.push_back(argument.toLocal8Bit());
    std::vector<char*> argv;
    for (QByteArray& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, m_output.handle(), STDOUT_FILENO);
    pid_t pid = 0;
    if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0)
        m_pid = pid;
    posix_spawn_file_actions_destroy(&actions);
}

SpawnedProgram::~SpawnedProgram()
{
    Stop();
}

int SpawnedProgram::Wait(int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    while (m_pid > 0) {
        int status = 0;
        // WNOHANG returns 0 while the child runs, which lets the loop poll every 5 ms and keep to
        // its time limit.
        const pid_t done = ::waitpid(pid_t(m_pid), &status, WNOHANG);
        if (done == pid_t(m_pid) || done < 0) {
            // Exit status 3 gives 3; a child ended by a signal, or a failed waitpid, gives -1.
            m_status = done > 0 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            // With the pid cleared, a later Wait returns the stored status and Stop cannot signal
            // a reused pid.
            m_pid = -1;
            break;
        }
        // On a timeout m_pid stays set, so the child can be waited for again or stopped.
        if (clock.elapsed() > timeoutMs)
            return -1;
        QThread::msleep(5);
    }
    return m_status;
}

void SpawnedProgram::Stop()
{
    if (m_pid <= 0)
        return;
    ::kill(pid_t(m_pid), SIGTERM);
    // Wait also returns -1 for a child that SIGTERM ended; a pid still set is what marks the
    // timeout.
    if (Wait(5000) < 0 && m_pid > 0) {
        ::kill(pid_t(m_pid), SIGKILL);
        Wait(5000);
    }
}

QByteArray SpawnedProgram::Output() const
{
    // Opened anew by name for a read position of its own: m_output's descriptor shares its offset
    // with the child, and seeking there would move the child's writes.
    QFile file(m_output.fileName());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray RunProgram(const QString& program, const QStringList& arguments, bool* ok)
{
    SpawnedProgram run(program, arguments);
    // After a timeout the output so far is still returned, and the destructor of run ends the
    // program.
    const bool ran = run.Started() && run.Wait() == 0;
    if (ok)
        *ok = ran;
    return run.Output();
}

QStringList OwnSinkInputs(bool* ok)
{
    bool ran = false;
    const QByteArray listed
        = RunProgram(QStringLiteral("pactl"), { QStringLiteral("list"), QStringLiteral("sink-inputs") }, &ran);
    if (ok)
        *ok = ran;
    // The list is empty here and also when there are no streams; ok tells the two apart.
    if (!ran)
        return {};
    const QString pid = QString::number(QCoreApplication::applicationPid());
    const QString output = QString::fromUtf8(listed);
    QStringList indices;
    const QRegularExpression header(QStringLiteral("^Sink Input #(\\d+)"), QRegularExpression::MultilineOption);
    const QRegularExpression owner(QStringLiteral("application\\.process\\.id = \"(\\d+)\""));
    // A blank line parts one stream's block from the next, so an index and a process id found in
    // one block belong together.
    const QStringList blocks = output.split(QStringLiteral("\n\n"), Qt::SkipEmptyParts);
    for (const QString& block : blocks) {
        const QRegularExpressionMatch index = header.match(block);
        const QRegularExpressionMatch process = owner.match(block);
        if (index.hasMatch() && process.hasMatch() && process.captured(1) == pid)
            indices << index.captured(1);
    }
    return indices;
}

NullSink::NullSink(const QString& name)
{
    bool loaded = false;
    const QByteArray module = RunProgram(QStringLiteral("pactl"),
        { QStringLiteral("load-module"), QStringLiteral("module-null-sink"), QStringLiteral("sink_name=") + name },
        &loaded);
    // pactl prints the index of the module it loaded. If loading fails, m_module stays empty and
    // the destructor has nothing to unload.
    if (loaded)
        m_module = QString::fromLatin1(module).trimmed();
}

NullSink::~NullSink()
{
    if (Loaded())
        RunProgram(QStringLiteral("pactl"), { QStringLiteral("unload-module"), m_module });
}

} // namespace testing

// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors

#include "support/sound_fixtures.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QThread>
#include <cmath>
#include <csignal>
#include <cstring>
#include <sndfile.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace testing {

bool WriteWav(const QString& path, int format, int sampleRate, int channels, qint64 frames, const Signal& signal)
{
    SF_INFO info {};
    info.samplerate = sampleRate;
    info.channels = channels;
    info.format = format;
    SNDFILE* file = sf_open(QFile::encodeName(path).constData(), SFM_WRITE, &info);
    if (!file)
        return false;
    constexpr qint64 Block = 4096;
    std::vector<double> samples(std::size_t(Block * channels));
    bool ok = true;
    for (qint64 start = 0; start < frames && ok; start += Block) {
        const qint64 count = std::min(Block, frames - start);
        for (qint64 i = 0; i < count; ++i)
            for (int c = 0; c < channels; ++c)
                samples[std::size_t(i * channels + c)] = signal(start + i, c);
        ok = sf_writef_double(file, samples.data(), count) == count;
    }
    return sf_close(file) == 0 && ok;
}

bool WriteTone(const QString& path, int format, int sampleRate, int channels, double seconds)
{
    const qint64 frames = qint64(seconds * sampleRate);
    return WriteWav(path, format, sampleRate, channels, frames, [sampleRate](qint64 frame, int channel) {
        return 0.1 * std::sin(2.0 * M_PI * 440.0 * (channel + 1) * double(frame) / sampleRate);
    });
}

namespace {

void PutU32(QByteArray& out, quint32 value)
{
    for (int i = 0; i < 4; ++i)
        out.append(char((value >> (8 * i)) & 0xff));
}

void PutU16(QByteArray& out, quint16 value)
{
    out.append(char(value & 0xff));
    out.append(char(value >> 8));
}

} // namespace

bool WriteSparseWav(const QString& path, qint64 dataBytes)
{
    const quint16 channels = 2;
    const quint32 rate = 44100;
    const quint16 bits = 16;
    QByteArray header;
    header.append("RIFF");
    PutU32(header, quint32(36 + dataBytes));
    header.append("WAVEfmt ");
    PutU32(header, 16);
    PutU16(header, 1); // PCM
    PutU16(header, channels);
    PutU32(header, rate);
    PutU32(header, rate * channels * bits / 8);
    PutU16(header, channels * bits / 8);
    PutU16(header, bits);
    header.append("data");
    PutU32(header, quint32(dataBytes));

    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(header) != header.size())
        return false;
    file.close();
    return ::truncate(QFile::encodeName(path).constData(), header.size() + dataBytes) == 0;
}

bool Truncate(const QString& path, qint64 bytes)
{
    return ::truncate(QFile::encodeName(path).constData(), bytes) == 0;
}

bool MakeFifo(const QString& path)
{
    return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
}

QString SndfileOpenError(const QString& path)
{
    SF_INFO info {};
    SNDFILE* file = sf_open(QFile::encodeName(path).constData(), SFM_READ, &info);
    if (file) {
        sf_close(file);
        return {};
    }
    return QString::fromLocal8Bit(sf_strerror(nullptr));
}

qint64 ResidentBytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    const QString text = QString::fromLatin1(status.readAll());
    const QRegularExpressionMatch match = QRegularExpression(QStringLiteral("VmRSS:\\s+(\\d+) kB")).match(text);
    return match.hasMatch() ? match.captured(1).toLongLong() * 1024 : -1;
}

SpawnedProgram::SpawnedProgram(const QString& program, const QStringList& arguments)
{
    if (!m_output.open())
        return;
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
        const pid_t done = ::waitpid(pid_t(m_pid), &status, WNOHANG);
        if (done == pid_t(m_pid) || done < 0) {
            m_status = done > 0 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            m_pid = -1;
            break;
        }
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
    if (Wait(5000) < 0 && m_pid > 0) {
        ::kill(pid_t(m_pid), SIGKILL);
        Wait(5000);
    }
}

QByteArray SpawnedProgram::Output() const
{
    QFile file(m_output.fileName());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray RunProgram(const QString& program, const QStringList& arguments, bool* ok)
{
    SpawnedProgram run(program, arguments);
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
    if (!ran)
        return {};
    const QString pid = QString::number(QCoreApplication::applicationPid());
    const QString output = QString::fromUtf8(listed);
    QStringList indices;
    const QRegularExpression header(QStringLiteral("^Sink Input #(\\d+)"), QRegularExpression::MultilineOption);
    const QRegularExpression owner(QStringLiteral("application\\.process\\.id = \"(\\d+)\""));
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
    if (loaded)
        m_module = QString::fromLatin1(module).trimmed();
}

NullSink::~NullSink()
{
    if (Loaded())
        RunProgram(QStringLiteral("pactl"), { QStringLiteral("unload-module"), m_module });
}

} // namespace testing

// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors
#pragma once

// The build machine's own programs (pdftotext, unzip), run from a test. The Windows build's
// tests run under Wine, where those are Linux programs: they take Unix paths, and Wine starts
// them without the pipes a Windows program would be given, and never tells when they end. There
// they run through a shell script that writes their output to a file and renames it when done.

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>
#ifdef _WIN32
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>
#include <windows.h>
#endif

namespace testing {

// A file's path as the build machine's programs take it: the Unix path Wine keeps for a Windows
// one; the path itself on Linux.
inline QString HostPath(const QString& path)
{
#ifdef _WIN32
    using UnixName = char*(__cdecl*)(const wchar_t*);
    const auto unixName = reinterpret_cast<UnixName>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "wine_get_unix_file_name")));
    if (!unixName)
        return path;
    const QString absolute = QFileInfo(path).absoluteFilePath();
    char* name = unixName(reinterpret_cast<const wchar_t*>(absolute.utf16()));
    if (!name)
        return path;
    const QString result = QString::fromUtf8(name); // Wine keeps Unix names in UTF-8
    HeapFree(GetProcessHeap(), 0, name);
    return result;
#else
    return path;
#endif
}

// What `program` writes to its standard output when run with `arguments` (paths among them given
// as HostPath gives them), waiting at most `timeoutMs`; empty when it could not be run.
inline QByteArray HostProgramOutput(const QString& program, const QStringList& arguments, int timeoutMs = 60000)
{
#ifdef _WIN32
    QTemporaryDir scratch;
    const auto quoted
        = [](const QString& word) { return u'\'' + QString(word).replace(u'\'', QStringLiteral("'\\''")) + u'\''; };
    const QString output = scratch.filePath(QStringLiteral("output"));
    QStringList command { quoted(program) };
    for (const QString& argument : arguments)
        command << quoted(argument);
    const QString script = scratch.filePath(QStringLiteral("run.sh"));
    QFile file(script);
    if (!file.open(QIODevice::WriteOnly))
        return {};
    file.write(QStringLiteral("%1 > %2.part 2>/dev/null; mv %2.part %2\n")
                   .arg(command.join(u' '), quoted(HostPath(output)))
                   .toUtf8());
    file.close();
    if (!QProcess::startDetached(QStringLiteral("/bin/sh"), { HostPath(script) }))
        return {};
    QElapsedTimer clock;
    clock.start();
    while (!QFileInfo::exists(output) && clock.elapsed() < timeoutMs)
        QThread::msleep(20);
    QFile result(output);
    return result.open(QIODevice::ReadOnly) ? result.readAll() : QByteArray();
#else
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(timeoutMs);
    return process.readAllStandardOutput();
#endif
}

} // namespace testing

// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors
#include "workbook/console.h"

#include <QIODevice>
#include <cstdio>
#ifdef _WIN32
#include <QStringDecoder>
#include <fcntl.h>
#include <io.h>
#include <windows.h>
#endif

namespace workbook {

#ifdef _WIN32

namespace {

// A console window, written in UTF-16: the text streams' UTF-8, decoded piece by piece (a
// character may be cut between two writes).
class ConsoleDevice : public QIODevice
{
public:
    explicit ConsoleDevice(HANDLE console)
        : m_console(console)
    {
        open(QIODevice::WriteOnly);
    }
    ~ConsoleDevice() override
    {
        close();
        CloseHandle(m_console);
    }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override
    {
        const QString text = m_decoder.decode(QByteArrayView(data, size));
        DWORD written = 0;
        WriteConsoleW(m_console, text.utf16(), DWORD(text.size()), &written, nullptr);
        return size;
    }

private:
    HANDLE m_console;
    QStringDecoder m_decoder { QStringDecoder::Utf8 };
};

// Where the output of `which` (STD_OUTPUT_HANDLE, STD_ERROR_HANDLE) goes: the console, written
// as UTF-16, or null for the C runtime's stream (a file, a pipe, or nowhere).
std::unique_ptr<QIODevice> ConsoleFor(DWORD which, bool& attachTried)
{
    HANDLE handle = GetStdHandle(which);
    DWORD mode = 0;
    const bool given = handle != nullptr && handle != INVALID_HANDLE_VALUE;
    if (given && !GetConsoleMode(handle, &mode))
        return nullptr; // sent to a file or a pipe
    if (!given) {
        // A window program has no output of its own: started from a console, it writes to that
        // console's window (from Explorer there is none, and the output goes nowhere).
        if (!attachTried) {
            attachTried = true;
            AttachConsole(ATTACH_PARENT_PROCESS);
        }
        handle = CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
            OPEN_EXISTING, 0, nullptr);
        if (handle == INVALID_HANDLE_VALUE)
            return nullptr;
    } else if (!DuplicateHandle(
                   GetCurrentProcess(), handle, GetCurrentProcess(), &handle, 0, FALSE, DUPLICATE_SAME_ACCESS)) {
        return nullptr;
    }
    return std::make_unique<ConsoleDevice>(handle);
}

} // namespace

ConsoleOutput::ConsoleOutput()
{
    bool attachTried = false;
    m_outConsole = ConsoleFor(STD_OUTPUT_HANDLE, attachTried);
    m_errConsole = ConsoleFor(STD_ERROR_HANDLE, attachTried);
    // The bytes sent elsewhere are those written on Linux: a CSV file sent to stdout keeps its
    // CR LF line ends, and no LF gains a CR.
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
    m_out = m_outConsole ? std::make_unique<QTextStream>(m_outConsole.get()) : std::make_unique<QTextStream>(stdout);
    m_err = m_errConsole ? std::make_unique<QTextStream>(m_errConsole.get()) : std::make_unique<QTextStream>(stderr);
}

#else

ConsoleOutput::ConsoleOutput()
    : m_out(std::make_unique<QTextStream>(stdout))
    , m_err(std::make_unique<QTextStream>(stderr))
{ }

#endif

ConsoleOutput::~ConsoleOutput()
{
    // The streams go first, handing the last of their text to the devices below them.
    m_out.reset();
    m_err.reset();
}

} // namespace workbook

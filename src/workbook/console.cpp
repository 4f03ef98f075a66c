// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors
#include "workbook/console.h"

#ifdef _WIN32
#include <cstdio>
#include <fcntl.h>
#include <io.h>
#include <windows.h>
#endif

namespace workbook {

#ifdef _WIN32

namespace {

// A window program has no standard output of its own unless it was redirected to a file or pipe.
bool Redirected(DWORD which)
{
    const HANDLE handle = GetStdHandle(which);
    return handle != nullptr && handle != INVALID_HANDLE_VALUE && GetFileType(handle) != FILE_TYPE_CHAR;
}

} // namespace

ConsoleOutput::ConsoleOutput()
{
    const bool outRedirected = Redirected(STD_OUTPUT_HANDLE);
    const bool errRedirected = Redirected(STD_ERROR_HANDLE);
    if (!(outRedirected && errRedirected) && AttachConsole(ATTACH_PARENT_PROCESS)) {
        // (Without a console to attach, as from Explorer, what is not redirected goes nowhere.)
        if (!outRedirected)
            std::freopen("CONOUT$", "w", stdout);
        if (!errRedirected)
            std::freopen("CONOUT$", "w", stderr);
        m_codePage = GetConsoleOutputCP();
        SetConsoleOutputCP(CP_UTF8);
    }
    // The bytes written are those written on Linux: a CSV file sent to stdout keeps its CR LF line
    // ends, and no LF gains a CR.
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
}

ConsoleOutput::~ConsoleOutput()
{
    std::fflush(stdout);
    std::fflush(stderr);
    if (m_codePage != 0)
        SetConsoleOutputCP(m_codePage);
}

#else

ConsoleOutput::ConsoleOutput() = default;
ConsoleOutput::~ConsoleOutput() = default;

#endif

} // namespace workbook

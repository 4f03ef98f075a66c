// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors
#pragma once

#include <QTextStream>
#include <memory>

class QIODevice;

namespace workbook {

// Where the companion's commands print: standard output and standard error, as UTF-8 text. On
// Windows the program is a window program, which Explorer starts without a console window;
// started from a console with a command, it prints to that console (in UTF-16, which the console
// shows whatever its code page), and output sent to a file or a pipe gets the bytes it gets on
// Linux.
class ConsoleOutput
{
public:
    ConsoleOutput();
    ~ConsoleOutput();
    ConsoleOutput(const ConsoleOutput&) = delete;
    ConsoleOutput& operator=(const ConsoleOutput&) = delete;

    QTextStream& Out() { return *m_out; }
    QTextStream& Err() { return *m_err; }

private:
    std::unique_ptr<QIODevice> m_outConsole; // the console, when the output goes there
    std::unique_ptr<QIODevice> m_errConsole;
    std::unique_ptr<QTextStream> m_out;
    std::unique_ptr<QTextStream> m_err;
};

} // namespace workbook

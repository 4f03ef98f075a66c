// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors
#pragma once

namespace workbook {

// The companion's commands print to the console they were typed in. On Windows the program is
// a window program, which Explorer starts without a console window; started from a console with
// a command, it writes to that console (unless its output is sent elsewhere), in UTF-8 for the
// time it runs, so that Russian reads right. Nothing to do on Linux.
class ConsoleOutput
{
public:
    ConsoleOutput();
    ~ConsoleOutput(); // gives the console back its code page
    ConsoleOutput(const ConsoleOutput&) = delete;
    ConsoleOutput& operator=(const ConsoleOutput&) = delete;

private:
    unsigned m_codePage = 0; // the console's own, while it is changed
};

} // namespace workbook

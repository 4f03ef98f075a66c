// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors
#pragma once

#include <QStringList>

class QTextStream;

namespace workbook {

// The exit statuses of the command line.
constexpr int ExitSuccess = 0;
// A file was not written, or the sound not heard to its end.
constexpr int ExitOutputFailed = 1;
constexpr int ExitUsage = 2;

// Runs one of the commands, which the table Commands() in command_line.cpp lists with their help.
// arguments excludes the program's name. Results go to out, messages to err; returns
// the exit status. listen plays its sound through the sound server and returns when it has been
// heard: it runs an event loop, for which a QCoreApplication must exist.
int RunCommandLine(const QStringList& arguments, QTextStream& out, QTextStream& err);

// Whether the command that arguments name paints (fonts, PDF), and so needs a QGuiApplication
// where the others take a QCoreApplication; false for a command that is not known.
bool CommandPaints(const QStringList& arguments);

} // namespace workbook

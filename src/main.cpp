// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors

#include "lab/high_density.h"
#include "shell/application.h"
#include "shell/window_set.h"

#include <QApplication>

int main(int argc, char** argv)
{
    // The program takes no command line: Qt gets only the program's name, so that the options Qt
    // would read for itself (a style sheet, a mirrored layout, another style) change nothing.
    int qtArgumentCount = 1;
    char* qtArguments[] = { argc > 0 ? argv[0] : nullptr, nullptr };
    if (!qtArguments[0])
        qtArgumentCount = 0;
    lab::EnableHighDensity();
    QApplication app(qtArgumentCount, qtArguments);
    shell::PrepareApplication();
    shell::WindowSet windows;
    windows.Start();
    return QApplication::exec();
}

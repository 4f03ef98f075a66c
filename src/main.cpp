// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors

#include "shell/application.h"
#include "shell/window_set.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    shell::PrepareApplication();
    WindowSet windows;
    windows.Start();
    return QApplication::exec();
}

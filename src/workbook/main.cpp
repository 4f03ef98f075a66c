// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors

#include "forms/design_fonts.h"
#include "lab/high_density.h"
#include "lab/qt_translations.h"
#include "workbook/application.h"
#include "workbook/command_line.h"
#include "workbook/console.h"
#include "workbook/workbook_dialog.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <cstdio>
#include <memory>

int main(int argc, char** argv)
{
    if (argc > 1) {
        // Which application a command needs is told by its name, which is plain ASCII in any code
        // page; the arguments themselves are read from Qt below, as Unicode on Windows too.
        QStringList commandWords;
        for (int i = 1; i < argc; ++i)
            commandWords.append(QString::fromLocal8Bit(argv[i]));
        workbook::ConsoleOutput console;
        // No command opens a window, so none needs a display, not even one that paints.
        std::unique_ptr<QTemporaryDir> runtimeFolder;
        std::unique_ptr<QCoreApplication> app;
        const bool paints = workbook::CommandPaints(commandWords);
        if (paints) {
#ifndef _WIN32
            // (On Windows the offscreen platform finds no fonts: pages are painted with the
            // system's own, which opens no window either.)
            qputenv("QT_QPA_PLATFORM", "offscreen");
            // Qt's GUI start looks in the runtime folder for a Flatpak's marker, and without
            // XDG_RUNTIME_DIR warns on stderr and makes /tmp/runtime-USER. A private empty folder for
            // this run answers it; only here, as the sound server is looked for in the runtime folder.
            if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
                runtimeFolder
                    = std::make_unique<QTemporaryDir>(QDir::temp().filePath(QStringLiteral("ikm30-workbook-XXXXXX")));
                if (runtimeFolder->isValid())
                    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtimeFolder->path()));
            }
#endif
            app = std::make_unique<QGuiApplication>(argc, argv);
            forms::LoadShippedFonts();
        } else {
            app = std::make_unique<QCoreApplication>(argc, argv);
        }
        lab::InstallQtTranslations();
        return workbook::RunCommandLine(QCoreApplication::arguments().mid(1), console.Out(), console.Err());
    }
    lab::EnableHighDensity();
    QApplication app(argc, argv);
    workbook::PrepareApplication();
    workbook::WorkbookDialog dialog;
    dialog.show();
    return app.exec();
}

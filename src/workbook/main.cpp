// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors

#include "lab/high_density.h"
#include "lab/qt_translations.h"
#include "workbook/application.h"
#include "workbook/command_line.h"
#include "workbook/workbook_dialog.h"

#include <QApplication>
#include <QGuiApplication>
#include <QTextStream>
#include <cstdio>
#include <memory>

int main(int argc, char** argv)
{
    if (argc > 1) {
        QStringList arguments;
        for (int i = 1; i < argc; ++i)
            arguments.append(QString::fromLocal8Bit(argv[i]));
        // Only the variant set paints (fonts, PDF); no command opens a window, so none needs a display.
        std::unique_ptr<QCoreApplication> app;
        if (arguments[0] == QLatin1String("variants")) {
            qputenv("QT_QPA_PLATFORM", "offscreen");
            app = std::make_unique<QGuiApplication>(argc, argv);
        } else {
            app = std::make_unique<QCoreApplication>(argc, argv);
        }
        lab::InstallQtTranslations();
        QTextStream out(stdout);
        QTextStream err(stderr);
        return workbook::pages::RunCommandLine(arguments, out, err);
    }
    lab::EnableHighDensity();
    QApplication app(argc, argv);
    workbook::pages::PrepareApplication();
    workbook::pages::WorkbookDialog dialog;
    dialog.show();
    return app.exec();
}

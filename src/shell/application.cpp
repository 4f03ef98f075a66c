// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors
#include "shell/application.h"

#include "forms/classic_look.h"
#include "forms/image_files.h"
#include "lab/program_identity.h"
#include "lab/qt_translations.h"

#include <QGuiApplication>

namespace shell {

// Sets the application-wide name, icon, look and translations in one place, through static setters
// and helpers that need no window.
void PrepareApplication()
{
    QCoreApplication::setApplicationName(QStringLiteral("ikm30-decoder"));
    // Desktop environments can use this name to match windows with their launcher entry.
    QGuiApplication::setDesktopFileName(QString::fromLatin1(lab::ApplicationId));
    QGuiApplication::setWindowIcon(forms::PngIcon(QStringLiteral(":/icons/program.png")));
    forms::ApplyClassicLook();
    lab::InstallQtTranslations();
}

} // namespace shell

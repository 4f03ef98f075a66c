// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors
#include "workbook/application.h"

#include "forms/design_fonts.h"
#include "lab/program_identity.h"
#include "lab/qt_translations.h"

#include <QGuiApplication>

namespace workbook {

// Sets the application and desktop file names, installs Qt's translations and loads the shipped
// fonts, which must be in before text is measured or drawn with them.
void PrepareApplication()
{
    QCoreApplication::setApplicationName(QStringLiteral("ikm30-workbook"));
    QGuiApplication::setDesktopFileName(QString::fromLatin1(lab::WorkbookApplicationId));
    lab::InstallQtTranslations();
    forms::LoadShippedFonts();
}

} // namespace workbook

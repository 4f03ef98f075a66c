// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors
#include "forms/design_fonts.h"

#include <QCoreApplication>
#include <QDir>
#include <QFontDatabase>
#include <QHash>
#include <QPalette>
#include <QWidget>

namespace forms {
namespace {

const QHash<QString, QString>& Substitutes()
{
    // Liberation Sans is metric-compatible with Arial; Liberation Mono with Courier New.
    // DejaVu Serif Condensed has the dot operator in bold italic that the formula needs and is
    // narrow enough for the longest formula to stay on its page, and
    // Old Standard TT is a decorative face with Cyrillic.
    static const QHash<QString, QString> table {
        { faces::MsSansSerif, QStringLiteral("Liberation Sans") },
        { faces::Arial, QStringLiteral("Liberation Sans") },
        { faces::CourierNew, QStringLiteral("Liberation Mono") },
        { faces::Courier, QStringLiteral("Liberation Mono") },
        { faces::Symbol, QStringLiteral("DejaVu Serif Condensed") },
        { faces::Peterburg, QStringLiteral("Old Standard TT") },
    };
    return table;
}

} // namespace

QString SubstituteFamily(const QString& designedFace)
{
#ifdef _WIN32
    // Windows has the designed faces but the decorative one, whose stand-in comes with the program.
    if (designedFace != faces::Peterburg)
        return designedFace;
#endif
    return Substitutes().value(designedFace, designedFace);
}

void LoadShippedFonts()
{
#ifdef _WIN32
    const QDir folder(QCoreApplication::applicationDirPath() + QStringLiteral("/fonts"));
    const QStringList files = folder.entryList({ QStringLiteral("*.ttf"), QStringLiteral("*.otf") }, QDir::Files);
    for (const QString& file : files)
        QFontDatabase::addApplicationFont(folder.filePath(file));
#endif
}

void InstallFontSubstitutes()
{
    LoadShippedFonts();
    // On Windows only a system without a designed face (Wine's) falls back to the stand-ins.
    for (auto it = Substitutes().cbegin(); it != Substitutes().cend(); ++it)
        QFont::insertSubstitution(it.key(), it.value());
}

QFont DesignFont(const QString& designedFace, int pixelHeight, unsigned styles)
{
    QFont font(SubstituteFamily(designedFace));
    font.setPixelSize(pixelHeight);
    font.setBold(styles & Bold);
    font.setItalic(styles & Italic);
    font.setUnderline(styles & Underline);
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

QFont WindowFont()
{
    return DesignFont(faces::MsSansSerif, 11);
}

void SetDesignFont(QWidget* control, const QFont& font, const QColor& color)
{
    control->setFont(font);
    QPalette palette = control->palette();
    for (auto role : { QPalette::WindowText, QPalette::ButtonText, QPalette::Text }) {
        palette.setColor(QPalette::Active, role, color);
        palette.setColor(QPalette::Inactive, role, color);
    }
    control->setPalette(palette);
}

void SetDesignFont(QWidget* control, const QFont& font)
{
    control->setFont(font);
}

} // namespace forms

// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors
#pragma once

#include <QFont>
#include <QString>

class QColor;
class QWidget;

namespace forms {

// The faces the windows are designed with, mapped to the installed fonts that stand in for them.
namespace faces {
inline const QString MsSansSerif = QStringLiteral("MS Sans Serif");
inline const QString Arial = QStringLiteral("Arial");
inline const QString CourierNew = QStringLiteral("Courier New");
inline const QString Courier = QStringLiteral("Courier");
inline const QString Symbol = QStringLiteral("Symbol");
inline const QString Peterburg = QStringLiteral("Peterburg");
} // namespace faces

enum FontStyle : unsigned {
    Regular = 0,
    Bold = 1u << 0,
    Italic = 1u << 1,
    Underline = 1u << 2,
};

// The installed family that draws a designed face.
QString SubstituteFamily(const QString& designedFace);

// On Windows, adds the faces in the fonts/ folder beside the program (the stand-ins Windows lacks);
// on Linux they come installed with the system's packages.
void LoadShippedFonts();

// Loads the shipped faces and registers the substitutes with Qt, so a font named after a designed
// face finds its stand-in.
void InstallFontSubstitutes();

// A font of a designed face; the size is the character height in pixels.
QFont DesignFont(const QString& designedFace, int pixelHeight, unsigned styles = Regular);

// Every window's own font: MS Sans Serif, 11 px.
QFont WindowFont();

// Gives a control its designed font and, where given, its font colour.
void SetDesignFont(QWidget* control, const QFont& font, const QColor& color);
void SetDesignFont(QWidget* control, const QFont& font);

} // namespace forms

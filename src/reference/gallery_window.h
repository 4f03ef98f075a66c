// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors
#pragma once

#include "forms/form_window.h"

#include <array>

class QAction;
class QMenu;
class QMenuBar;
namespace forms {
class GlyphButton;
class PageControl;
class PictureControl;
} // namespace forms

namespace reference {

// The gallery of pictures of real PCM equipment: each leaf of the menu shows one page set.
class TSamples : public forms::FormWindow
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TSamples)

public:
    TSamples();
    ~TSamples() override;

    void FormCreate();
    // A menu item: shows its page set and hides the other seven.
    void ShowOnly(forms::PageControl* pageSet);
    void BitBtn3Click();

    // Every page set, in the order the window builds them.
    std::array<forms::PageControl*, 8> PageSets() const;

    QMenuBar* MainMenu1;
    QMenu* N301;
    QMenu* N302;
    QAction* N1;
    QMenu* N303;
    QAction* N15301;
    QAction* N15302;
    QAction* N304;
    QAction* N3;
    QMenu* N2;
    QAction* N15303;
    QAction* N15304;
    QMenu* N4;
    QAction* N5;

    forms::PictureControl* Image28;
    forms::PageControl* Ikm;
    forms::PageControl* tumansk;
    forms::PageControl* IkmMs;
    forms::PageControl* IkmIz;
    forms::PageControl* IkmKedr;
    forms::PageControl* Actk;
    forms::PageControl* Buk;
    forms::PageControl* Analis;
    forms::GlyphButton* BitBtn1;

private:
    // Lets the pictures of hidden pages go: a decoded page takes over a megabyte.
    void ReleaseHiddenPictures();
};

} // namespace reference

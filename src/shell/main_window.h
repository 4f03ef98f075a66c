// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors
#pragma once

#include "forms/form_window.h"

namespace forms {
class Bevel;
class GlyphButton;
class Label;
class StaticText;
} // namespace forms

namespace shell {

class WindowSet;

// The home screen: opens the sections of the laboratory work and keeps "Теория" and "Схема"
// closed until the admission test has been passed.
class TForm1 : public forms::FormWindow
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TForm1)

public:
    explicit TForm1(WindowSet& windows);
    ~TForm1() override;

    void HelpButtonClick();
    void Button1Click();
    void Button2Click();
    void PracticButtonClick();
    void SamplesButtonClick();
    void Button3Click();
    void Label2Click();

    forms::Label* Label1;
    forms::Label* Label2;
    forms::Label* Label3;
    forms::Bevel* Bevel1;
    forms::Bevel* Bevel2;
    forms::GlyphButton* TestButton;
    forms::GlyphButton* WorkButton;
    forms::GlyphButton* ExitButton;
    forms::StaticText* StaticText1;
    forms::GlyphButton* PracticButton;
    forms::GlyphButton* HelpButton;
    // Here the designed window has its MediaPlayer1, which the window set holds as SharedClipPlayer.
    forms::GlyphButton* SamplesButton;
    forms::StaticText* StaticText2;

private:
    void HideSectionControls();
    void SetAdmissionNoticeVisible(bool visible);

    WindowSet& m_windows;
};

} // namespace shell

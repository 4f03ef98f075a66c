// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors
#pragma once

#include "forms/form_window.h"

namespace narration {
class ClipPlayer;
}

namespace forms {
class GlyphButton;
class Label;
class Panel;
class PictureControl;
} // namespace forms
namespace lab {
struct LabState;
}

namespace decoding {

// Explains how the first character of the combination gives the sign of the sample, and states
// the sign of the student's own combination.
class TPolar : public forms::FormWindow
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TPolar)

public:
    explicit TPolar(lab::LabState& state);
    ~TPolar() override;

    void Form();
    void Button1Click();

    forms::Panel* Panel1;
    forms::PictureControl* Image1;
    forms::Label* Label1;
    forms::Label* Label2;
    forms::Label* Label3;
    forms::Label* Label4;
    forms::Label* Label5;
    forms::Label* Label6;
    forms::Label* Label7;
    forms::GlyphButton* BitBtn1;
    narration::ClipPlayer* MediaPlayer1; // the designed window has its own player here

private:
    void ShowCombination();
    lab::LabState& m_state;
};

} // namespace decoding

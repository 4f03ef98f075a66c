// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors
#pragma once

#include "decoding/model/combination_model.h"
#include "forms/form_window.h"

namespace narration {
class ClipPlayer;
}

class QPushButton;
namespace forms {
class GlyphButton;
class Label;
class Panel;
class PictureControl;
class Shape;
} // namespace forms
namespace lab {
struct LabState;
}

namespace decoding {

class TTable;

// The four-step derivation of the sample value from the code combination, page by page, with
// the bar picture of the main reference signal and the sum of the selected additional ones.
class TValue2 : public forms::FormWindow
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TValue2)

public:
    TValue2(lab::LabState& state, TTable& table);
    ~TValue2() override;

    void Form();
    void BitBtn1Click();
    void BitBtn2Click();
    void BitBtn3Click();
    void BitBtn4Click();
    void Button5Click();
    void BitBtn5Click();

    // The decoding of the current combination, made afresh at every opening.
    decoding::model::DecodedCombination CurrentDecoding {};

    // The intro page.
    forms::Panel* Panel1;
    forms::PictureControl* Image2;
    forms::Label* Label1;
    forms::Label* Label2;
    forms::Label* Label49;
    QPushButton* BitBtn1;

    // The bar picture.
    forms::Panel* Panel2;
    forms::PictureControl* Image3;
    forms::Shape* Shape2;
    forms::Label* Label3;
    forms::Label* Label53;
    forms::Shape* Shape1;
    forms::Shape* Shape3;
    forms::Label* Label54;

    // Step 1: the segment and its main reference signal.
    forms::Panel* Panel3;
    forms::PictureControl* Image4;
    forms::Label* Label6;
    forms::Label* Label4;
    forms::Label* Label5;
    forms::Label* Label7;
    forms::Label* Label8;
    forms::Label* Label9;
    forms::Label* Label10;
    forms::Label* Label11;
    forms::Label* Label12;
    forms::Label* Label13;
    forms::Label* Label14;
    forms::Label* Label15;
    forms::Label* Label16;
    forms::Label* Label17;
    forms::Label* Label30;
    QPushButton* BitBtn2;

    // Step 2: the additional reference signals of the segment.
    forms::Panel* Panel4;
    forms::PictureControl* Image5;
    forms::Label* Label18;
    forms::Label* Label19;
    forms::Label* Label20;
    forms::Label* Label21;
    forms::Label* Label22;
    forms::Label* Label23;
    forms::Label* Label24;
    forms::Label* Label25;
    forms::Label* Label26;
    forms::Label* Label27;
    forms::Label* Label28;
    forms::Label* Label29;
    forms::Label* Label31;
    QPushButton* BitBtn3;
    QPushButton* Button5;

    // Step 3: characters 5 to 8 select the additional signals.
    forms::Panel* Panel5;
    forms::PictureControl* Image6;
    forms::Label* Label32;
    forms::Label* Label33;
    forms::Label* Label34;
    forms::Label* Label35;
    forms::Label* Label36;
    forms::Label* Label37;
    forms::Label* Label38;
    forms::Label* Label39;
    forms::Label* Label40;
    forms::Label* Label41;
    forms::Label* Label42;
    forms::Label* Label43;
    forms::Label* Label44;
    forms::Label* Label45;
    forms::Label* Label46;
    forms::Label* Label47;
    forms::Label* Label48;
    forms::Label* Label52;
    QPushButton* BitBtn4;

    // Step 4: the formula.
    forms::Panel* Panel6;
    forms::PictureControl* Image1;
    forms::Label* Label50;
    forms::Label* Label63;
    forms::Label* Label51;
    forms::Label* Label55;
    forms::Label* Label56;
    forms::Label* Label57;

    forms::GlyphButton* BitBtn5;
    narration::ClipPlayer* MediaPlayer1; // the designed window has its own player here

private:
    // The intro page alone, with the bar picture empty.
    void ShowIntroPage();
    lab::LabState& m_state;
    TTable& m_table;
};

} // namespace decoding

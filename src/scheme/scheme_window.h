// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors
#pragma once

#include "forms/form_window.h"
#include "scheme/scheme_state.h"

#include <array>

namespace narration {
class ClipPlayer;
}

class QPushButton;
class QRadioButton;
class QTimer;
namespace forms {
class GlyphButton;
class Label;
class Memo;
class Panel;
class PictureControl;
} // namespace forms

namespace scheme {

// The structural scheme of the decoder: its blocks describe themselves when clicked, and the run
// animates a code combination passing through the decoder in five clicks.
class TShem : public forms::FormWindow
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TShem)

public:
    explicit TShem(narration::ClipPlayer& clipPlayer);
    ~TShem() override;

    // Start mode, at creation and at each opening.
    void ResetScheme();
    void Button1Click();
    void Button2Click();
    void Button3Click();
    // The blocks of the scheme that describe themselves when clicked.
    enum class Block { Converter, Register, Expander, SelectionLogic, ReferenceFormer, Amplifier };
    // A block's button: its description is added to the commentary once per reset.
    void BlockClick(Block block);
    void BitBtn1Click();
    void Timer1Timer();

    SchemeState State;

    forms::Label* Label1;
    forms::Panel* Panel1;
    forms::PictureControl* Image1;
    std::array<forms::Label*, 8> a {}; // a1 ... a8
    std::array<forms::Label*, 12> b {}; // b1 ... b12
    forms::Label* Direction;
    forms::Label* Sygnal;
    forms::Label* Output;
    QPushButton* BitBtn2;
    QPushButton* BitBtn3;
    QPushButton* BitBtn4;
    QPushButton* BitBtn5;
    QPushButton* BitBtn6;
    QPushButton* BitBtn7;
    QPushButton* BitBtn8;
    forms::Memo* mmOutput;
    forms::Panel* Panel2;
    forms::Label* Label2;
    QRadioButton* Positive;
    QRadioButton* Negative;
    QPushButton* Button1;
    forms::Panel* Panel3;
    QPushButton* Button2;
    QPushButton* Button3;
    forms::GlyphButton* ExitButton;
    QTimer* Timer1;

private:
    void AppendDescription(bool& pending, const QStringList& lines);
    void WriteCommentary(const QStringList& lines);
    void AnnounceLines(const QStringList& lines);
    // Puts every marker label where the run says and captions the run button for its stage.
    void ShowRun();

    narration::ClipPlayer& m_clipPlayer;
};

} // namespace scheme

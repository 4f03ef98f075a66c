// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors
#include "decoding/theory_hub.h"

#include "decoding/entry_dialog.h"
#include "decoding/polarity_screen.h"
#include "decoding/value_walkthrough.h"
#include "forms/bevel.h"
#include "forms/design_fonts.h"
#include "forms/glyph_button.h"
#include "forms/label.h"
#include "forms/palette_colors.h"
#include "lab/lab_state.h"

#include <QPushButton>

using namespace forms;

namespace decoding {

namespace {

// Gives the user a menu that opens the combination entry first and then the polarity and value
// screens. The constructor lays out the controls and binds the clicks, and the click handlers open
// the other windows modally. The shared lab state links them: after the entry dialog returns, its
// accepted flag decides whether the two later screens are unlocked and the combination is shown in
// the status line.
FormDesign WindowDesign()
{
    return { QStringLiteral("Декодер"), QSize(328, 357), std::nullopt, colors::Silver,
        QStringLiteral(":/icons/theory.png") };
}

} // namespace

// The state and the three windows are kept as references and not owned, so they must outlive this
// window.
TWork::TWork(lab::LabState& state, TInp& entry, TPolar& polarity, TValue2& value)
    : FormWindow(WindowDesign())
    , m_state(state)
    , m_entry(entry)
    , m_polarity(polarity)
    , m_value(value)
{
    setObjectName(QStringLiteral("Work"));
    QWidget* client = Client();

    // The status line.
    Label1 = Place(new Label(client), "Label1", 40, 288, 227, 16);
    SetDesignFont(Label1, DesignFont(faces::MsSansSerif, 13), colors::Maroon);
    Label1->SetCaption(QStringLiteral("   Кодовая комбинация не введена."));

    Bevel1 = Place(new Bevel(client), "Bevel1", 16, 16, 289, 249);

    BitBtn2 = Place(new QPushButton(QStringLiteral("Ввод комбинации"), client), "BitBtn2", 40, 40, 241, 33);

    Button2
        = Place(new QPushButton(QStringLiteral("Определение полярности отсчета"), client), "Button2", 40, 96, 241, 33);
    SetDesignFont(Button2, DesignFont(faces::MsSansSerif, 11, Bold));
    // This button and Button3 stay locked until a combination is accepted, because the value
    // screen decodes the stored combination as soon as it opens.
    Button2->setEnabled(false);

    Button3
        = Place(new QPushButton(QStringLiteral("Определение величины отсчета"), client), "Button3", 40, 152, 241, 33);
    SetDesignFont(Button3, DesignFont(faces::MsSansSerif, 11, Bold));
    Button3->setEnabled(false);

    BitBtn5 = Place(new GlyphButton(client), "BitBtn5", 40, 208, 241, 33);
    BitBtn5->setText(QStringLiteral("Выход"));
    SetDesignFont(BitBtn5, DesignFont(faces::MsSansSerif, 11), colors::Maroon);
    BitBtn5->SetGlyph(QStringLiteral(":/glyphs/exit.png"));
    BitBtn5->SetSpacing(30);

    SetTabOrder({ BitBtn2, Button2, Button3, BitBtn5 });

    BindHandler(BitBtn2, &QPushButton::clicked, this, &TWork::Button1Click);
    BindHandler(Button2, &QPushButton::clicked, this, &TWork::Button2Click);
    BindHandler(Button3, &QPushButton::clicked, this, &TWork::Button3Click);
    BindHandler(BitBtn5, &GlyphButton::clicked, this, &TWork::Button4Click);
}

TWork::~TWork() = default;

void TWork::Button1Click()
{
    m_entry.ShowModal();
    // The outcome is read from the shared flag, not from ShowModal's result. If it is not set, the
    // buttons and the status line keep their present state; nothing in this class locks the
    // buttons again.
    if (!m_state.CombinationAccepted)
        return;
    Button2->setEnabled(true);
    Button3->setEnabled(true);
    Label1->SetCaption(QStringLiteral("Ваша текущая комбинация: ") + m_state.CodeCombination);
    Announce(Label1->Caption());
}

void TWork::Button2Click()
{
    m_polarity.ShowModal();
}

void TWork::Button3Click()
{
    m_value.ShowModal();
}

void TWork::Button4Click()
{
    close();
}

} // namespace decoding

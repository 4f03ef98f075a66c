// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors
#include "decoding/polarity_screen.h"

#include "forms/design_fonts.h"
#include "forms/glyph_button.h"
#include "forms/label.h"
#include "forms/palette_colors.h"
#include "forms/panel.h"
#include "forms/picture_control.h"
#include "lab/lab_state.h"
#include "narration/clip_player.h"

using namespace forms;

namespace decoding {

namespace {

FormDesign WindowDesign()
{
    return { QStringLiteral("Определение полярности отсчета"), QSize(614, 491), std::nullopt, colors::Silver,
        QStringLiteral(":/icons/theory.png") };
}

// The texts stand on the white notepad page.
Label* PageLabel(QWidget* parent, const char* name, int x, int y, int width, int height, const QFont& font,
    const QColor& color, const QString& text = QString())
{
    auto* label = Place(new Label(parent), name, x, y, width, height);
    SetDesignFont(label, font, color);
    label->SetBackground(colors::White);
    label->SetCaption(text);
    return label;
}

} // namespace

// Builds the notepad page with the general rule as fixed text. The lines that depend on the
// student's combination, Label7 and Label1, are filled by ShowCombination and Form.
TPolar::TPolar(lab::LabState& state)
    : FormWindow(WindowDesign())
    , m_state(state)
{
    setObjectName(QStringLiteral("Polar"));
    QWidget* client = Client();
    // The smaller font is for the general rule; the larger bold one is for the conclusion about
    // the student's own combination.
    const QFont rule = DesignFont(faces::MsSansSerif, 13);
    const QFont conclusion = DesignFont(faces::MsSansSerif, 16, Bold);

    Panel1 = Place(new Panel(client), "Panel1", 8, 8, 593, 449);
    Panel1->SetEdge(Panel::Edge::Raised);

    // Created before the labels, which share its parent: Qt stacks later siblings on top, so the
    // page stays behind the text.
    Image1 = Place(new PictureControl(Panel1), "Image1", 8, 8, 577, 433);
    Image1->SetPicture(QStringLiteral(":/pictures/notepad_page.jpg"), QStringLiteral("Страница блокнота"),
        QStringLiteral("Белая страница блокнота со спиралью слева на коричневом фоне; "
                       "на ней записано правило определения полярности отсчета."));

    // Has no text yet; Form writes the second half of the conclusion here when the window is
    // activated.
    Label1 = PageLabel(Panel1, "Label1", 96, 312, 0, 20, conclusion, colors::Black);
    Label2 = PageLabel(Panel1, "Label2", 96, 72, 434, 16, rule, colors::Navy,
        QStringLiteral("Полярность отсчета (его знак) определяется по первому символу"));
    Label3 = PageLabel(Panel1, "Label3", 96, 104, 279, 16, rule, colors::Navy,
        QStringLiteral("кодовой комбинации следующим образом:"));
    Label4 = PageLabel(Panel1, "Label4", 96, 144, 383, 16, rule, colors::Navy,
        QStringLiteral("если первый символ \"0\", то полярность ОТРИЦАТЕЛЬНАЯ,"));
    Label5 = PageLabel(Panel1, "Label5", 96, 176, 389, 16, rule, colors::Navy,
        QStringLiteral("если первый символ \"1\", то полярность ПОЛОЖИТЕЛЬНАЯ."));
    // First half of a sentence that Label1, placed below it, completes with the digit and the
    // polarity. Changing either wording means checking the other.
    Label6 = PageLabel(Panel1, "Label6", 96, 272, 341, 20, conclusion, colors::Black,
        QStringLiteral("Т.к первый символ в Вашей комбинации"));
    Label7 = PageLabel(Panel1, "Label7", 96, 216, 0, 20, DesignFont(faces::MsSansSerif, 16), colors::Black);

    BitBtn1 = Place(new GlyphButton(Panel1), "BitBtn1", 424, 376, 121, 33);
    BitBtn1->setText(QStringLiteral("Продолжить"));
    SetDesignFont(BitBtn1, DesignFont(faces::MsSansSerif, 13), colors::Navy);
    BitBtn1->SetGlyph(QStringLiteral(":/glyphs/exit.png"));

    // The window is the parent, so Qt deletes the player together with it.
    MediaPlayer1 = new narration::ClipPlayer(this);
    MediaPlayer1->setObjectName(QStringLiteral("MediaPlayer1"));

    // Registered once the labels and the player exist, because Form uses them.
    SetActivationHandler(this, &TPolar::Form);
    BindHandler(BitBtn1, &GlyphButton::clicked, this, &TPolar::Button1Click);
    // Fills Label7 already at construction; Form repeats this in case the combination has changed
    // since.
    ShowCombination();
}

TPolar::~TPolar() = default;

// Reads the combination through the m_state reference at each call, so one entered after this
// window was built appears the next time this runs.
void TPolar::ShowCombination()
{
    Label7->SetCaption(QStringLiteral("Ваша комбинация: ") + m_state.CodeCombination);
}

// Brings the texts in line with the current combination and then starts the narration. Only the
// first character is examined: "01100011" gives the negative text, and whatever does not start
// with '0' gives the positive one. Form therefore counts on m_state holding an accepted
// combination, which starts with '0' or '1'.
void TPolar::Form()
{
    ShowCombination();
    if (m_state.CodeCombination.startsWith(QLatin1Char('0')))
        Label1->SetCaption(QStringLiteral("\"0\", то полярность ОТРИЦАТЕЛЬНАЯ."));
    else
        Label1->SetCaption(QStringLiteral("\"1\", то полярность ПОЛОЖИТЕЛЬНАЯ."));
    // Requested on each run of Form, not just the first, and after the captions are set.
    MediaPlayer1->PlayClip(QStringLiteral("13.WAV"));
}

void TPolar::Button1Click()
{
    close();
}

} // namespace decoding

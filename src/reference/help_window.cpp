// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors
#include "reference/help_window.h"

#include "forms/design_fonts.h"
#include "forms/memo.h"
#include "lab/lab_error.h"
#include "narration/clip_player.h"
#include "reference/help_text/help_text.h"

#include <QPushButton>

using namespace forms;

namespace reference {

namespace {

// Shows a help text in a scrolling memo with a button that closes the window. The constructor only
// lays out the controls and registers Form as the activation handler. Form then reads the file,
// updates the memo if the text differs and plays a clip, in that order, so a failed load changes
// nothing and plays nothing.
FormDesign WindowDesign()
{
    // An invalid colour: the button-face colour of the desktop.
    return { QStringLiteral("Help"), QSize(546, 385), std::nullopt, QColor(), QStringLiteral(":/icons/question.png") };
}

const QString HelpFileName = QStringLiteral("Data001.txt");

} // namespace

// The clip player is held by reference, not owned, so it must outlive this window.
THelp::THelp(narration::ClipPlayer& clipPlayer)
    : FormWindow(WindowDesign())
    , m_clipPlayer(clipPlayer)
{
    setObjectName(QStringLiteral("Help"));
    QWidget* client = Client();

    Memo1 = Place(new Memo(client), "Memo1", 8, 8, 521, 297);
    SetDesignFont(Memo1, DesignFont(faces::Courier, 11));
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Memo1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // A placeholder that stays in the memo until Form first loads the file successfully.
    Memo1->SetLines({ QStringLiteral("Memo1") });
    Memo1->setAccessibleName(QStringLiteral("Справка"));

    BitBtn1 = Place(new QPushButton(QStringLiteral("Все ясно"), client), "BitBtn1", 240, 320, 75, 25);
    SetTabOrder({ Memo1, BitBtn1 });
    SetOpeningFocus(Memo1);

    SetActivationHandler(this, &THelp::Form);
    BindHandler(BitBtn1, &QPushButton::clicked, this, &THelp::BitBtn1Click);
}

THelp::~THelp() = default;

void THelp::Form()
{
    const reference::help_text::LoadResult loaded = reference::help_text::Load(HelpFileName);
    // This status also covers a file that is not a regular one and a read that fails partway.
    if (loaded.Status == reference::help_text::LoadStatus::CannotOpen)
        throw lab::LabError(QStringLiteral("Cannot open file %1").arg(HelpFileName));
    // The limit is Load's default of 1024 * 1024 bytes: a file of 1048576 bytes still loads, one
    // byte more ends here.
    if (loaded.Status == reference::help_text::LoadStatus::TooLarge)
        throw lab::LabError(QStringLiteral("Text exceeds memo capacity"));
    // An unchanged text leaves the memo, its caret and its scroll position alone.
    if (loaded.Lines != Memo1->Lines())
        Memo1->SetLines(loaded.Lines);
    m_clipPlayer.PlayClip(QStringLiteral("12.WAV"));
}

void THelp::BitBtn1Click()
{
    close();
}

} // namespace reference

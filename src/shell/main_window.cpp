// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors
#include "shell/main_window.h"

#include "admission/admission_window.h"
#include "decoding/theory_hub.h"
#include "forms/bevel.h"
#include "forms/design_fonts.h"
#include "forms/glyph_button.h"
#include "forms/label.h"
#include "forms/palette_colors.h"
#include "reference/gallery_window.h"
#include "reference/help_window.h"
#include "scheme/scheme_window.h"
#include "shell/window_set.h"

using namespace forms;

namespace shell {

namespace {

// Lays out the start window from fixed coordinates and ties its buttons to handlers that open the
// other windows of the shared WindowSet modally or close the program. The test and theory handlers
// clear the screen first and put it back when the modal window returns; the help, scheme and
// samples handlers leave it as it stands. The test's score comes back through WindowSet::State, is
// held against PassMark and kept as AdmissionGranted, and the theory and scheme buttons are
// enabled from that.
FormDesign MainWindowDesign()
{
    return { QStringLiteral("Декодер"), QSize(801, 572), QPoint(-1, -1), colors::Silver,
        QStringLiteral(":/icons/main.png") };
}

// The fixed left edge and width centre a button in the bevels: 72 is 32 right of their edge at 40,
// and 72 + 169 = 241 is 32 short of their right edge at 273. The glyph is a bare resource name,
// without folder or extension.
GlyphButton* SectionButton(QWidget* parent, const char* name, int y, const QString& caption, const QColor& color,
    const char* glyph, int spacing)
{
    auto* button = Place(new GlyphButton(parent), name, 72, y, 169, 33);
    button->setText(caption);
    SetDesignFont(button, DesignFont(faces::MsSansSerif, 13), color);
    button->SetGlyph(QStringLiteral(":/glyphs/%1.png").arg(QLatin1String(glyph)));
    button->SetSpacing(spacing);
    return button;
}

} // namespace

// WindowSet builds this window first, from its own constructor, so the other windows do not exist
// yet. Store the reference here and reach through it in the handlers, which run once the set is
// complete.
TForm1::TForm1(WindowSet& windows)
    : FormWindow(MainWindowDesign(), true)
    , m_windows(windows)
{
    setObjectName(QStringLiteral("Form1"));
    QWidget* client = Client();

    Label1 = Place(new Label(client, false), "Label1", 392, 200, 348, 110);
    SetDesignFont(Label1, DesignFont(faces::CourierNew, 96, Bold), colors::Grey);
    Label1->SetCaption(QStringLiteral("ИКМ-30"));

    Label2 = Place(new Label(client, false), "Label2", 536, 496, 209, 13);
    Label2->SetCaption(QStringLiteral("Лабораторная работа: декодер ИКМ-30"));

    Label3 = Place(new Label(client, false), "Label3", 432, 96, 266, 73);
    SetDesignFont(Label3, DesignFont(faces::CourierNew, 64, Bold), colors::Grey);
    Label3->SetCaption(QStringLiteral("Декодер"));

    Bevel1 = Place(new Bevel(client), "Bevel1", 40, 48, 233, 313);
    Bevel2 = Place(new Bevel(client), "Bevel2", 40, 376, 233, 97);

    TestButton = SectionButton(client, "TestButton", 128, QStringLiteral("Тестирование"), colors::Navy, "test", 7);
    TestButton->setToolTip(QStringLiteral("Пройдите тестирование"));

    WorkButton = SectionButton(client, "WorkButton", 176, QStringLiteral("Теория"), colors::Navy, "work", 50);
    // Starts disabled together with PracticButton; Button1Click and Label2Click enable the two as
    // a pair.
    WorkButton->setEnabled(false);
    WorkButton->setToolTip(QStringLiteral("Теоретические основы декодирования"));

    ExitButton = SectionButton(client, "ExitButton", 408, QStringLiteral("Выход"), colors::Navy, "exit", 50);
    ExitButton->setToolTip(QStringLiteral("Выход из программы"));

    StaticText1 = Place(new StaticText(client), "StaticText1", 360, 344, 425, 33);
    SetDesignFont(StaticText1, DesignFont(faces::CourierNew, 16), colors::Red);
    StaticText1->SetCaption(QStringLiteral("  Для допуска к лабораторной работе нужно"));

    PracticButton = SectionButton(client, "PracticButton", 224, QStringLiteral("Схема"), colors::Navy, "practic", 55);
    PracticButton->setEnabled(false);
    PracticButton->setToolTip(QStringLiteral("Схема декодера"));

    HelpButton = SectionButton(client, "HelpButton", 80, QStringLiteral("Справка"), colors::Maroon, "help", 45);
    HelpButton->setToolTip(QStringLiteral("Как пользоваться программой"));

    SamplesButton
        = SectionButton(client, "SamplesButton", 288, QStringLiteral("ИКМ в жизни"), colors::Green, "samples", 10);

    StaticText2 = Place(new StaticText(client), "StaticText2", 368, 400, 425, 25);
    SetDesignFont(StaticText2, DesignFont(faces::CourierNew, 16), colors::Red);
    // The 4 and 6 are plain text here, while Button1Click uses PassMark and QuestionCount, so a
    // change of those constants has to be repeated in this caption.
    StaticText2->SetCaption(QStringLiteral("ответить не меньше чем на 4 вопроса из 6"));

    // The order follows the buttons down the screen (y = 80, 128, 176, 224, 288, 408), which is
    // not the order they are created in.
    SetTabOrder({ HelpButton, TestButton, WorkButton, PracticButton, SamplesButton, ExitButton });

    BindHandler(HelpButton, &GlyphButton::clicked, this, &TForm1::HelpButtonClick);
    BindHandler(TestButton, &GlyphButton::clicked, this, &TForm1::Button1Click);
    BindHandler(WorkButton, &GlyphButton::clicked, this, &TForm1::Button2Click);
    BindHandler(PracticButton, &GlyphButton::clicked, this, &TForm1::PracticButtonClick);
    BindHandler(SamplesButton, &GlyphButton::clicked, this, &TForm1::SamplesButtonClick);
    BindHandler(ExitButton, &GlyphButton::clicked, this, &TForm1::Button3Click);
    BindHandler(Label2, &Label::Clicked, this, &TForm1::Label2Click);
}

TForm1::~TForm1() = default;

void TForm1::HelpButtonClick()
{
    m_windows.Help->ShowModal();
}

void TForm1::Button1Click()
{
    // Closing both sections before the test means that a failed attempt leaves them closed, even
    // if Label2Click had opened them.
    HideSectionControls();
    WorkButton->setEnabled(false);
    PracticButton->setEnabled(false);
    // The score is read right after this call, so the handler counts on ShowModal returning when
    // the test window has closed.
    m_windows.Test->ShowModal();
    ShowControls({ Label1, Label3, SamplesButton, Bevel1, Bevel2, HelpButton, WorkButton, PracticButton, ExitButton,
        TestButton, StaticText1, StaticText2 });
    // This handler sets the flag but does not clear it, so a lower score on a later attempt does
    // not take an earlier admission away.
    if (m_windows.State.CorrectAnswerCount >= admission::PassMark)
        m_windows.State.AdmissionGranted = true;
    if (m_windows.State.AdmissionGranted) {
        WorkButton->setEnabled(true);
        PracticButton->setEnabled(true);
        // The list above has just shown the notice again along with everything else, so it is
        // hidden after that call, not before.
        SetAdmissionNoticeVisible(false);
    }
    // The focus goes on with the work, and a screen reader tells the result the window shows.
    const int correct = m_windows.State.CorrectAnswerCount;
    if (m_windows.State.AdmissionGranted) {
        // Focus comes after showing and enabling, because a hidden or disabled widget cannot take
        // it at once.
        WorkButton->setFocus(Qt::OtherFocusReason);
        Announce(
            QStringLiteral("Допуск получен: правильных ответов %1 из %2.").arg(correct).arg(admission::QuestionCount));
    } else {
        TestButton->setFocus(Qt::OtherFocusReason);
        Announce(QStringLiteral("Допуск не получен: правильных ответов %1 из %2, нужно не меньше %3.")
                     .arg(correct)
                     .arg(admission::QuestionCount)
                     .arg(admission::PassMark));
    }
}

void TForm1::Button2Click()
{
    HideSectionControls();
    m_windows.Work->ShowModal();
    ShowControls({ Label1, Label3, SamplesButton, Bevel1, Bevel2 });
    // Neither list names the notice, which HideSectionControls has hidden: whoever got into the
    // theory no longer needs it. PracticButton can take the focus below because it is enabled
    // whenever WorkButton is.
    SetAdmissionNoticeVisible(false);
    ShowControls({ HelpButton, WorkButton, PracticButton, ExitButton, TestButton });
    // The scheme is the next part of the work.
    PracticButton->setFocus(Qt::OtherFocusReason);
}

void TForm1::PracticButtonClick()
{
    m_windows.Shem->ShowModal();
}

void TForm1::SamplesButtonClick()
{
    m_windows.Samples->ShowModal();
}

void TForm1::Button3Click()
{
    // WindowSet::Start connects this window's Closed signal to the application's quit, so this
    // ends the event loop as well.
    close();
}

void TForm1::Label2Click()
{
    // Opens the sections on the screen alone and leaves AdmissionGranted as it is, so the next
    // test decides again from the state.
    WorkButton->setEnabled(true);
    PracticButton->setEnabled(true);
    SetAdmissionNoticeVisible(false);
}

// Everything but the credit label gives way to the test and the theory hub.
void TForm1::HideSectionControls()
{
    // Button1Click and Button2Click bring the controls back from lists of their own; a control
    // added here but not there would stay hidden.
    HideControls({ Label1, Label3, Bevel1, Bevel2, SamplesButton, HelpButton, WorkButton, PracticButton, ExitButton,
        TestButton, StaticText1, StaticText2 });
}

// The two texts are halves of one sentence, so they are shown and hidden together.
void TForm1::SetAdmissionNoticeVisible(bool visible)
{
    StaticText1->setVisible(visible);
    StaticText2->setVisible(visible);
}

} // namespace shell

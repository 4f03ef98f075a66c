// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors
#include "decoding/value_walkthrough.h"

#include "decoding/table_window.h"
#include "forms/design_fonts.h"
#include "forms/glyph_button.h"
#include "forms/label.h"
#include "forms/palette_colors.h"
#include "forms/panel.h"
#include "forms/picture_control.h"
#include "forms/screen_reader.h"
#include "forms/shape.h"
#include "lab/lab_state.h"
#include "narration/clip_player.h"

#include <QPushButton>

using namespace decoding::model;

using namespace forms;

namespace decoding {

namespace {

// Leads the user from a code combination to the sample value over an intro and four step pages,
// with a bar picture below that grows along with the steps. The constructor builds all pages on
// the same spot, and the click handlers hide one and show the next. Form runs on activation: it
// decodes the combination from the lab state once into CurrentDecoding and fills the captions of
// all pages, so the later clicks only reveal pages and draw bars from that stored result. The
// steps must run in page order, since the last one stacks its bar on the one drawn in step 1.
FormDesign WindowDesign()
{
    return { QStringLiteral("Определение величины отсчета"), QSize(610, 531), std::nullopt, colors::Silver,
        QStringLiteral(":/icons/theory.png") };
}

const QString NotepadStrip = QStringLiteral(":/pictures/notepad_strip.jpg");

// The bar picture's scale, in pixels of its panel: the time axis the bars stand on, and the height
// of the main reference's bar, the whole that the model's bar fractions are parts of. The value
// stands a few pixels above the top of its bar.
constexpr int TimeAxisTop = 180;
constexpr int WholeBarHeight = 70;
constexpr int ValueAboveBar = 5;

// Turns a fraction of the whole bar into pixels: 0.5 gives 35 and 1 gives 70. A positive fraction
// below 1/70 gives 0, which callers see as no bar.
int BarPixels(double fraction)
{
    return static_cast<int>(fraction * WholeBarHeight); // truncated toward zero
}

// A page: a raised panel over the same place of the window, beginning with the notepad picture.
Panel* Page(QWidget* parent, const char* name, const char* pictureName, PictureControl** picture)
{
    // The five pages share this rectangle, so just one of them may be visible at a time; the click
    // handlers keep to that by hiding the old page before showing the new one.
    auto* page = Place(new Panel(parent), name, 8, 8, 585, 257);
    page->SetEdge(Panel::Edge::Raised);
    *picture = Place(new PictureControl(page), pictureName, 8, 8, 569, 241);
    (*picture)->SetPicture(NotepadStrip, QStringLiteral("Страница блокнота"),
        QStringLiteral("Белая страница блокнота со спиралью слева на коричневом фоне; "
                       "на ней записан очередной шаг определения величины отсчета."));
    return page;
}

Label* Text(QWidget* page, const char* name, int x, int y, const QFont& font, const QColor& color,
    const QString& text = QString())
{
    // The label is placed with zero width and height, so callers choose only its position. Those
    // that leave out the text get an empty label to be filled later.
    auto* label = Place(new Label(page), name, x, y, 0, 0);
    SetDesignFont(label, font, color);
    label->SetCaption(text);
    return label;
}

QFont PageFont()
{
    return DesignFont(faces::MsSansSerif, 11);
}

Label* Heading(QWidget* page, const char* name, const QString& text)
{
    // The position is fixed here so that the heading stays in the same spot from page to page;
    // StepDigit does the same for the step number.
    return Text(page, name, 224, 40, DesignFont(faces::Arial, 19, Bold | Italic), colors::Red, text);
}

Label* StepDigit(QWidget* page, const char* name, const QString& digit)
{
    return Text(page, name, 72, 216, DesignFont(faces::MsSansSerif, 19), colors::Grey, digit);
}

// Coordinates are relative to the parent. The intro's button sits on the window at (480, 208) and
// the others on their pages at (472, 200); as a page starts at (8, 8), both come out at the same
// place on screen.
QPushButton* NextButton(QWidget* parent, const char* name, int x, int y)
{
    auto* button = Place(new QPushButton(QStringLiteral("Дальше"), parent), name, x, y, 89, 33);
    SetDesignFont(button, DesignFont(faces::MsSansSerif, 13), colors::Navy);
    return button;
}

Shape* Bar(QWidget* parent, const char* name, const QColor& color)
{
    // A bar starts with no height on the time axis. Since y grows downward, drawing it upward
    // takes both a new height and a new top, set through SetHeight and SetTop.
    auto* bar = Place(new Shape(parent), name, 88, TimeAxisTop, 41, 0);
    bar->SetFill(color);
    bar->SetOutline(color);
    return bar;
}

Label* LevelText(QWidget* parent, const char* name, int x, int y, const QColor& color)
{
    auto* label = Text(parent, name, x, y, DesignFont(faces::MsSansSerif, 11, Bold), color);
    label->SetBackground(colors::Teal);
    return label;
}

void SetTop(QWidget* control, int top)
{
    // Keeps x, so a bar or its value moves only up or down.
    control->move(control->x(), top);
}

void SetHeight(QWidget* control, int height)
{
    // The top edge stays where it is, so a resize alone would make a bar grow down through the
    // time axis.
    control->resize(control->width(), height);
}

} // namespace

TValue2::TValue2(lab::LabState& state, TTable& table)
    : FormWindow(WindowDesign())
    , m_state(state)
    , m_table(table)
{
    setObjectName(QStringLiteral("Value2"));
    QWidget* client = Client();
    const QFont page = PageFont();
    const QFont navy16 = DesignFont(faces::MsSansSerif, 16);
    const QFont digits19 = DesignFont(faces::MsSansSerif, 19, Bold);
    const QFont weights16 = DesignFont(faces::MsSansSerif, 16, Bold);
    const QFont rule13 = DesignFont(faces::MsSansSerif, 13, Underline);
    const QString spaces16(16, QLatin1Char(' '));

    Panel1 = Page(client, "Panel1", "Image2", &Image2);
    const QFont intro = DesignFont(faces::Arial, 16, Bold | Italic);
    Label1 = Text(Panel1, "Label1", 103, 88, intro, colors::Maroon,
        QStringLiteral("Величина отсчета кодируется и, соответственно,"));
    Label2 = Text(Panel1, "Label2", 104, 120, intro, colors::Maroon, QStringLiteral("декодируется в два этапа."));
    Label49 = Text(Panel1, "Label49", 104, 152, navy16, colors::Navy,
        QStringLiteral("(рекомендуется записывать дальнейшие рассуждения)"));

    // The button is a child of the window, not of Panel1, and is created after it so that it lies
    // on top. Hiding Panel1 therefore does not hide it, and the two have to be shown and hidden
    // together.
    BitBtn1 = NextButton(client, "BitBtn1", 480, 208);

    // This panel starts at y 272, below the pages, which end at 265, so it stays in view through
    // all steps. Its picture is created first because later siblings are drawn over earlier ones,
    // and the bars and numbers must lie above the axes.
    Panel2 = Place(new Panel(client), "Panel2", 136, 272, 249, 225);
    Panel2->SetEdge(Panel::Edge::Raised);
    Image3 = Place(new PictureControl(Panel2), "Image3", 8, 8, 233, 209);
    Image3->SetPicture(QStringLiteral(":/pictures/axes.png"), QStringLiteral("График отсчета"),
        QStringLiteral("Оси графика: вертикальная ось величины и горизонтальная ось времени t. "
                       "Синий столбик - основной эталонный сигнал, красный над ним - сумма "
                       "дополнительных эталонных сигналов."));
    // The frame marks the segment's range. It covers rows 40 to 110, and a main bar of the full 70
    // pixels has its top at 180 - 70 = 110, so the frame's lower edge meets the bar. Label3 and
    // Label53 put the lower and upper bounds beside these two edges.
    Shape2 = Place(new Shape(Panel2), "Shape2", 88, 40, 41, 71);
    Shape2->SetFill(colors::Teal);
    Shape2->SetOutline(colors::Navy, Qt::DotLine);
    Shape2->hide();
    Label3 = LevelText(Panel2, "Label3", 16, 104, colors::Navy);
    Label53 = LevelText(Panel2, "Label53", 16, 32, colors::Navy);
    Shape2->setAccessibleName(QStringLiteral("Границы сегмента"));
    Shape1 = Bar(Panel2, "Shape1", colors::Navy);
    Shape1->setAccessibleName(QStringLiteral("Основной эталонный сигнал"));
    Shape3 = Bar(Panel2, "Shape3", colors::Maroon);
    Shape3->setAccessibleName(QStringLiteral("Сумма дополнительных эталонных сигналов"));
    Label54 = LevelText(Panel2, "Label54", 56, 180, colors::White);

    Panel3 = Page(client, "Panel3", "Image4", &Image4);
    Label6 = StepDigit(Panel3, "Label6", QStringLiteral("1"));
    Label4 = Text(Panel3, "Label4", 88, 72, page, colors::Black,
        QStringLiteral("Сначала определяется сегмент, в котором находится отсчет."));
    // This sentence runs on in Label17, which is created further down but stands between this line
    // and Label7 on the page.
    Label5 = Text(Panel3, "Label5", 87, 96, page, colors::Black,
        QStringLiteral("Каждый сегмент имеет свой номер (от 0 до 7). Этот номер в двоичном представлении "));
    Label7 = Text(
        Panel3, "Label7", 88, 144, page, colors::Black, QStringLiteral("Это второй, третий и четвертый символы:"));
    // The combination is split over three labels so that the middle part, the segment number in
    // binary, can be red. These labels stay empty until Form fills them.
    Label8 = Text(Panel3, "Label8", 312, 136, digits19, colors::Black);
    Label9 = Text(Panel3, "Label9", 328, 136, digits19, colors::Red);
    Label10 = Text(Panel3, "Label10", 368, 136, digits19, colors::Black);
    Label11 = Text(Panel3, "Label11", 424, 144, page, colors::Black, QStringLiteral("т.е. номер сегмента - "));
    Label12 = Text(Panel3, "Label12", 536, 136, DesignFont(faces::MsSansSerif, 19), colors::Red);
    // The main reference and the upper bound stand in the two 16-space gaps of this line.
    Label13 = Text(Panel3, "Label13", 88, 168, page, colors::Black,
        QStringLiteral("Это  означает, что величина сигнала находится между") + spaces16 + QStringLiteral("и")
            + spaces16 + QStringLiteral(", т.е.") + QString(15, QLatin1Char(' ')));
    Label14 = Text(Panel3, "Label14", 368, 160, DesignFont(faces::MsSansSerif, 19), colors::Black);
    // The stand-in face sets the sentence wider than the designed one, so that its "между" ends
    // 2 px before this label: the number starts one pixel into the label, which keeps a space's
    // width on both sides of a four-digit main reference.
    Label14->setIndent(1);
    Label15 = Text(Panel3, "Label15", 424, 160, DesignFont(faces::MsSansSerif, 19), colors::Black);
    Label16 = Text(Panel3, "Label16", 144, 192, navy16, colors::Navy);
    Label17
        = Text(Panel3, "Label17", 88, 120, page, colors::Black, QStringLiteral("заключен внутри кодовой комбинации."));
    Label30 = Heading(Panel3, "Label30", QStringLiteral("Первое:"));
    BitBtn2 = NextButton(Panel3, "BitBtn2", 472, 200);

    Panel4 = Page(client, "Panel4", "Image5", &Image5);
    Label18 = StepDigit(Panel4, "Label18", QStringLiteral("2"));
    // The paragraph is one label per line, 16 pixels apart. Its second line is Label28 and its
    // last Label29, both created later, so follow the y values and not the label numbers when
    // changing the text.
    Label19 = Text(Panel4, "Label19", 80, 72, page, colors::Black,
        QStringLiteral("Необходимо определить, сколько нужно прибавить к ОСНОВНОМУ ЭТАЛОННОМУ СИГНАЛУ, "));
    Label20 = Text(Panel4, "Label20", 80, 104, page, colors::Black,
        QStringLiteral("эталонные сигналы, но и по четыре ДОПОЛНИТЕЛЬНЫХ ЭТАЛОННЫХ СИГНАЛА. (для каж-"));
    Label21 = Text(Panel4, "Label21", 80, 120, page, colors::Black,
        QStringLiteral("дого сегмента они разные), комбинируя которые можно восстановить исходный отсчет."));
    Label22 = Text(Panel4, "Label22", 80, 136, page, colors::Black,
        QStringLiteral("О том какие дополнительные эталонные сигналы соответствуют разным сегментам можно "));
    // ">>" stands in the 17-space gap of this line.
    Label23 = Text(Panel4, "Label23", 80, 152, page, colors::Black,
        QStringLiteral("узнать из таблицы, нажав кнопку :") + QString(17, QLatin1Char(' '))
            + QStringLiteral(".  Для Вашей комбинации ЭТАЛОННЫЕ "));
    Label24 = Text(Panel4, "Label24", 152, 182, navy16, colors::Navy, QStringLiteral("Основной:"));
    Label25 = Text(Panel4, "Label25", 152, 206, navy16, colors::Navy, QStringLiteral("Дополнительные:"));
    Label26 = Text(Panel4, "Label26", 296, 182, weights16, colors::Red);
    Label27 = Text(Panel4, "Label27", 296, 206, weights16, colors::Red);
    Label28 = Text(Panel4, "Label28", 80, 88, page, colors::Black,
        QStringLiteral("чтобы восстановить отсчет. Для этого каждому сегменту соответствуют не только основные"));
    Label29 = Text(Panel4, "Label29", 80, 168, page, colors::Black, QStringLiteral("СИГНАЛЫ следующие:"));
    Label31 = Heading(Panel4, "Label31", QStringLiteral("Второе:"));
    BitBtn3 = NextButton(Panel4, "BitBtn3", 472, 200);
    Button5 = Place(new QPushButton(QStringLiteral(">>"), Panel4), "Button5", 264, 150, 41, 17);

    Panel5 = Page(client, "Panel5", "Image6", &Image6);
    Label32 = StepDigit(Panel5, "Label32", QStringLiteral("3"));
    Label33 = Text(Panel5, "Label33", 88, 72, page, colors::Black,
        QStringLiteral("Сопоставим дополнительные эталоные сигналы с последними четырьмя символами "));
    // Each weight stands directly above the character that selects it.
    Label34 = Text(Panel5, "Label34", 384, 104, weights16, colors::Red);
    Label35 = Text(Panel5, "Label35", 432, 104, weights16, colors::Red);
    Label36 = Text(Panel5, "Label36", 480, 104, weights16, colors::Red);
    Label37 = Text(Panel5, "Label37", 528, 104, weights16, colors::Red);
    Label38 = Text(Panel5, "Label38", 384, 128, weights16, colors::Red);
    Label39 = Text(Panel5, "Label39", 432, 128, weights16, colors::Red);
    Label40 = Text(Panel5, "Label40", 480, 128, weights16, colors::Red);
    Label41 = Text(Panel5, "Label41", 528, 128, weights16, colors::Red);
    Label42
        = Text(Panel5, "Label42", 88, 104, navy16, colors::Navy, QStringLiteral("Дополнительные эталонные сигналы:"));
    Label43 = Text(Panel5, "Label43", 88, 128, navy16, colors::Navy, QStringLiteral("Последние символы комбинации:"));
    Label44 = Text(Panel5, "Label44", 88, 88, page, colors::Black, QStringLiteral("Вашей кодовой комбинации:"));
    Label45 = Heading(Panel5, "Label45", QStringLiteral("Далее:"));
    Label46 = Text(Panel5, "Label46", 104, 160, rule13, colors::Maroon,
        QStringLiteral("если дополнительному эталонному сигналу соответствует единица,"));
    Label47 = Text(Panel5, "Label47", 104, 192, rule13, colors::Maroon, QStringLiteral(" если ноль, то - нет"));
    Label48
        = Text(Panel5, "Label48", 80, 152, DesignFont(faces::Peterburg, 60, Bold), colors::Red, QStringLiteral("!"));
    // The middle line of the rule: it stands at y 176, between Label46 at 160 and Label47 at 192.
    Label52 = Text(Panel5, "Label52", 104, 176, rule13, colors::Maroon,
        QStringLiteral("то он добавляется к основному эталонному сигналу,"));
    BitBtn4 = NextButton(Panel5, "BitBtn4", 472, 200);

    // The last page has no "Дальше" button, as no step follows it.
    Panel6 = Page(client, "Panel6", "Image1", &Image1);
    Label50 = StepDigit(Panel6, "Label50", QStringLiteral("4"));
    Label63 = Heading(Panel6, "Label63", QStringLiteral("Итак,"));
    // The stand-in face sets the widest formula ("1024 + 512⋅1 + … = 1984") so that the ink of its
    // bold italic end reaches the page's border: the spaces around the operators give a pixel each.
    QFont formulaFont = DesignFont(faces::Symbol, 21, Bold | Italic);
    formulaFont.setWordSpacing(-1);
    Label51 = Text(Panel6, "Label51", 96, 104, formulaFont, colors::Green);
    Label55 = Text(Panel6, "Label55", 80, 168, DesignFont(faces::MsSansSerif, 11, Bold), colors::Black,
        QStringLiteral("На рисунке показаны:"));
    Label56 = Text(
        Panel6, "Label56", 224, 168, page, colors::Navy, QStringLiteral("Синим цветом - основной эталонный сигнал"));
    Label57 = Text(Panel6, "Label57", 224, 192, page, colors::Maroon,
        QStringLiteral("Красным цветом - сумма дополнительных эталонных сигналов"));

    // The exit button belongs to the window and lies outside the pages, so the walkthrough can be
    // left from any step.
    BitBtn5 = Place(new GlyphButton(client), "BitBtn5", 432, 328, 105, 33);
    BitBtn5->setText(QStringLiteral("Выход"));
    SetDesignFont(BitBtn5, DesignFont(faces::MsSansSerif, 13), colors::Navy);
    BitBtn5->SetGlyph(QStringLiteral(":/glyphs/exit.png"));
    BitBtn5->SetSpacing(15);

    // The window is the player's parent and deletes it, so the destructor has nothing to release.
    MediaPlayer1 = new narration::ClipPlayer(this);
    MediaPlayer1->setObjectName(QStringLiteral("MediaPlayer1"));

    // Form refills the window on activation, which lets one window object serve different
    // combinations in turn.
    SetActivationHandler(this, &TValue2::Form);
    BindHandler(BitBtn1, &QPushButton::clicked, this, &TValue2::BitBtn1Click);
    BindHandler(BitBtn2, &QPushButton::clicked, this, &TValue2::BitBtn2Click);
    BindHandler(BitBtn3, &QPushButton::clicked, this, &TValue2::BitBtn3Click);
    BindHandler(BitBtn4, &QPushButton::clicked, this, &TValue2::BitBtn4Click);
    BindHandler(Button5, &QPushButton::clicked, this, &TValue2::Button5Click);
    BindHandler(BitBtn5, &GlyphButton::clicked, this, &TValue2::BitBtn5Click);
    // Only the intro page shows from the start: an opening whose clip cannot be opened keeps
    // what the window held before, and before the first opening that is this.
    ShowIntroPage();
}

TValue2::~TValue2() = default;

// Only the page and the bars are reset here. Shape3 keeps its old top, which does not show at zero
// height and is set again in the last step. The frame and the bound captions are left to Form,
// because at construction they are already hidden and empty.
void TValue2::ShowIntroPage()
{
    ShowControls({ Panel1, BitBtn1 });
    HideControls({ Panel3, Panel4, Panel5, Panel6 });
    SetTop(Shape1, TimeAxisTop);
    SetHeight(Shape1, 0);
    SetHeight(Shape3, 0);
}

void TValue2::Form()
{
    // The clip comes before any change to the window, so that an opening whose clip fails leaves
    // the earlier contents alone.
    MediaPlayer1->PlayClip(QStringLiteral("03.WAV"));
    ShowIntroPage();
    // Clears what the previous run may have left: the frame and both bounds if it stopped after
    // step 1, or the value and the lower bound if it reached the end.
    Shape2->hide();
    Label53->SetCaption(QString());
    Label54->SetCaption(QString());
    Label3->SetCaption(QString());

    // The later steps read this stored result and do not decode again, so the pages and the bars
    // agree with each other.
    CurrentDecoding = DecodeCombination(m_state.CodeCombination);
    const QString& combination = m_state.CodeCombination;
    const SegmentRow& row = CurrentDecoding.Row;

    // For "10110101" the three parts are "1", "011" and "0101"; the middle one is binary for
    // segment 3. Where the text is too short, mid returns an empty string and the caption stays
    // blank.
    Label8->SetCaption(combination.mid(0, 1));
    Label9->SetCaption(combination.mid(1, 3));
    Label10->SetCaption(combination.mid(4, 4));
    Label12->SetCaption(row.SegmentNumberText);
    Label14->SetCaption(row.MainReferenceText);
    Label15->SetCaption(row.UpperBoundText);
    Label16->SetCaption(FormatMainReferenceSentence(CurrentDecoding));

    Label26->SetCaption(row.MainReferenceText);
    Label27->SetCaption(FormatAdditionalReferences(CurrentDecoding));

    // Both arrays run from left to right in the same order, so index i pairs a weight with the
    // character shown below it.
    Label* weights[] = { Label34, Label35, Label36, Label37 };
    Label* characters[] = { Label38, Label39, Label40, Label41 };
    for (int i = 0; i < 4; ++i) {
        weights[i]->SetCaption(QString::number(row.AdditionalReferences[static_cast<std::size_t>(i)]));
        // The selecting characters begin at index 4, after the first character and the three
        // segment digits. With "10110101" they are 0, 1, 0, 1, so the second and fourth weights
        // are the ones added.
        characters[i]->SetCaption(combination.mid(4 + i, 1));
    }

    // The formula is prepared now, although its page appears only in the last step.
    Label51->SetCaption(FormatValueFormula(CurrentDecoding));
}

void TValue2::BitBtn1Click()
{
    MediaPlayer1->PlayClip(QStringLiteral("04.WAV"));
    // The intro page's "Дальше" goes with its page: covered by the later pages, it must not be
    // reachable by the keyboard or a screen reader either.
    HideControls({ Panel1, BitBtn1 });
    ShowControls({ Panel3 });
    // In segment "000" the main reference is zero and so is its bar. The guard then leaves the
    // bar, the frame and both bounds out of the picture.
    const int mainReference = BarPixels(ValueBars(CurrentDecoding).MainReference);
    if (mainReference > 0) {
        // Height and top change together to keep the bar's foot on the axis: 70 pixels put the top
        // at 110, and 110 + 70 is 180 again.
        SetHeight(Shape1, mainReference);
        SetTop(Shape1, TimeAxisTop - mainReference);
        Shape2->show();
        // The main reference is also the segment's lower bound, so its text labels the bottom of
        // the frame.
        Label3->SetCaption(CurrentDecoding.Row.MainReferenceText);
        Label53->SetCaption(CurrentDecoding.Row.UpperBoundText);
    }
    // The keyboard goes on with the next page's "Дальше", and a screen reader reads the page.
    BitBtn2->setFocus();
    Announce(ReadingText(Panel3));
}

void TValue2::BitBtn2Click()
{
    // Only the page changes in this step and the next; the bar picture stays as step 1 drew it.
    MediaPlayer1->PlayClip(QStringLiteral("05.WAV"));
    HideControls({ Panel3 });
    ShowControls({ Panel4 });
    // The button just pressed is hidden with its page, so the focus is handed to the next page's
    // button for the keyboard user to go on.
    BitBtn3->setFocus();
    Announce(ReadingText(Panel4));
}

void TValue2::BitBtn3Click()
{
    MediaPlayer1->PlayClip(QStringLiteral("06.WAV"));
    HideControls({ Panel4 });
    ShowControls({ Panel5 });
    BitBtn4->setFocus();
    Announce(ReadingText(Panel5));
}

void TValue2::BitBtn4Click()
{
    HideControls({ Panel5 });
    ShowControls({ Panel6 });
    // Both bars come from one set of fractions. The main one is needed again here because step 1
    // does not store its pixel height.
    const BarFractions bars = ValueBars(CurrentDecoding);
    // The additions stand on the main reference's bar, or on the axis in segment "000".
    const int base = TimeAxisTop - BarPixels(bars.MainReference);
    // With fractions 1 and 0.5 the base is 180 - 70 = 110 and h is 35, so the red bar runs from 75
    // down to 110 and the value is placed at 70. Each fraction is truncated separately, and the
    // base uses the same conversion as step 1, so the two bars meet without a gap.
    const int h = BarPixels(bars.Additions);
    SetHeight(Shape3, h);
    SetTop(Shape3, base - h);
    Label54->SetCaption(QString::number(CurrentDecoding.SampleValue));
    // With no additions h is 0, and the value stands right above the main bar, or at 175 above the
    // axis if that is missing too.
    SetTop(Label54, base - h - ValueAboveBar);
    // The exact value replaces the range, so the frame and its upper bound go. Label3 stays, since
    // it still names the height of the main bar.
    Shape2->hide();
    Label53->SetCaption(QString());
    Announce(ReadingText(Panel6));
}

void TValue2::Button5Click()
{
    // The table opens modally over step 2 and changes nothing here, so the walkthrough continues
    // on the same page once it is closed.
    m_table.ShowModal();
}

void TValue2::BitBtn5Click()
{
    // Closing resets nothing; the page, the bars and the decoding stay as they are until Form runs
    // again.
    close();
}

} // namespace decoding

// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors
#include "scheme/scheme_window.h"

#include "forms/design_fonts.h"
#include "forms/glyph_button.h"
#include "forms/label.h"
#include "forms/memo.h"
#include "forms/palette_colors.h"
#include "forms/panel.h"
#include "forms/picture_control.h"
#include "narration/clip_player.h"

#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <cstddef>

using namespace forms;

namespace scheme {

namespace {

// Builds the decoder scheme window and ties its buttons and timer to the run held in State. The
// window has two modes that share one corner: Panel3 offers block descriptions or the run, and
// Panel2 replaces it while the run is worked through. Clicks and timer ticks change only
// State.Run, and ShowRun then copies its positions and stage to the marker labels and to Button1.
// Texts go to the memo and are announced as joined sentences. ResetScheme brings everything back
// to the first mode, at the end of construction, on activation and after the last stage.
FormDesign WindowDesign()
{
    return { QStringLiteral("Структурная схема декодера ИКМ-30"), QSize(801, 572), QPoint(0, 0), colors::Silver,
        QStringLiteral(":/icons/board.png") };
}

// The block descriptions, one memo line each.
const QStringList ConverterDescription {
    QString(),
    QStringLiteral("                                 ***"),
    QStringLiteral("Назначение преобразователя последо-"),
    QStringLiteral("вательного кода в параллельный - рас-"),
    QStringLiteral("пределение импульсов, поступающих"),
    QStringLiteral("на вход декодера с соответствии с их"),
    QStringLiteral("номерами по соответствующим выхо-"),
    QStringLiteral("дам преобразователя:"),
    QStringLiteral("  первый импульс - на первый выход,"),
    QStringLiteral("  второй импульс - на второй выход,"),
    QStringLiteral("  третий импульс - на третий выход"),
    QStringLiteral("и так далее - все 8 импульсов в кодо-"),
    QStringLiteral("вой комбинации"),
};

// The lines are broken by hand because the memo neither wraps nor shows a horizontal scroll bar. A
// hyphen at a line's end means a split word to AnnounceLines, which removes it, so a line must not
// end in a hyphen that belongs to the text.
const QStringList RegisterDescription {
    QString(),
    QStringLiteral("                                 ***"),
    QStringLiteral("Назначение регистра памяти - удер-"),
    QStringLiteral("живать всю комбинацию на своих вы-"),
    QStringLiteral("ходах в течение всего времени обра-"),
    QStringLiteral("ботки комбинации. Это время равно"),
    QStringLiteral("                      Тобр = 6Т, "),
    QStringLiteral("что примеро равно 3мкс."),
    QStringLiteral("Именно столько требуется для получе-"),
    QStringLiteral("ния требуемой длительности отсчетов"),
    QStringLiteral("выходного АИМ сигнала."),
};

// The runs of spaces set the columns of the correction table on screen. AnnounceLines collapses
// them, so the row for segment 7 is announced as "7 32".
const QStringList ExpanderDescription {
    QString(),
    QStringLiteral("                                 ***"),
    QStringLiteral("Экспандер имеет 12 выходов, 11 из"),
    QStringLiteral("которых соответствуют каждому из"),
    QStringLiteral("эталонных сигналов:"),
    QStringLiteral("               1, 2, 4, 8,   ...   1024."),
    QStringLiteral("12-й выход управляет дополнительным"),
    QStringLiteral("корректирующим эталонным сигналом,"),
    QStringLiteral("уменьшающимм методическую погреш-"),
    QStringLiteral("ность квантования:"),
    QString(),
    QStringLiteral("   Номер сегмента  Сигнал коррекции "),
    QStringLiteral("               7                             32"),
    QStringLiteral("               6                             16"),
    QStringLiteral("               5                              8"),
    QStringLiteral("               4                              4"),
    QStringLiteral("               3                              2"),
    QStringLiteral("               2                              1"),
    QStringLiteral("               1                             0.5"),
    QStringLiteral("               0                             0.5"),
    QStringLiteral("Потенциалы этих 12ти выходов управ-"),
    QStringLiteral("ляют разрядами ФЭС."),
};

const QStringList SelectionLogicDescription {
    QString(),
    QStringLiteral("                                 ***"),
    QStringLiteral("Сигналы с выхода экспандера, управ-"),
    QStringLiteral("ляющие разрядами ФЭС проходят че-"),
    QStringLiteral("рез схему выбора, которая по первому "),
    QStringLiteral("разряду кодовой комбинации опреде-"),
    QStringLiteral("ляет на какой из ФЭС эти сигналы"),
    QStringLiteral("должны поступить"),
};

// Shared by the buttons of both formers, along with one pending flag: after a click on either, the
// other adds nothing until the next reset.
const QStringList ReferenceFormerDescription {
    QString(),
    QStringLiteral("                                 ***"),
    QStringLiteral("ФЭС - формирователь эталонных сиг-"),
    QStringLiteral("налов, схемы ФЭС 1 и ФЭС 2 идентич-"),
    QStringLiteral("ны. Если первый символ кодовой ком-"),
    QStringLiteral("бинации равен 1, то задействован"),
    QStringLiteral("ФЭС 1; если 0, то - ФЭС 2."),
    QStringLiteral("Полярности выходных сигналов с ФЭС"),
    QStringLiteral("одинаковы."),
};

// The word in quotes is split over two lines; the announcement joins it again, with both quotation
// marks kept.
const QStringList AmplifierDescription {
    QString(),
    QStringLiteral("                                 ***"),
    QStringLiteral("Усилитель имеет 2 входа:"),
    QStringLiteral("   прямой - сигнал с ФЭС передается "),
    QStringLiteral("   без изменения полярности,"),
    QStringLiteral("   инверсный - сигнал \"переворачи-"),
    QStringLiteral("   вается\"."),
    QStringLiteral("Таким образом на выходе усилителя"),
    QStringLiteral("получается биполярный АИМ-2 сигнал,"),
    QStringLiteral("Отсчет выходного сигнала подается"),
    QStringLiteral("затем на ФНЧ соответствующего ка-"),
    QStringLiteral("нального приемника в течение дли-"),
    QStringLiteral("тельности импульса, управляющего"),
    QStringLiteral("селектором N-го канала."),
};

// Every stage commentary starts with this header.

const QStringList CommentaryHeader {
    QString(),
    QStringLiteral("         К  О  М  М  Е  Н  Т  А  Р  И  Й  :"),
    QString(),
};

// Like the other stage texts, this holds no header; WriteCommentary puts that in the memo and
// announces only these lines.
const QStringList ReceptionCommentary {
    QStringLiteral("Сейчас происходит прием кодовой ком-"),
    QStringLiteral("бинации. Преобразователь последова-"),
    QStringLiteral("тельного кода в параллельный рас-"),
    QStringLiteral("пределяет приходящие импульсы по"),
    QStringLiteral("соответствующим выходам. Эти им-"),
    QStringLiteral("пульсы приходят в регистр памяти и"),
    QStringLiteral("запоминаются  (принцип работы триг-"),
    QStringLiteral("гера)."),
};

const QStringList SelectionCommentary {
    QStringLiteral("Пришедшие импульсы а2 ... а8 пос-"),
    QStringLiteral("тупают в экспандер, где формируются "),
    QStringLiteral("сигналы для управления ФЭС, а им-"),
    QStringLiteral("пульс а1 управляет схемой выбора,"),
    QStringLiteral("которая направляет их на ФЭС 1"),
    QStringLiteral("или ФЭС 2. В зависимости от этого"),
    QStringLiteral("на выходе усилителя будет соответс-"),
    QStringLiteral("твующая полярность выходного сиг-"),
    QStringLiteral("нала."),
};

// The empty string leaves a gap before the notice in the memo and no trace in the announcement,
// where repeated spaces are collapsed.
const QStringList FormationCommentary {
    QStringLiteral("В блоке ФЭС происходит формиро-"),
    QStringLiteral("вание АИМ-2 сигнала, который за-"),
    QStringLiteral("тем поступает на соответствующий"),
    QStringLiteral("вход усилителя."),
    QString(),
    QStringLiteral("В Н И М А Н И Е!"),
    QStringLiteral("На выходе ФЭС формируется"),
    QStringLiteral("ОДНОПОЛЯРНЫЙ сигнал!"),
};

// Only the opening of the output text. Button1Click appends one of the two lists below, so memo
// and announcement get a single list.
const QStringList OutputCommentary {
    QStringLiteral("Усилитель имеет 2 входа - инвер-"),
    QStringLiteral("тирующий и неинвертирующий."),
};

// Chosen if Positive is checked at the click that starts the output phase; changing the choice
// later does not rewrite the memo.
const QStringList PositiveOutputCommentary {
    QStringLiteral("В данном случае сигнал с ФЭС-1"),
    QStringLiteral("поступает на инвертирующий вход,"),
    QStringLiteral("т.к. он в схеме ФЭС формируется с"),
    QStringLiteral("обратной полярностью, поэтому на "),
    QStringLiteral("выходе получаем сигнал с положитель-"),
    QStringLiteral("ной полярностью."),
};

const QStringList NegativeOutputCommentary {
    QStringLiteral("В данном случае сигнал с ФЭС-1"),
    QStringLiteral("поступает на неинвертирующий вход,"),
    QStringLiteral("т.к. он в схеме ФЭС формируется с"),
    QStringLiteral("обратной полярностью, поэтому на "),
    QStringLiteral("выходе получаем сигнал с отрицатель-"),
    QStringLiteral("ной полярностью."),
};

// The button is created with the panel as its Qt parent, which owns and deletes it.
QPushButton* BlockButton(QWidget* panel, const char* name, int x, int y, int width, int height, const QString& caption)
{
    return Place(new QPushButton(caption, panel), name, x, y, width, height);
}

Label* Marker(QWidget* panel, const char* name, QRect geometry, const QString& text, const QFont& font,
    const QColor& color, const QColor& background = QColor())
{
    auto* marker
        = Place(new Label(panel, false), name, geometry.x(), geometry.y(), geometry.width(), geometry.height());
    SetDesignFont(marker, font, color);
    // A default QColor is invalid and stands for "no background given", as with a1 to a8; their
    // label background is then left as it was.
    if (background.isValid())
        marker->SetBackground(background);
    marker->SetCaption(text);
    return marker;
}

} // namespace

// The clip player is kept as a reference, so it must outlive the window.
TShem::TShem(narration::ClipPlayer& clipPlayer)
    : FormWindow(WindowDesign())
    , m_clipPlayer(clipPlayer)
{
    setObjectName(QStringLiteral("Shem"));
    QWidget* client = Client();

    Label1 = Place(new Label(client), "Label1", 256, 24, 392, 16);
    SetDesignFont(Label1, DesignFont(faces::CourierNew, 13), colors::Maroon);
    // This caption lasts only until ResetScheme at the end of the constructor; Button2Click sets
    // the same text again.
    Label1->SetCaption(QStringLiteral("Чтобы узнать о любом блоке схемы, нажмите на него"));

    // The scheme panel: the picture at the bottom, the markers over it, the blocks above them,
    // so a marker that moves into a block disappears under it.
    Panel1 = Place(new Panel(client), "Panel1", 248, 72, 529, 425);
    Panel1->SetEdge(Panel::Edge::Raised);
    // The picture is larger than the panel and starts outside it, so Qt clips it: 24 pixels on the
    // left, 72 at the top and 16 on the right (569 - 24 - 529), while its bottom meets the panel's
    // at 425.
    Image1 = Place(new PictureControl(Panel1), "Image1", -24, -72, 569, 497);
    Image1->SetPicture(QStringLiteral(":/pictures/scheme.jpg"), QStringLiteral("Структурная схема декодера ИКМ-30"),
        QStringLiteral("Кодовая комбинация приходит на Вход преобразователя последовательного кода в "
                       "параллельный; его 8 выходов идут в регистр памяти. Первый разряд регистра управляет "
                       "логикой выбора ФЭС, остальные семь - цифровым экспандером. 12 выходов экспандера "
                       "через логику выбора поступают на ФЭС 1 или ФЭС 2. ФЭС 1 подключен к прямому входу "
                       "усилителя, ФЭС 2 - к инверсному; с усилителя сигнал идет на Выход."));

    // The markers are made where the run puts them at its start.
    const scheme::run::SchemeRun& run = State.Run;
    const QFont pulseFont = DesignFont(faces::MsSansSerif, 19);
    for (std::size_t k = 0; k < a.size(); ++k) {
        // The array counts from 0 and the captions from 1, so a[0] is the marker a1.
        const QByteArray name = "a" + QByteArray::number(int(k) + 1);
        a[k] = Marker(Panel1, name.constData(), QRect(run.PulsePositions()[k], QSize(20, 24)),
            QString::fromLatin1(name), pulseFont, colors::Yellow);
    }
    const QFont controlFont = DesignFont(faces::MsSansSerif, 13);
    const QColor windowText = palette().color(QPalette::WindowText);
    // Among sibling widgets the one made later lies on top, so this list is also the stacking
    // order: where b8 and b7 overlap, b7 is in front. Sorting the numbers would change that,
    // though not the array, which is filled by number - 1.
    for (int number : { 1, 2, 3, 6, 5, 4, 8, 7, 11, 10, 9, 12 }) {
        const QByteArray name = "b" + QByteArray::number(number);
        // Captions from b10 on have three characters and get 22 pixels instead of 15.
        const int width = number >= 10 ? 22 : 15;
        b[static_cast<std::size_t>(number - 1)]
            = Marker(Panel1, name.constData(), QRect(run.ControlPosition(number - 1), QSize(width, 16)),
                QString::fromLatin1(name), controlFont, windowText, colors::Lime);
    }
    Direction = Marker(Panel1, "Direction", QRect(run.DirectionPosition(), QSize(100, 16)),
        QStringLiteral("        b1 . . . b12      "), controlFont, colors::Black, colors::Lime);
    Sygnal = Marker(Panel1, "Sygnal", QRect(run.SignalPosition(), QSize(13, 20)), QStringLiteral("X"),
        DesignFont(faces::MsSansSerif, 16, Bold), colors::Yellow, colors::Red);
    Output = Marker(Panel1, "Output", QRect(run.OutputPosition(), QSize(16, 24)), QStringLiteral("X"),
        DesignFont(faces::MsSansSerif, 19, Bold), colors::Aqua, colors::Blue);

    // The blocks must stay below the marker code: created earlier, they would lie under the
    // markers and no longer hide them.
    BitBtn2 = BlockButton(Panel1, "BitBtn2", 175, 93, 113, 37, QStringLiteral("ФЭС 1"));
    BitBtn3 = BlockButton(Panel1, "BitBtn3", 311, 93, 113, 37, QStringLiteral("ФЭС 2"));
    BitBtn4 = BlockButton(Panel1, "BitBtn4", 103, 157, 353, 35, QStringLiteral("Логика выбора ФЭС"));
    BitBtn5 = BlockButton(Panel1, "BitBtn5", 144, 213, 312, 35, QStringLiteral("Цифровой экспандер"));
    BitBtn6 = BlockButton(Panel1, "BitBtn6", 95, 285, 353, 35, QStringLiteral("Регистр памяти"));
    BitBtn7 = BlockButton(
        Panel1, "BitBtn7", 95, 357, 353, 35, QStringLiteral("Преобразователь последовательного кода в параллельный"));
    BitBtn8 = BlockButton(Panel1, "BitBtn8", 399, 21, 75, 65, QStringLiteral("Усилитель"));

    mmOutput = Place(new Memo(client), "mmOutput", 8, 136, 233, 305);
    SetDesignFont(mmOutput, DesignFont(faces::MsSansSerif, 11), colors::Navy);
    QPalette memoPalette = mmOutput->palette();
    // The memo borrows the tooltip background of its own palette, so the colour comes from the
    // style in use and not from a constant. The palette is changed as a copy and set again, since
    // palette() gives only read access.
    memoPalette.setColor(QPalette::Base, memoPalette.color(QPalette::ToolTipBase));
    mmOutput->setPalette(memoPalette);
    mmOutput->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    mmOutput->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Keeps the hand-made line breaks and the padded columns as written; a line wider than the
    // memo would run out of view.
    mmOutput->setLineWrapMode(QPlainTextEdit::NoWrap);
    // A placeholder that ResetScheme clears before the constructor ends.
    mmOutput->SetLines({ QStringLiteral("mmOutput") });
    // Gives assistive tools a name for the memo, which has no visible label.
    mmOutput->setAccessibleName(QStringLiteral("Комментарий"));

    // The run panel lies under the mode panel.
    Panel2 = Place(new Panel(client), "Panel2", 8, 8, 217, 121);
    Panel2->SetColor(colors::Silver);
    Label2 = Place(new Label(Panel2), "Label2", 32, 8, 166, 16);
    SetDesignFont(Label2, DesignFont(faces::MsSansSerif, 13), colors::Red);
    Label2->SetCaption(QStringLiteral("Какая будет полярность?"));
    const QFont choiceFont = DesignFont(faces::MsSansSerif, 11);
    Positive = Place(new QRadioButton(QStringLiteral("Положительная"), Panel2), "Positive", 56, 32, 129, 17);
    SetDesignFont(Positive, choiceFont, colors::Maroon);
    // Radio buttons with the same parent exclude each other, so one of the two stays checked and
    // the code needs to ask only Positive.
    Positive->setChecked(true);
    Negative = Place(new QRadioButton(QStringLiteral("Отрицательная"), Panel2), "Negative", 56, 56, 129, 17);
    SetDesignFont(Negative, choiceFont, colors::Maroon);
    // The caption is a placeholder; ShowRun, reached through ResetScheme, replaces it.
    Button1 = Place(new QPushButton(QStringLiteral("Button1"), Panel2), "Button1", 62, 88, 99, 25);
    Panel2->hide();

    // It has the same rectangle as Panel2, so the two must be swapped, never shown together:
    // ResetScheme shows this one and Button3Click the other.
    Panel3 = Place(new Panel(client), "Panel3", 8, 8, 217, 121);
    Panel3->SetColor(colors::Silver);
    Button2 = Place(new QPushButton(QStringLiteral("Об элементах декодера"), Panel3), "Button2", 16, 24, 193, 25);
    Button3 = Place(new QPushButton(QStringLiteral("Работа схемы"), Panel3), "Button3", 16, 72, 193, 25);

    ExitButton = Place(new GlyphButton(client), "ExitButton", 64, 472, 121, 33);
    ExitButton->setText(QStringLiteral("Выход"));
    ExitButton->setToolTip(QStringLiteral("Выход из программы"));
    SetDesignFont(ExitButton, DesignFont(faces::MsSansSerif, 13), colors::Navy);
    ExitButton->SetGlyph(QStringLiteral(":/glyphs/exit.png"));

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    // Ten ticks a second. The interval sets the pace of the animation, together with the distance
    // the run moves a marker per tick.
    Timer1->setInterval(100);

    // Activation goes through the full reset, so an interrupted run and the memo's text are
    // dropped.
    SetActivationHandler(this, &TShem::ResetScheme);
    BindHandler(Button1, &QPushButton::clicked, this, &TShem::Button1Click);
    BindHandler(Button2, &QPushButton::clicked, this, &TShem::Button2Click);
    BindHandler(Button3, &QPushButton::clicked, this, &TShem::Button3Click);
    // Each block describes itself, the two formers alike.
    const std::pair<QPushButton*, Block> blocks[] { { BitBtn2, Block::ReferenceFormer },
        { BitBtn3, Block::ReferenceFormer }, { BitBtn4, Block::SelectionLogic }, { BitBtn5, Block::Expander },
        { BitBtn6, Block::Register }, { BitBtn7, Block::Converter }, { BitBtn8, Block::Amplifier } };
    // The block is bound as the argument of BlockClick, so one handler serves all seven buttons.
    for (const auto& [button, block] : blocks)
        BindHandler(button, &QPushButton::clicked, this, &TShem::BlockClick, block);
    BindHandler(ExitButton, &GlyphButton::clicked, this, &TShem::BitBtn1Click);
    BindHandler(Timer1, &QTimer::timeout, this, &TShem::Timer1Timer);

    // Needs every control above to exist: it writes to the label, the memo and the panels, and
    // through ShowRun to the markers and Button1.
    ResetScheme();
    // Nothing in the window's handlers stops the timer again. It also ticks in the first mode and
    // between stages, and the run decides whether anything moves.
    Timer1->start();
}

TShem::~TShem() = default;

void TShem::ResetScheme()
{
    Label1->SetCaption(QStringLiteral("Нажмите на кнопку и получите информацию"));
    // The blocks take no clicks until Button2Click enables the panel.
    Panel1->SetInputEnabled(false);
    HideControls({ Panel2 });
    ShowControls({ Panel3 });
    mmOutput->ClearLines();
    // With the flags set again, each description can be added once more to the memo that was just
    // emptied.
    State.ConverterInfoPending = true;
    State.RegisterInfoPending = true;
    State.ExpanderInfoPending = true;
    State.SelectionLogicInfoPending = true;
    State.ReferenceFormerInfoPending = true;
    State.AmplifierInfoPending = true;
    State.Run.Reset();
    // Reset changes only the run's data; without this call the labels would keep their old places
    // until the next tick.
    ShowRun();
}

void TShem::Button2Click()
{
    m_clipPlayer.PlayClip(QStringLiteral("07.WAV"));
    Label1->SetCaption(QStringLiteral("Чтобы узнать о любом блоке схемы, нажмите на него"));
    // Panel3 stays visible and the memo keeps its text, so the user can read several descriptions
    // in a row and still go on to the run.
    Panel1->SetInputEnabled(true);
}

void TShem::Button3Click()
{
    // Only the text goes; the pending flags stay as they are, so descriptions already read come
    // back only after ResetScheme.
    mmOutput->ClearLines();
    Label1->SetCaption(QStringLiteral("Следите за работой и затем читайте комментарий"));
    // Blocks are switched off for the run, so a click on one cannot mix its description into the
    // stage commentary.
    Panel1->SetInputEnabled(false);
    // This hides the clicked button together with its panel, which is why the focus has to be
    // given to a visible one below.
    HideControls({ Panel3 });
    ShowControls({ Panel2 });
    // The keyboard goes on with the button that runs the stages.
    Button1->setFocus();
    // The focus goes to Button1, past the question about polarity, so the question is announced
    // separately.
    Announce(Label2->Caption());
}

void TShem::Button1Click()
{
    using scheme::run::RunStage;
    scheme::run::SchemeRun& run = State.Run;
    // While a phase runs, the button starts it again; once it has ended, the button starts the next.
    switch (run.Stage()) {
    case RunStage::NotStarted:
    case RunStage::Reception:
        m_clipPlayer.PlayClip(QStringLiteral("08.WAV"));
        run.StartReception();
        WriteCommentary(ReceptionCommentary);
        break;
    case RunStage::ReceptionEnded:
    case RunStage::Selection:
        m_clipPlayer.PlayClip(QStringLiteral("09.WAV"));
        run.StartSelection();
        WriteCommentary(SelectionCommentary);
        break;
    case RunStage::SelectionEnded:
    case RunStage::Formation:
        m_clipPlayer.PlayClip(QStringLiteral("10.WAV"));
        WriteCommentary(FormationCommentary);
        // The polarity is read here for the start of the phase and again by every tick, so both
        // must take it from Positive.
        run.StartFormation(Positive->isChecked());
        break;
    case RunStage::FormationEnded:
    case RunStage::Output:
        m_clipPlayer.PlayClip(QStringLiteral("11.WAV"));
        WriteCommentary(
            OutputCommentary + (Positive->isChecked() ? PositiveOutputCommentary : NegativeOutputCommentary));
        run.StartOutput();
        break;
    case RunStage::OutputEnded:
        // Leaves the run mode: Panel3 returns and Button1 is hidden with its panel. The reset also
        // calls ShowRun, and the second call below then finds nothing to change.
        ResetScheme();
        break;
    }
    // Shows the new stage and caption at once instead of up to 100 ms later with the next tick.
    ShowRun();
}

void TShem::BlockClick(Block block)
{
    struct Description
    {
        // A pointer to member names a flag without naming a window, so the static table can serve
        // every TShem; the flag is looked up in this window's State at the call.
        bool SchemeState::*Pending;
        const QStringList* Lines;
    };
    // In the order of the blocks.
    static const Description descriptions[] {
        { &SchemeState::ConverterInfoPending, &ConverterDescription },
        { &SchemeState::RegisterInfoPending, &RegisterDescription },
        { &SchemeState::ExpanderInfoPending, &ExpanderDescription },
        { &SchemeState::SelectionLogicInfoPending, &SelectionLogicDescription },
        { &SchemeState::ReferenceFormerInfoPending, &ReferenceFormerDescription },
        { &SchemeState::AmplifierInfoPending, &AmplifierDescription },
    };
    // The enum value is the row number: Block::Expander is 2 and picks the third row. A new block
    // needs its row at the same place in the table, or the index picks a wrong row or runs past
    // the end.
    const Description& description = descriptions[static_cast<std::size_t>(block)];
    // The dot binds tighter than the pointer-to-member operator, so this reads
    // State.*(description.Pending), and the flag itself is passed on by reference.
    AppendDescription(State.*description.Pending, *description.Lines);
}

void TShem::BitBtn1Click()
{
    // Goes through Qt's close event, which can still be refused, and does not delete the window
    // directly.
    close();
}

void TShem::Timer1Timer()
{
    // The choice is read on each tick, so switching the polarity in mid-phase reaches the run
    // within 100 ms.
    State.Run.Tick(Positive->isChecked());
    ShowRun();
}

void TShem::AppendDescription(bool& pending, const QStringList& lines)
{
    // A second click on the same block ends here, with no text added and nothing announced.
    if (!pending)
        return;
    mmOutput->AddLines(lines);
    // The reference leads into State, so this is what the next click on the block finds.
    pending = false;
    AnnounceLines(lines);
}

void TShem::WriteCommentary(const QStringList& lines)
{
    // Each stage replaces the text of the one before, unlike the descriptions, which pile up.
    mmOutput->ClearLines();
    mmOutput->AddLines(CommentaryHeader);
    mmOutput->AddLines(lines);
    // The header with its spaced letters is left out of the announcement.
    AnnounceLines(lines);
}

// The memo's new lines as one text, joined where a word was hyphenated across lines.
void TShem::AnnounceLines(const QStringList& lines)
{
    QString text;
    for (const QString& line : lines) {
        // Trimming first lets the hyphen test work even if spaces follow the hyphen.
        const QString trimmed = line.trimmed();
        // The test looks at the text gathered so far, that is, at the end of the line before:
        // "ком-" followed by "бинации." gives "комбинации.". Other lines are joined with a space,
        // and leading empty lines add nothing.
        if (text.endsWith(QLatin1Char('-')))
            text.chop(1);
        else if (!text.isEmpty())
            text += QLatin1Char(' ');
        text += trimmed;
    }
    // Collapses the double spaces left by empty lines and by padding inside a line.
    Announce(text.simplified());
}

// Moving or showing a label that already stands where it should changes nothing on screen.
void TShem::ShowRun()
{
    const scheme::run::SchemeRun& run = State.Run;
    for (std::size_t k = 0; k < a.size(); ++k) {
        a[k]->move(run.PulsePositions()[k]);
        a[k]->setVisible(run.PulseVisible()[k]);
    }
    for (std::size_t k = 0; k < b.size(); ++k)
        b[k]->move(run.ControlPosition(static_cast<int>(k)));
    Direction->move(run.DirectionPosition());
    Sygnal->move(run.SignalPosition());
    Output->move(run.OutputPosition());
    // Only stage number 1 gives the first caption; after that the button goes on with the run.
    const QString caption = run.StageNumber() == 1 ? QStringLiteral("Начать") : QStringLiteral("Продолжить");
    // ShowRun comes with every tick, so without this test a focused button would have its name
    // exposed again ten times a second.
    if (Button1->text() != caption) {
        Button1->setText(caption);
        // Without the focus the new caption needs no extra notice.
        if (Button1->hasFocus())
            ExposeNewName(Button1);
    }
}

} // namespace scheme

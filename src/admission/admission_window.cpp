// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors
#include "admission/admission_window.h"

#include "forms/bevel.h"
#include "forms/design_fonts.h"
#include "forms/label.h"
#include "forms/palette_colors.h"
#include "forms/panel.h"
#include "lab/lab_state.h"
#include "narration/clip_player.h"

#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <algorithm>

using namespace forms;

namespace admission {

namespace {

FormDesign WindowDesign()
{
    return { QStringLiteral("Тестирование"), QSize(496, 413), std::nullopt, colors::Silver,
        QStringLiteral(":/icons/question.png") };
}

Panel* QuestionHeader(QWidget* panel, const char* name, int number)
{
    auto* header = Place(new Panel(panel), name, 8, 8, 409, 25);
    header->SetSingleBorder(true);
    header->SetEdge(Panel::Edge::None);
    header->SetColor(header->palette().color(QPalette::ToolTipBase));
    SetDesignFont(header, DesignFont(faces::CourierNew, 13), colors::Red);
    header->SetCaption(QStringLiteral("Вопрос №%1").arg(number));
    return header;
}

QRadioButton* Option(QWidget* panel, const char* name, int x, int y, int width, const QString& text)
{
    auto* option = Place(new QRadioButton(text, panel), name, x, y, width, 17);
    // The stand-in font runs a little wider than the original one: never cut an option's text.
    option->resize(std::max(width, option->sizeHint().width()), 17);
    return option;
}

Panel* Verdict(QWidget* panel, const char* name, int y)
{
    auto* verdict = Place(new Panel(panel), name, 312, y, 97, 25);
    SetDesignFont(verdict, DesignFont(faces::MsSansSerif, 11), colors::Yellow);
    return verdict;
}

} // namespace

// A designed control of the window: the member that holds it and its name.
template <typename Control> struct TTest::Designed
{
    Control* TTest::*Member;
    const char* Name;
};

struct TTest::LabelDesign
{
    Designed<Label> Control;
    int X, Y, Width;
    QString Text;
};

struct TTest::OptionDesign
{
    Designed<QRadioButton> Control;
    int X, Y, Width;
    QString Text;
};

// A question as designed: its panel box (top and height in the window), header, the lines of its
// text, its options with the right one, and the row of its "Готово!" button and verdict.
struct TTest::QuestionDesign
{
    Designed<forms::Panel> Box;
    int Top, Height;
    Designed<forms::Panel> Header;
    std::vector<LabelDesign> Lines;
    std::vector<OptionDesign> Options;
    std::size_t RightOption;
    Designed<QPushButton> Button;
    int ButtonTop;
    Designed<forms::Panel> Verdict;
};

#define LAB_DESIGNED(member)                                                                                           \
    {                                                                                                                  \
        &TTest::member, #member                                                                                        \
    }

const std::array<TTest::QuestionDesign, QuestionCount>& TTest::QuestionDesigns()
{
    static const std::array<QuestionDesign, QuestionCount> designs { {
        { LAB_DESIGNED(Panel1), 80, 137, LAB_DESIGNED(Panel2),
            { { LAB_DESIGNED(Label1), 8, 48, 410,
                QStringLiteral("Какого типа декодеры применяются в стандартных системах передачи с ИКМ ?") } },
            { { LAB_DESIGNED(RadioButton1), 48, 80, 73, QStringLiteral("Счетного") },
                { LAB_DESIGNED(RadioButton2), 48, 104, 105, QStringLiteral("Взвешивающего") } },
            1, LAB_DESIGNED(Button1), 96, LAB_DESIGNED(Answer1) },
        { LAB_DESIGNED(Panel3), 227, 150, LAB_DESIGNED(Panel4),
            { { LAB_DESIGNED(Label4), 64, 56, 313,
                QStringLiteral("Какую характеристику квантования имеет декодер ИКМ-30 ?") } },
            { { LAB_DESIGNED(RadioButton3), 48, 88, 73, QStringLiteral("Линейную") },
                { LAB_DESIGNED(RadioButton4), 48, 112, 81, QStringLiteral("Нелинейную") } },
            1, LAB_DESIGNED(Button2), 104, LAB_DESIGNED(Answer2) },
        { LAB_DESIGNED(Panel5), 384, 161, LAB_DESIGNED(Panel6),
            { { LAB_DESIGNED(Label5), 8, 56, 412,
                QStringLiteral("Сколько эталонных значений сигналов формирует генератор эталонных токов ?") } },
            { { LAB_DESIGNED(RadioButton5), 48, 80, 89, QStringLiteral("Одиннадцать") },
                { LAB_DESIGNED(RadioButton6), 48, 104, 65, QStringLiteral("Восемь") },
                { LAB_DESIGNED(RadioButton7), 48, 124, 97, QStringLiteral("Шестнадцать") } },
            0, LAB_DESIGNED(Button3), 112, LAB_DESIGNED(Answer3) },
        { LAB_DESIGNED(Panel7), 552, 153, LAB_DESIGNED(Panel8),
            { { LAB_DESIGNED(Label6), 24, 56, 375,
                  QStringLiteral("Какой разряд принятой кодовой группы включает ГЭТ соответствующей ") },
                { LAB_DESIGNED(Label7), 184, 72, 68, QStringLiteral("полярности ?") } },
            { { LAB_DESIGNED(RadioButton8), 56, 96, 65, QStringLiteral("Первый") },
                { LAB_DESIGNED(RadioButton9), 56, 120, 65, QStringLiteral("Восьмой") } },
            0, LAB_DESIGNED(Button4), 104, LAB_DESIGNED(Answer4) },
        { LAB_DESIGNED(Panel9), 712, 169, LAB_DESIGNED(Panel10),
            { { LAB_DESIGNED(Label8), 40, 56, 356,
                  QStringLiteral("Какую полярность имеет АИМ отсчет, если принятая кодовая группа ") },
                { LAB_DESIGNED(Label9), 160, 72, 115, QStringLiteral("имеет вид: 11011000 ?") } },
            { { LAB_DESIGNED(RadioButton10), 56, 104, 105, QStringLiteral("Положительную") },
                { LAB_DESIGNED(RadioButton11), 56, 128, 97, QStringLiteral("Отрицательную") } },
            0, LAB_DESIGNED(Button5), 120, LAB_DESIGNED(Answer5) },
        { LAB_DESIGNED(Panel11), 888, 185, LAB_DESIGNED(Panel12),
            { { LAB_DESIGNED(Label10), 48, 56, 339,
                  QStringLiteral("В каком сегменте находится АИМ отсчет, если принятая кодовая ") },
                { LAB_DESIGNED(Label11), 144, 72, 152, QStringLiteral("группа имеет вид: 00001111 ?") } },
            { { LAB_DESIGNED(RadioButton12), 56, 104, 113, QStringLiteral("В шестнадцатом") },
                { LAB_DESIGNED(RadioButton13), 56, 128, 81, QStringLiteral("В нулевом") },
                { LAB_DESIGNED(RadioButton14), 56, 151, 81, QStringLiteral("В седьмом") } },
            1, LAB_DESIGNED(Button6), 136, LAB_DESIGNED(Answer6) },
    } };
    return designs;
}

#undef LAB_DESIGNED

void TTest::MakeDoneButton(const QuestionDesign& design, Panel* panel)
{
    this->*design.Button.Member
        = Place(new QPushButton(QStringLiteral("Готово!"), panel), design.Button.Name, 216, design.ButtonTop, 75, 25);
}

TTest::TTest(lab::LabState& state, narration::ClipPlayer& clipPlayer)
    : FormWindow(WindowDesign())
    , m_state(state)
    , m_clipPlayer(clipPlayer)
{
    setObjectName(QStringLiteral("Test"));
    QWidget* client = Client();

    Label3 = Place(new Label(client), "Label3", 56, 40, 376, 16);
    SetDesignFont(Label3, DesignFont(faces::CourierNew, 13), colors::Red);
    Label3->SetCaption(QStringLiteral("Выберите правильный вариант и нажмите \"Готово\"."));

    // An empty spacer that extends the scrolled area below the last question.
    Label12 = Place(new Label(client, false), "Label12", 240, 1088, 6, 29);
    SetDesignFont(Label12, DesignFont(faces::MsSansSerif, 24));

    Label2 = Place(new Label(client), "Label2", 200, 8, 76, 36);
    SetDesignFont(Label2, DesignFont(faces::CourierNew, 32, Bold), colors::Red);
    Label2->SetCaption(QStringLiteral("ТЕСТ"));

    Bevel1 = Place(new Bevel(client), "Bevel1", 24, 8, 425, 57);

    for (std::size_t index = 0; index < QuestionCount; ++index) {
        const QuestionDesign& design = QuestionDesigns()[index];
        Question& question = m_questions[index];
        auto* panel = Place(new Panel(client), design.Box.Name, 24, design.Top, 425, design.Height);
        panel->SetEdge(Panel::Edge::Raised);
        this->*design.Box.Member = question.Panel = panel;
        QString wholeText;
        for (const LabelDesign& line : design.Lines)
            wholeText += line.Text;
        // A screen reader reads the window's longer labels once each, passing over short ones such
        // as "полярности ?": every line of a question is named with the question's whole text.
        for (const LabelDesign& line : design.Lines) {
            auto* label = Place(new Label(panel), line.Control.Name, line.X, line.Y, line.Width, 13);
            label->SetCaption(line.Text);
            label->setAccessibleName(wholeText.simplified());
            this->*line.Control.Member = label;
        }
        this->*design.Header.Member = QuestionHeader(panel, design.Header.Name, int(index) + 1);
        // The "Готово!" button is made after the first two options, the third option after it.
        for (std::size_t k = 0; k < design.Options.size(); ++k) {
            const OptionDesign& choice = design.Options[k];
            if (k == 2)
                MakeDoneButton(design, panel);
            QRadioButton* option = Option(panel, choice.Control.Name, choice.X, choice.Y, choice.Width, choice.Text);
            this->*choice.Control.Member = option;
            question.Options.append(option);
        }
        if (design.Options.size() == 2)
            MakeDoneButton(design, panel);
        question.CorrectOption = question.Options[qsizetype(design.RightOption)];
        question.Verdict = this->*design.Verdict.Member = Verdict(panel, design.Verdict.Name, design.ButtonTop);
    }

    Timer = new QTimer(this);
    Timer->setObjectName(QStringLiteral("Timer"));
    Timer->setInterval(1000);

    SetActivationHandler(this, &TTest::Form);
    for (std::size_t index = 0; index < QuestionCount; ++index)
        BindHandler(
            this->*QuestionDesigns()[index].Button.Member, &QPushButton::clicked, this, &TTest::DoneClick, index);
    BindHandler(Timer, &QTimer::timeout, this, &TTest::TimerTimer);
}

TTest::~TTest() = default;

void TTest::Form()
{
    // Every opening is a new attempt, whatever the clip does: the clip starts after the reset, so
    // that a clip that cannot be opened leaves neither the last attempt's answers nor its
    // running closing timer behind (the timer would close the window again and the main window
    // would judge the old answers).
    Timer->stop();
    m_state.AnsweredCount = 0;
    m_state.CorrectAnswerCount = 0;
    for (const Question& question : m_questions)
        question.Panel->SetInputEnabled(true);
    for (const Question& question : m_questions) {
        question.Verdict->SetCaption(QString());
        question.Verdict->SetColor(colors::Grey);
    }
    // An exclusive radio button cannot be unchecked while it is exclusive.
    for (QRadioButton* option : AllOptions()) {
        option->setAutoExclusive(false);
        option->setChecked(false);
        option->setAutoExclusive(true);
    }
    m_clipPlayer.PlayClip(QStringLiteral("02.WAV"));
}

void TTest::DoneClick(std::size_t question)
{
    Answer(m_questions[question]);
}

void TTest::TimerTimer()
{
    close();
}

void TTest::Answer(const Question& question)
{
    const bool chosen = std::any_of(question.Options.cbegin(), question.Options.cend(),
        [](const QRadioButton* option) { return option->isChecked(); });
    if (!chosen)
        return;
    if (question.CorrectOption->isChecked()) {
        question.Verdict->SetCaption(QStringLiteral("Правильно"));
        question.Verdict->SetColor(colors::Green);
        ++m_state.CorrectAnswerCount;
    } else {
        question.Verdict->SetCaption(QStringLiteral("Неверно!"));
        question.Verdict->SetColor(colors::Red);
    }
    // The focus moves on before the question closes: left on its disabled "Готово!", it would fall
    // to the window for a moment, and a screen reader would read the whole window again.
    FocusNextOpenQuestion(question);
    question.Panel->SetInputEnabled(false);
    ++m_state.AnsweredCount;
    if (m_state.AnsweredCount == QuestionCount)
        Timer->start();
    Announce(question.Verdict->Caption());
}

// The keyboard goes on with the next question still open, after this one and then from the top.
void TTest::FocusNextOpenQuestion(const Question& answered)
{
    const auto index = static_cast<std::size_t>(&answered - m_questions.data());
    for (std::size_t step = 1; step < QuestionCount; ++step) {
        const Question& next = m_questions[(index + step) % QuestionCount];
        if (!next.Panel->isEnabled())
            continue;
        QRadioButton* option = next.Options.first();
        for (QRadioButton* candidate : next.Options)
            if (candidate->isChecked())
                option = candidate;
        option->setFocus(Qt::TabFocusReason);
        ClientScrollArea()->ensureWidgetVisible(option);
        return;
    }
}

QList<QRadioButton*> TTest::AllOptions() const
{
    QList<QRadioButton*> options;
    for (const Question& question : m_questions)
        options += question.Options;
    return options;
}

// Each opening starts with the title and the first questions in view.
void TTest::showEvent(QShowEvent* event)
{
    ClientScrollArea()->verticalScrollBar()->setValue(0);
    FormWindow::showEvent(event);
}

} // namespace admission

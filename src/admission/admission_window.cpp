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

Panel* QuestionPanel(QWidget* parent, const char* name, int y, int height)
{
    auto* panel = Place(new Panel(parent), name, 24, y, 425, height);
    panel->SetEdge(Panel::Edge::Raised);
    return panel;
}

Label* QuestionLabel(QWidget* panel, const char* name, int x, int y, int width, const QString& text)
{
    auto* label = Place(new Label(panel), name, x, y, width, 13);
    label->SetCaption(text);
    return label;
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

QPushButton* DoneButton(QWidget* panel, const char* name, int y)
{
    return Place(new QPushButton(QStringLiteral("Готово!"), panel), name, 216, y, 75, 25);
}

Panel* Verdict(QWidget* panel, const char* name, int y)
{
    auto* verdict = Place(new Panel(panel), name, 312, y, 97, 25);
    SetDesignFont(verdict, DesignFont(faces::MsSansSerif, 11), colors::Yellow);
    return verdict;
}

} // namespace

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

    Panel1 = QuestionPanel(client, "Panel1", 80, 137);
    Label1 = QuestionLabel(Panel1, "Label1", 8, 48, 410,
        QStringLiteral("Какого типа декодеры применяются в стандартных системах передачи с ИКМ ?"));
    Panel2 = QuestionHeader(Panel1, "Panel2", 1);
    RadioButton1 = Option(Panel1, "RadioButton1", 48, 80, 73, QStringLiteral("Счетного"));
    RadioButton2 = Option(Panel1, "RadioButton2", 48, 104, 105, QStringLiteral("Взвешивающего"));
    Button1 = DoneButton(Panel1, "Button1", 96);
    Answer1 = Verdict(Panel1, "Answer1", 96);

    Panel3 = QuestionPanel(client, "Panel3", 227, 150);
    Label4 = QuestionLabel(
        Panel3, "Label4", 64, 56, 313, QStringLiteral("Какую характеристику квантования имеет декодер ИКМ-30 ?"));
    Panel4 = QuestionHeader(Panel3, "Panel4", 2);
    RadioButton3 = Option(Panel3, "RadioButton3", 48, 88, 73, QStringLiteral("Линейную"));
    RadioButton4 = Option(Panel3, "RadioButton4", 48, 112, 81, QStringLiteral("Нелинейную"));
    Button2 = DoneButton(Panel3, "Button2", 104);
    Answer2 = Verdict(Panel3, "Answer2", 104);

    Panel5 = QuestionPanel(client, "Panel5", 384, 161);
    Label5 = QuestionLabel(Panel5, "Label5", 8, 56, 412,
        QStringLiteral("Сколько эталонных значений сигналов формирует генератор эталонных токов ?"));
    Panel6 = QuestionHeader(Panel5, "Panel6", 3);
    RadioButton5 = Option(Panel5, "RadioButton5", 48, 80, 89, QStringLiteral("Одиннадцать"));
    RadioButton6 = Option(Panel5, "RadioButton6", 48, 104, 65, QStringLiteral("Восемь"));
    Button3 = DoneButton(Panel5, "Button3", 112);
    RadioButton7 = Option(Panel5, "RadioButton7", 48, 124, 97, QStringLiteral("Шестнадцать"));
    Answer3 = Verdict(Panel5, "Answer3", 112);

    Panel7 = QuestionPanel(client, "Panel7", 552, 153);
    Label6 = QuestionLabel(Panel7, "Label6", 24, 56, 375,
        QStringLiteral("Какой разряд принятой кодовой группы включает ГЭТ соответствующей "));
    Label7 = QuestionLabel(Panel7, "Label7", 184, 72, 68, QStringLiteral("полярности ?"));
    Panel8 = QuestionHeader(Panel7, "Panel8", 4);
    RadioButton8 = Option(Panel7, "RadioButton8", 56, 96, 65, QStringLiteral("Первый"));
    RadioButton9 = Option(Panel7, "RadioButton9", 56, 120, 65, QStringLiteral("Восьмой"));
    Button4 = DoneButton(Panel7, "Button4", 104);
    Answer4 = Verdict(Panel7, "Answer4", 104);

    Panel9 = QuestionPanel(client, "Panel9", 712, 169);
    Label8 = QuestionLabel(Panel9, "Label8", 40, 56, 356,
        QStringLiteral("Какую полярность имеет АИМ отсчет, если принятая кодовая группа "));
    Label9 = QuestionLabel(Panel9, "Label9", 160, 72, 115, QStringLiteral("имеет вид: 11011000 ?"));
    Panel10 = QuestionHeader(Panel9, "Panel10", 5);
    RadioButton10 = Option(Panel9, "RadioButton10", 56, 104, 105, QStringLiteral("Положительную"));
    RadioButton11 = Option(Panel9, "RadioButton11", 56, 128, 97, QStringLiteral("Отрицательную"));
    Button5 = DoneButton(Panel9, "Button5", 120);
    Answer5 = Verdict(Panel9, "Answer5", 120);

    Panel11 = QuestionPanel(client, "Panel11", 888, 185);
    Label10 = QuestionLabel(Panel11, "Label10", 48, 56, 339,
        QStringLiteral("В каком сегменте находится АИМ отсчет, если принятая кодовая "));
    Label11 = QuestionLabel(Panel11, "Label11", 144, 72, 152, QStringLiteral("группа имеет вид: 00001111 ?"));
    Panel12 = QuestionHeader(Panel11, "Panel12", 6);
    RadioButton12 = Option(Panel11, "RadioButton12", 56, 104, 113, QStringLiteral("В шестнадцатом"));
    RadioButton13 = Option(Panel11, "RadioButton13", 56, 128, 81, QStringLiteral("В нулевом"));
    Button6 = DoneButton(Panel11, "Button6", 136);
    RadioButton14 = Option(Panel11, "RadioButton14", 56, 151, 81, QStringLiteral("В седьмом"));
    Answer6 = Verdict(Panel11, "Answer6", 136);

    Timer = new QTimer(this);
    Timer->setObjectName(QStringLiteral("Timer"));
    Timer->setInterval(1000);

    m_questions = { {
        { Panel1, { RadioButton1, RadioButton2 }, RadioButton2, Answer1 },
        { Panel3, { RadioButton3, RadioButton4 }, RadioButton4, Answer2 },
        { Panel5, { RadioButton5, RadioButton6, RadioButton7 }, RadioButton5, Answer3 },
        { Panel7, { RadioButton8, RadioButton9 }, RadioButton8, Answer4 },
        { Panel9, { RadioButton10, RadioButton11 }, RadioButton10, Answer5 },
        { Panel11, { RadioButton12, RadioButton13, RadioButton14 }, RadioButton13, Answer6 },
    } };

    SetActivationHandler(this, &TTest::Form);
    BindHandler(Button1, &QPushButton::clicked, this, &TTest::Button1Click);
    BindHandler(Button2, &QPushButton::clicked, this, &TTest::Button2Click);
    BindHandler(Button3, &QPushButton::clicked, this, &TTest::Button3Click);
    BindHandler(Button4, &QPushButton::clicked, this, &TTest::Button4Click);
    BindHandler(Button5, &QPushButton::clicked, this, &TTest::Button5Click);
    BindHandler(Button6, &QPushButton::clicked, this, &TTest::Button6Click);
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

void TTest::Button1Click()
{
    Answer(m_questions[0]);
}

void TTest::Button2Click()
{
    Answer(m_questions[1]);
}

void TTest::Button3Click()
{
    Answer(m_questions[2]);
}

void TTest::Button4Click()
{
    Answer(m_questions[3]);
}

void TTest::Button5Click()
{
    Answer(m_questions[4]);
}

void TTest::Button6Click()
{
    Answer(m_questions[5]);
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
    question.Panel->SetInputEnabled(false);
    ++m_state.AnsweredCount;
    if (m_state.AnsweredCount == 6)
        Timer->start();
    FocusNextOpenQuestion(question);
}

// The keyboard goes on with the next question still open, after this one and then from the top.
void TTest::FocusNextOpenQuestion(const Question& answered)
{
    const auto count = static_cast<qsizetype>(m_questions.size());
    const qsizetype index = &answered - m_questions.data();
    for (qsizetype step = 1; step < count; ++step) {
        const Question& next = m_questions[static_cast<std::size_t>((index + step) % count)];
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

// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors
#pragma once

#include "forms/form_window.h"

#include <QList>
#include <array>
#include <cstddef>

namespace narration {
class ClipPlayer;
}

class QPushButton;
class QRadioButton;
class QTimer;
namespace forms {
class Bevel;
class Label;
class Panel;
} // namespace forms
namespace lab {
struct LabState;
}

namespace admission {

// The test's questions, and how many of them answered right in one attempt admit the student.
inline constexpr std::size_t QuestionCount = 6;
inline constexpr int PassMark = 4;

// The admission test: six multiple-choice questions; the window closes itself one second after
// the sixth answer, and the main window admits the student with at least four right answers.
class TTest : public forms::FormWindow
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TTest)

public:
    TTest(lab::LabState& state, narration::ClipPlayer& clipPlayer);
    ~TTest() override;

    void Form();
    // "Готово!" of a question (0 to 5).
    void DoneClick(std::size_t question);
    void TimerTimer();

    forms::Label* Label3;
    forms::Label* Label12;
    forms::Label* Label2;
    forms::Bevel* Bevel1;

    forms::Panel* Panel1;
    forms::Label* Label1;
    forms::Panel* Panel2;
    QRadioButton* RadioButton1;
    QRadioButton* RadioButton2;
    QPushButton* Button1;
    forms::Panel* Answer1;

    forms::Panel* Panel3;
    forms::Label* Label4;
    forms::Panel* Panel4;
    QRadioButton* RadioButton3;
    QRadioButton* RadioButton4;
    QPushButton* Button2;
    forms::Panel* Answer2;

    forms::Panel* Panel5;
    forms::Label* Label5;
    forms::Panel* Panel6;
    QRadioButton* RadioButton5;
    QRadioButton* RadioButton6;
    QPushButton* Button3;
    QRadioButton* RadioButton7;
    forms::Panel* Answer3;

    forms::Panel* Panel7;
    forms::Label* Label6;
    forms::Label* Label7;
    forms::Panel* Panel8;
    QRadioButton* RadioButton8;
    QRadioButton* RadioButton9;
    QPushButton* Button4;
    forms::Panel* Answer4;

    forms::Panel* Panel9;
    forms::Label* Label8;
    forms::Label* Label9;
    forms::Panel* Panel10;
    QRadioButton* RadioButton10;
    QRadioButton* RadioButton11;
    QPushButton* Button5;
    forms::Panel* Answer5;

    forms::Panel* Panel11;
    forms::Label* Label10;
    forms::Label* Label11;
    forms::Panel* Panel12;
    QRadioButton* RadioButton12;
    QRadioButton* RadioButton13;
    QPushButton* Button6;
    QRadioButton* RadioButton14;
    forms::Panel* Answer6;

    QTimer* Timer;

protected:
    void showEvent(QShowEvent* event) override;

private:
    // One question: its panel, its options, the right one and the verdict panel.
    struct Question
    {
        forms::Panel* Panel;
        QList<QRadioButton*> Options;
        QRadioButton* CorrectOption;
        forms::Panel* Verdict;
    };

    template <typename Control> struct Designed;
    struct LabelDesign;
    struct OptionDesign;
    struct QuestionDesign;
    static const std::array<QuestionDesign, QuestionCount>& QuestionDesigns();
    void MakeDoneButton(const QuestionDesign& design, forms::Panel* panel);

    void Answer(const Question& question);
    void FocusNextOpenQuestion(const Question& answered);
    QList<QRadioButton*> AllOptions() const;

    lab::LabState& m_state;
    narration::ClipPlayer& m_clipPlayer;
    std::array<Question, QuestionCount> m_questions;
};

} // namespace admission

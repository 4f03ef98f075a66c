// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors
#include "decoding/entry_dialog.h"

#include "decoding/model/combination_model.h"
#include "forms/bevel.h"
#include "forms/design_fonts.h"
#include "forms/label.h"
#include "forms/palette_colors.h"
#include "lab/lab_state.h"

#include <QLineEdit>
#include <QPushButton>

using namespace decoding::model;

using namespace forms;

namespace decoding {

namespace {

FormDesign WindowDesign()
{
    return { QStringLiteral("Ввод комбинации"), QSize(360, 376), std::nullopt, colors::Silver,
        QStringLiteral(":/icons/theory.png") };
}

} // namespace

// Places the controls at fixed coordinates inside the client area and connects the buttons last,
// once the labels and the field that their handlers use exist.
TInp::TInp(lab::LabState& state)
    : FormWindow(WindowDesign())
    , m_state(state)
{
    setObjectName(QStringLiteral("Inp"));
    SetDesignFont(this, WindowFont(), colors::Black);
    QWidget* client = Client();

    // The detail message line, below the frame.
    Label1 = Place(new Label(client), "Label1", 32, 312, 0, 13);
    // Stays empty until Button1Click rejects an entry and writes the reason here.
    Label1->SetCaption(QString());

    // The prompt line.
    Label2 = Place(new Label(client), "Label2", 43, 80, 270, 18);
    SetDesignFont(Label2, DesignFont(faces::CourierNew, 16, Bold), colors::Red);
    Label2->SetCaption(QStringLiteral("Введите кодовую комбинацию:"));

    Bevel1 = Place(new Bevel(client), "Bevel1", 16, 32, 321, 257);

    Edit1 = Place(new QLineEdit(client), "Edit1", 92, 136, 165, 31);
    SetDesignFont(Edit1, DesignFont(faces::CourierNew, 21, Bold), colors::Maroon);
    QPalette editPalette = Edit1->palette();
    editPalette.setColor(QPalette::Base, colors::White);
    Edit1->setPalette(editPalette);
    // The field takes far more than eight characters, so an overlong entry reaches
    // ValidateCombination and gets its message instead of being cut off while typing.
    Edit1->setMaxLength(32767);
    Edit1->setAccessibleName(QStringLiteral("Кодовая комбинация"));

    Button2 = Place(new QPushButton(QStringLiteral("Отмена"), client), "Button2", 185, 192, 75, 25);
    SetDesignFont(Button2, DesignFont(faces::MsSansSerif, 11), colors::Black);

    Button1 = Place(new QPushButton(QStringLiteral("Продолжить"), client), "Button1", 91, 192, 75, 25);

    // Neither button answers Enter or Escape.
    for (QPushButton* button : { Button1, Button2 }) {
        button->setAutoDefault(false);
        button->setDefault(false);
    }
    // Button2 is created before Button1, so the order is set explicitly to go from the field to
    // Button1 and then Button2.
    SetTabOrder({ Edit1, Button1, Button2 });

    BindHandler(Button1, &QPushButton::clicked, this, &TInp::Button1Click);
    BindHandler(Button2, &QPushButton::clicked, this, &TInp::Button2Click);
}

TInp::~TInp() = default;

// Checks the typed text and either stores it and closes, or shows why it was refused and stays
// open for another try. A refusal leaves CodeCombination as it was.
void TInp::Button1Click()
{
    // Set first and withdrawn on a refusal, so after each click the flag holds the result of that
    // click.
    m_state.CombinationAccepted = true;
    const CombinationValidation validation = ValidateCombination(Edit1->text());
    if (validation.check != CombinationCheck::Accepted) {
        Label1->SetCaption(CheckDetailMessage(validation.check));
        Label2->SetCaption(CheckPrompt(validation.check));
        // Some of the messages begin with a space; simplified() removes it and reduces the double
        // space at the join to one.
        Announce((Label1->Caption() + QLatin1Char(' ') + Label2->Caption()).simplified());
        m_state.CombinationAccepted = false;
        return;
    }
    // This is the trimmed text, not the raw field: " 10110101 " is stored as "10110101".
    // DecodeCombination throws for text that still has blanks around it.
    m_state.CodeCombination = validation.combination;
    close();
}

// Closes without writing to m_state, so the flag and the combination keep the values they had
// before the click.
void TInp::Button2Click()
{
    close();
}

} // namespace decoding

// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors
#pragma once

#include "forms/form_window.h"

class QLineEdit;
class QPushButton;
namespace forms {
class Bevel;
class Label;
} // namespace forms
namespace lab {
struct LabState;
}

namespace decoding {

// The dialog in which the student types a code combination; an accepted one becomes the
// current combination of the run.
class TInp : public forms::FormWindow
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TInp)

public:
    explicit TInp(lab::LabState& state);
    ~TInp() override;

    void Button1Click();
    void Button2Click();

    forms::Label* Label1;
    forms::Label* Label2;
    forms::Bevel* Bevel1;
    QLineEdit* Edit1;
    QPushButton* Button2;
    QPushButton* Button1;

private:
    lab::LabState& m_state;
};

} // namespace decoding

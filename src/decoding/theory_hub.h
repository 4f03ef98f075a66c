// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors
#pragma once

#include "forms/form_window.h"

class QPushButton;
namespace forms {
class Bevel;
class GlyphButton;
class Label;
} // namespace forms
namespace lab {
struct LabState;
}

namespace decoding {

class TInp;
class TPolar;
class TValue2;

// The theory section's hub: combination entry, then the polarity and value screens.
class TWork : public forms::FormWindow
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TWork)

public:
    TWork(lab::LabState& state, TInp& entry, TPolar& polarity, TValue2& value);
    ~TWork() override;

    void Button1Click();
    void Button2Click();
    void Button3Click();
    void Button4Click();

    forms::Label* Label1;
    forms::Bevel* Bevel1;
    QPushButton* BitBtn2;
    QPushButton* Button2;
    QPushButton* Button3;
    forms::GlyphButton* BitBtn5;

private:
    lab::LabState& m_state;
    TInp& m_entry;
    TPolar& m_polarity;
    TValue2& m_value;
};

} // namespace decoding

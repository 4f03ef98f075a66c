// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors
#pragma once

#include "forms/form_window.h"

namespace narration {
class ClipPlayer;
}

class QPushButton;
namespace forms {
class Memo;
}

namespace reference {

// The help text of the laboratory work, read from "Data001.txt" each time the window opens.
class THelp : public forms::FormWindow
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(THelp)

public:
    explicit THelp(narration::ClipPlayer& clipPlayer);
    ~THelp() override;

    void Form();
    void BitBtn1Click();

    forms::Memo* Memo1;
    QPushButton* BitBtn1;

private:
    narration::ClipPlayer& m_clipPlayer;
};

} // namespace reference

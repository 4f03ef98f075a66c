// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors
#pragma once

#include "forms/form_window.h"

class QPushButton;

namespace decoding {

class QuantizationTableView;

// The table of the main and additional reference signals of every segment.
class TTable : public forms::FormWindow
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TTable)

public:
    TTable();
    ~TTable() override;

    void Button1Click();

    QuantizationTableView* Image1;
    QPushButton* Button1;
};

} // namespace decoding

// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors
#pragma once

#include <QWidget>

namespace forms {

// A lowered box frame drawn around a group of controls; it takes no input.
class Bevel : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Bevel)

public:
    explicit Bevel(QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace forms

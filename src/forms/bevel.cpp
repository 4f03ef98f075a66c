// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors
#include "forms/bevel.h"

#include "forms/panel.h"

#include <QPainter>

namespace forms {

Bevel::Bevel(QWidget* parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void Bevel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    DrawEdge(painter, rect(), palette().color(QPalette::Dark), palette().color(QPalette::Light));
}

} // namespace forms

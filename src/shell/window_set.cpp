// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors
#include "shell/window_set.h"

#include "admission/admission_window.h"
#include "decoding/entry_dialog.h"
#include "decoding/polarity_screen.h"
#include "decoding/table_window.h"
#include "decoding/theory_hub.h"
#include "decoding/value_walkthrough.h"
#include "reference/gallery_window.h"
#include "reference/help_window.h"
#include "scheme/scheme_window.h"
#include "shell/main_window.h"

#include <QCoreApplication>

namespace shell {

using namespace decoding::windows;

WindowSet::WindowSet()
    : Form1(std::make_unique<TForm1>(*this))
    , Inp(std::make_unique<TInp>(State))
    , Table(std::make_unique<TTable>())
    , Value2(std::make_unique<TValue2>(State, *Table))
    , Polar(std::make_unique<TPolar>(State))
    , Work(std::make_unique<TWork>(State, *Inp, *Polar, *Value2))
    , Test(std::make_unique<admission::TTest>(State, SharedClipPlayer))
    , Shem(std::make_unique<scheme::windows::TShem>(SharedClipPlayer))
    , Help(std::make_unique<reference::THelp>(SharedClipPlayer))
    , Samples(std::make_unique<reference::TSamples>())
{ }

WindowSet::~WindowSet() = default;

void WindowSet::Start()
{
    QObject::connect(Form1.get(), &forms::FormWindow::Closed, QCoreApplication::instance(), &QCoreApplication::quit);
    Form1->ShowMain();
}

std::vector<forms::FormWindow*> WindowSet::Windows() const
{
    return { Form1.get(), Inp.get(), Table.get(), Value2.get(), Polar.get(), Work.get(), Test.get(), Shem.get(),
        Help.get(), Samples.get() };
}

} // namespace shell

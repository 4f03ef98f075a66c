// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors
#pragma once

#include "lab/lab_state.h"

#include <QtGlobal>
#include <memory>
#include <vector>

namespace forms {
class FormWindow;
}
class TForm1;
class TInp;
class TTable;
class TValue2;
class TPolar;
class TWork;
class TTest;
class TShem;
class THelp;
class TSamples;

// The program's windows and the state they share. Every window is built exactly once, hidden,
// in a fixed order, and lives until the set is destroyed; opening a window shows the same
// instance again.
class WindowSet
{
    Q_DISABLE_COPY_MOVE(WindowSet)

public:
    WindowSet();
    ~WindowSet();

    // Shows the main window; closing it quits the application's event loop.
    void Start();

    // Every window in the order it was built.
    std::vector<forms::FormWindow*> Windows() const;

    LabState State;

    std::unique_ptr<TForm1> Form1;
    std::unique_ptr<TInp> Inp;
    std::unique_ptr<TTable> Table;
    std::unique_ptr<TValue2> Value2;
    std::unique_ptr<TPolar> Polar;
    std::unique_ptr<TWork> Work;
    std::unique_ptr<TTest> Test;
    std::unique_ptr<TShem> Shem;
    std::unique_ptr<THelp> Help;
    std::unique_ptr<TSamples> Samples;
};

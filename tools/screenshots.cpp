// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors

// Development tool: builds the window set as the program does, puts the windows into the
// states a student meets and saves a picture of each, for reviewing layouts and for the
// screenshots of the documentation.
//
//   lab-screenshots OUTPUT_DIRECTORY

#include "admission/admission_window.h"
#include "decoding/entry_dialog.h"
#include "decoding/polarity_screen.h"
#include "decoding/table_window.h"
#include "decoding/theory_hub.h"
#include "decoding/value_walkthrough.h"
#include "forms/handler_boundary.h"
#include "lab/high_density.h"
#include "reference/gallery_window.h"
#include "reference/help_window.h"
#include "scheme/scheme_window.h"
#include "shell/application.h"
#include "shell/main_window.h"
#include "shell/window_set.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <cstdio>

using admission::TTest;
using decoding::TInp;
using decoding::TValue2;
using decoding::TWork;
using reference::THelp;
using reference::TSamples;
using scheme::TShem;
using shell::WindowSet;

namespace {

// Target directory of the pictures. main sets and creates it before the first Save, which builds
// its file paths from it.
QString g_output;

// Leaves the window visible, so callers hide it when they are done with it. A name used twice
// overwrites the earlier picture.
void Save(QWidget* window, const QString& name)
{
    window->show();
    // Lets pending layout and paint events run before the grab. Due timers fire here too, so a
    // running timer could change the window between two pictures.
    QApplication::processEvents();
    window->grab().save(QDir(g_output).filePath(name + QStringLiteral(".png")));
    std::printf("%s.png\n", qPrintable(name));
    // Piped output is buffered in blocks; flushing shows each name as soon as its picture is
    // handled.
    std::fflush(stdout);
}

// Sends a handler through the boundary, whose reporter main points at stderr.
void Run(const std::function<void()>& handler)
{
    forms::HandlerBoundary::Run(handler);
}

// Writes five pictures for one combination: for 10110011, value-10110011-0 after Form and -1 to -4
// after the buttons. The shared state takes the combination before Form runs.
void ValuePages(WindowSet& windows, const QString& combination)
{
    TValue2& value = *windows.Value2;
    windows.State.CodeCombination = combination;
    Run([&] { value.Form(); });
    Save(&value, QStringLiteral("value-%1-0").arg(combination));
    // Order matters: Form runs once, so each step starts from the page the previous one left.
    const std::array<void (TValue2::*)(), 4> steps { &TValue2::BitBtn1Click, &TValue2::BitBtn2Click,
        &TValue2::BitBtn3Click, &TValue2::BitBtn4Click };
    for (int step = 0; step < 4; ++step) {
        Run([&] { (value.*steps[static_cast<std::size_t>(step)])(); });
        Save(&value, QStringLiteral("value-%1-%2").arg(combination).arg(step + 1));
    }
    value.hide();
}

// Steps one polarity through four phases and writes two pictures for each, mid-phase and after it.
void RunScheme(WindowSet& windows, bool positive)
{
    TShem& scheme = *windows.Shem;
    const QString polarity = positive ? QStringLiteral("positive") : QStringLiteral("negative");
    // The second call finds the window as the first left it, so the reset comes before the
    // polarity is chosen.
    Run([&] { scheme.ResetScheme(); });
    (positive ? scheme.Positive : scheme.Negative)->setChecked(true);
    Run([&] { scheme.Button3Click(); });
    // A tick in the middle of each phase, where its markers are out in the open.
    const std::array<int, 4> middle { 54, positive ? 30 : 100, positive ? 40 : 20, 10 };
    for (int stage = 1; stage <= 4; ++stage) {
        Run([&] { scheme.Button1Click(); });
        // Ticks are direct calls, independent of real time: stage 1 takes middle[0] = 54 of them
        // before its picture.
        for (int tick = 0; tick < middle[static_cast<std::size_t>(stage - 1)]; ++tick)
            scheme.Timer1Timer();
        Save(&scheme, QStringLiteral("scheme-%1-phase%2-middle").arg(polarity).arg(stage));
        // Ticks on until the stage number changes; the cap of 1000 ends the loop even if it never
        // does.
        for (int tick = 0; tick < 1000 && scheme.State.Run.StageNumber() == stage; ++tick)
            scheme.Timer1Timer();
        Save(&scheme, QStringLiteral("scheme-%1-phase%2").arg(polarity).arg(stage));
    }
    scheme.hide();
}

} // namespace

int main(int argc, char** argv)
{
    lab::EnableHighDensity();
    QApplication app(argc, argv);
    shell::PrepareApplication();
    // QApplication has already removed the options it knows, such as -platform offscreen, so argc
    // counts just the program and the directory.
    if (argc != 2) {
        std::fprintf(stderr, "usage: lab-screenshots OUTPUT_DIRECTORY\n");
        return 2;
    }
    g_output = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(g_output);
    forms::HandlerBoundary::SetReporter(
        [](const QString& text) { std::fprintf(stderr, "error box: %s\n", qPrintable(text)); });

    WindowSet windows;
    windows.Shem->Timer1->stop(); // the run below is stepped by hand
    Save(windows.Form1.get(), QStringLiteral("main"));

    TTest& test = *windows.Test;
    Run([&] { test.Form(); });
    test.RadioButton2->setChecked(true);
    test.Button1->click();
    test.RadioButton3->setChecked(true);
    test.Button2->click();
    Save(&test, QStringLiteral("test"));
    // The scroll bar clamps the value to its range, so a shorter page ends up at its bottom.
    test.ClientScrollArea()->verticalScrollBar()->setValue(700);
    Save(&test, QStringLiteral("test-scrolled"));
    test.hide();

    TInp& entry = *windows.Inp;
    // The x in the last place makes this entry differ from the eight binary digits entered next.
    entry.Edit1->setText(QStringLiteral("1011001x"));
    Run([&] { entry.Button1Click(); });
    Save(&entry, QStringLiteral("entry-rejected"));
    entry.Edit1->setText(QStringLiteral("10110011"));
    Run([&] { entry.Button1Click(); });
    entry.hide();

    TWork& hub = *windows.Work;
    Save(&hub, QStringLiteral("hub-start"));
    // Queued before the click: if the click blocks in an event loop of its own, the timer still
    // fires inside it and closes the entry. Queued afterwards, it would come too late.
    QTimer::singleShot(0, &entry, [&entry] { entry.close(); }); // the entry was made above
    Run([&] { hub.Button1Click(); });
    Save(&hub, QStringLiteral("hub"));
    hub.hide();

    windows.State.CodeCombination = QStringLiteral("10110011");
    Run([&] { windows.Polar->Form(); });
    Save(windows.Polar.get(), QStringLiteral("polarity"));
    windows.Polar->hide();

    ValuePages(windows, QStringLiteral("10110011"));
    ValuePages(windows, QStringLiteral("10001111"));
    ValuePages(windows, QStringLiteral("11111111"));
    Save(windows.Table.get(), QStringLiteral("table"));
    windows.Table->hide();

    TShem& scheme = *windows.Shem;
    Save(&scheme, QStringLiteral("scheme-start"));
    Run([&] { scheme.Button2Click(); });
    // click() runs the connected slots before it returns, so the one picture below shows the state
    // after all six blocks.
    for (QPushButton* block :
        { scheme.BitBtn7, scheme.BitBtn6, scheme.BitBtn5, scheme.BitBtn4, scheme.BitBtn2, scheme.BitBtn8 })
        block->click();
    Save(&scheme, QStringLiteral("scheme-descriptions"));
    scheme.hide();
    THelp& help = *windows.Help;
    Run([&] { help.Form(); });
    Save(&help, QStringLiteral("help"));
    help.hide();

    TSamples& gallery = *windows.Samples;
    Save(&gallery, QStringLiteral("gallery"));
    // Each file is named after the action's object name, so these names must differ for every leaf
    // to keep its picture.
    for (QAction* leaf : { gallery.N1, gallery.N15301, gallery.N15302, gallery.N304, gallery.N3, gallery.N15303,
             gallery.N15304, gallery.N5 }) {
        leaf->trigger();
        Save(&gallery, QStringLiteral("gallery-") + leaf->objectName());
    }
    gallery.hide();

    RunScheme(windows, true);
    RunScheme(windows, false);
    return 0;
}

// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors

// A whole session of the program without a student: builds the windows exactly as the program
// does, in the current directory, and walks through every window by clicks (help, the test with
// six answers, the theory with a combination, the polarity and value screens and the table, the
// scheme's blocks and a whole run with its ticks stepped by hand, every gallery page set), then
// leaves by "Выход". Used to watch what the program touches on disk and on the network.
//
//   lab-tour        prints "lab-tour: complete" and ends with exit code 0 when every step ran
//                   and no error box came up

#include "admission/admission_window.h"
#include "decoding/entry_dialog.h"
#include "decoding/polarity_screen.h"
#include "decoding/table_window.h"
#include "decoding/theory_hub.h"
#include "decoding/value_walkthrough.h"
#include "forms/glyph_button.h"
#include "forms/handler_boundary.h"
#include "forms/memo.h"
#include "reference/gallery_window.h"
#include "reference/help_window.h"
#include "scheme/scheme_window.h"
#include "shell/application.h"
#include "shell/main_window.h"
#include "shell/window_set.h"
#include "support/modal_helper.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <functional>

using admission::TTest;
using decoding::TValue2;
using decoding::TWork;
using reference::TSamples;
using scheme::TShem;
using shell::TForm1;
using shell::WindowSet;

namespace {

QStringList g_problems;

void Problem(const QString& text)
{
    g_problems << text;
    std::fprintf(stderr, "lab-tour: %s\n", qPrintable(text));
}

void Click(QWidget* control)
{
    QTest::mouseClick(control, Qt::LeftButton);
}

// Clicks `button`, runs `inside` while `window` is open, and closes the window if `inside` left
// it open.
void Through(QWidget* button, forms::FormWindow* window, const std::function<void()>& inside)
{
    testing::WhenOpen open(window, [&] {
        inside();
        if (window->isVisible())
            window->close();
    });
    Click(button);
    if (!open.Ran())
        Problem(QStringLiteral("%1 did not open").arg(window->objectName()));
}

void Tour(WindowSet& windows)
{
    TForm1& main = *windows.Form1;

    Through(main.HelpButton, windows.Help.get(), [&] {
        QScrollBar* bar = windows.Help->Memo1->verticalScrollBar();
        bar->setValue(bar->maximum());
        Click(windows.Help->BitBtn1);
    });

    TTest& test = *windows.Test;
    Through(main.TestButton, &test, [&] {
        const QList<QPair<QRadioButton*, QPushButton*>> answers { { test.RadioButton2, test.Button1 },
            { test.RadioButton4, test.Button2 }, { test.RadioButton5, test.Button3 },
            { test.RadioButton8, test.Button4 }, { test.RadioButton10, test.Button5 },
            { test.RadioButton13, test.Button6 } };
        for (const auto& [option, done] : answers) {
            Click(option);
            Click(done);
        }
        if (!QTest::qWaitFor([&] { return !test.isVisible(); }, 5000))
            Problem(QStringLiteral("the test window did not close itself"));
    });
    if (!main.WorkButton->isEnabled())
        Problem(QStringLiteral("six right answers did not admit"));

    TWork& hub = *windows.Work;
    Through(main.WorkButton, &hub, [&] {
        Through(hub.BitBtn2, windows.Inp.get(), [&] {
            QTest::keyClicks(windows.Inp->Edit1, QStringLiteral("10110011"));
            Click(windows.Inp->Button1);
        });
        Through(hub.Button2, windows.Polar.get(), [&] { Click(windows.Polar->BitBtn1); });
        TValue2& value = *windows.Value2;
        Through(hub.Button3, &value, [&] {
            Click(value.BitBtn1);
            Click(value.BitBtn2);
            Through(value.Button5, windows.Table.get(), [&] { Click(windows.Table->Button1); });
            Click(value.BitBtn3);
            Click(value.BitBtn4);
            Click(value.BitBtn5);
        });
        Click(hub.BitBtn5);
    });

    TShem& scheme = *windows.Shem;
    Through(main.PracticButton, &scheme, [&] {
        Click(scheme.Button2);
        for (QPushButton* block : { scheme.BitBtn2, scheme.BitBtn3, scheme.BitBtn4, scheme.BitBtn5, scheme.BitBtn6,
                 scheme.BitBtn7, scheme.BitBtn8 })
            Click(block);
        Click(scheme.Button3);
        Click(scheme.Negative);
        // The real timer ticks a little, then the run is stepped by hand.
        QTest::qWait(300);
        scheme.Timer1->stop();
        for (int stage = 1; stage <= 4; ++stage) {
            Click(scheme.Button1);
            for (int tick = 0; tick < 1000 && scheme.State.Run.StageNumber() == stage; ++tick)
                forms::HandlerBoundary::Run([&] { scheme.Timer1Timer(); });
            if (scheme.State.Run.StageNumber() != stage + 1)
                Problem(QStringLiteral("the scheme run stayed in stage %1").arg(stage));
        }
        Click(scheme.Button1);
        scheme.Timer1->start();
        Click(scheme.ExitButton);
    });

    TSamples& gallery = *windows.Samples;
    Through(main.SamplesButton, &gallery, [&] {
        for (QAction* leaf : { gallery.N1, gallery.N15301, gallery.N15302, gallery.N304, gallery.N3, gallery.N15303,
                 gallery.N15304, gallery.N5 }) {
            leaf->trigger();
            QTest::qWait(20);
        }
        Click(gallery.BitBtn1);
    });

    Click(main.ExitButton);
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    shell::PrepareApplication();
    forms::HandlerBoundary::SetReporter([](const QString& text) { Problem(QStringLiteral("error box: ") + text); });
    int exitCode = 0;
    {
        WindowSet windows;
        windows.Start();
        bool toured = false;
        QTimer::singleShot(0, [&] {
            Tour(windows);
            toured = true;
        });
        QTimer::singleShot(120000, [] {
            Problem(QStringLiteral("the tour did not end within two minutes"));
            QCoreApplication::exit(3);
        });
        exitCode = QApplication::exec();
        if (exitCode == 0 && !toured)
            Problem(QStringLiteral("the program ended before the tour did"));
    }
    forms::HandlerBoundary::SetReporter({});
    if (exitCode != 0)
        return exitCode;
    if (!g_problems.isEmpty())
        return 1;
    // The last word before the libraries' own clean-up at exit.
    std::printf("lab-tour: complete\n");
    std::fflush(stdout);
    return 0;
}

// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors

// The baseline the program is compared with: a bare Qt window of the main window's size in
// the same "Windows" style, with nothing of the laboratory work in it.
//
//   bench-bare-window startup        exits at the first paint
//   bench-bare-window idle SECONDS   reports the CPU time used while idle for SECONDS
//   bench-bare-window memory         reports the peak resident memory once it has been drawn

#include "probe.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QStyle>
#include <QStyleFactory>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// The main window's client size: 801 x 572 outside, less the frame and the title bar.
constexpr int ClientWidth = 793;
constexpr int ClientHeight = 545;

int Usage()
{
    std::fprintf(stderr, "usage: bench-bare-window startup | idle SECONDS | memory\n");
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2)
        return Usage();
    const char* mode = argv[1];
    const bool startup = std::strcmp(mode, "startup") == 0;
    const bool idle = std::strcmp(mode, "idle") == 0 && argc > 2;
    const bool memory = std::strcmp(mode, "memory") == 0;
    if (!startup && !idle && !memory)
        return Usage();

    QApplication app(argc, argv);
    if (QStyle* style = QStyleFactory::create(QStringLiteral("Windows")))
        QApplication::setStyle(style);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Декодер"));
    window.resize(ClientWidth, ClientHeight);

    probe::FirstPaint painted(&window, [&] {
        if (startup)
            probe::ExitNow();
        if (memory) {
            probe::Settle(1000);
            probe::Report("peak_rss_kib", double(probe::PeakResidentKiB()));
            QApplication::quit();
            return;
        }
        probe::Settle(1000);
        const double seconds = std::atof(argv[2]);
        const double cpuBefore = probe::CpuSeconds();
        QElapsedTimer clock;
        clock.start();
        probe::PaintCounter paints;
        probe::Settle(int(seconds * 1000));
        const double cpu = probe::CpuSeconds() - cpuBefore;
        const double wall = double(clock.nsecsElapsed()) / 1e9;
        probe::Report("cpu_seconds", cpu);
        probe::Report("wall_seconds", wall);
        probe::Report("cpu_percent", 100.0 * cpu / wall);
        probe::Report("paints", paints.Paints());
        QApplication::quit();
    });
    window.show();
    return QApplication::exec();
}

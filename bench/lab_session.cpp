// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors

// The program itself, started exactly as main() starts it, with a probe that measures one of
// its costs and reports it as `key=value` lines. Run it in the laboratory directory.
//
//   bench-lab-session startup               exits at the first paint of the main window
//   bench-lab-session startup-phases        the same, reporting when each step of it ended
//                                           (ms since main) and the CPU time used by then
//   bench-lab-session idle-hidden SECONDS   CPU while idle, the scheme's timer ticking unseen
//   bench-lab-session idle-shown SECONDS    CPU while the scheme window stands open, not run
//   bench-lab-session phase1                CPU over phase 1 of the scheme run
//   bench-lab-session memory [TICK_MS]      peak resident memory after every gallery page, the
//                                           scheme run (its timer at TICK_MS, 10 by default)
//                                           and the value walkthrough

#include "decoding/value_walkthrough.h"
#include "forms/glyph_button.h"
#include "forms/handler_boundary.h"
#include "forms/page_control.h"
#include "forms/picture_control.h"
#include "lab/high_density.h"
#include "probe.h"
#include "reference/gallery_window.h"
#include "scheme/scheme_window.h"
#include "shell/application.h"
#include "shell/main_window.h"
#include "shell/window_set.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QPushButton>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <utility>

using decoding::TValue2;
using reference::TSamples;
using scheme::TShem;
using shell::WindowSet;

namespace {

int Usage()
{
    std::fprintf(stderr,
        "usage: bench-lab-session startup | startup-phases | idle-hidden SECONDS\n"
        "                         | idle-shown SECONDS | phase1 | memory [TICK_MS]\n");
    return 2;
}

// Runs `script` inside the modal loop of `window` once the window has been opened; schedule it
// just before the click that opens the window. The window is closed when the script returns.
void WhenOpen(forms::FormWindow* window, std::function<void()> script)
{
    auto* poll = new QTimer;
    auto clock = std::make_shared<QElapsedTimer>();
    clock->start();
    QObject::connect(poll, &QTimer::timeout, poll, [window, script = std::move(script), clock, poll] {
        if (window->IsOpenModally()) {
            poll->stop();
            script();
            window->close();
            poll->deleteLater();
        } else if (clock->elapsed() > 10000) {
            poll->stop();
            std::fprintf(stderr, "bench-lab-session: %s did not open\n", qPrintable(window->objectName()));
            poll->deleteLater();
        }
    });
    poll->start(5);
}

// Waits until every picture of `window` that can be seen has been decoded and drawn.
bool WaitForPictures(QWidget* window)
{
    return probe::WaitUntil(
        [window] {
            for (auto* picture : window->findChildren<forms::PictureControl*>())
                if (picture->isVisible() && !picture->IsDecoded())
                    return false;
            return true;
        },
        5000);
}

// Clicks a button and lets the window draw what the click changed.
void ClickAndDraw(QAbstractButton* button, QWidget* window)
{
    button->click();
    WaitForPictures(window);
    probe::Settle(100);
}

int CountDecoded(const WindowSet& windows)
{
    int decoded = 0;
    for (forms::FormWindow* window : windows.Windows())
        for (auto* picture : window->findChildren<forms::PictureControl*>())
            decoded += picture->IsDecoded() ? 1 : 0;
    return decoded;
}

// The CPU time and the frames of the scheme window's timer while the event loop waits.
class TickMeasure
{
public:
    explicit TickMeasure(TShem& scheme)
        : m_cpuBefore(probe::CpuSeconds())
    {
        m_ticks = QObject::connect(scheme.Timer1, &QTimer::timeout, [this] { ++m_tickCount; });
        m_clock.start();
    }
    ~TickMeasure() { QObject::disconnect(m_ticks); }
    TickMeasure(const TickMeasure&) = delete;
    TickMeasure& operator=(const TickMeasure&) = delete;

    void Report() const
    {
        const double wall = double(m_clock.nsecsElapsed()) / 1e9;
        const double cpu = probe::CpuSeconds() - m_cpuBefore;
        probe::Report("cpu_seconds", cpu);
        probe::Report("wall_seconds", wall);
        probe::Report("cpu_percent", 100.0 * cpu / wall);
        probe::Report("ticks", m_tickCount);
        probe::Report("paints", m_paints.Paints());
        probe::Report("update_requests", m_paints.UpdateRequests());
        probe::ReportText("busiest", m_paints.Busiest(6));
    }

private:
    double m_cpuBefore;
    QElapsedTimer m_clock;
    probe::PaintCounter m_paints;
    QMetaObject::Connection m_ticks;
    int m_tickCount = 0;
};

// Opens the scheme window the way its button does (after the credit label has opened the
// sections) and runs `script` once it stands drawn and settled.
void WithSchemeOpen(WindowSet& windows, const std::function<void()>& script)
{
    TShem* scheme = windows.Shem.get();
    auto painted = std::make_shared<probe::FirstPaint>(scheme, [] {});
    WhenOpen(scheme, [scheme, painted, script] {
        probe::WaitUntil([&] { return painted->Painted(); }, 5000);
        WaitForPictures(scheme);
        probe::Settle(1000);
        script();
    });
    windows.Form1->Label2Click();
    windows.Form1->PracticButton->click();
}

void IdleHidden(WindowSet& windows, int seconds)
{
    probe::Settle(1000);
    const TickMeasure measure(*windows.Shem);
    probe::Settle(seconds * 1000);
    measure.Report();
}

void IdleShown(WindowSet& windows, int seconds)
{
    WithSchemeOpen(windows, [&windows, seconds] {
        const TickMeasure measure(*windows.Shem);
        probe::Settle(seconds * 1000);
        measure.Report();
    });
}

void PhaseOne(WindowSet& windows)
{
    WithSchemeOpen(windows, [&windows] {
        TShem& scheme = *windows.Shem;
        scheme.Button3->click(); // "Работа схемы"
        probe::Settle(500);
        // Waits on the timer's own ticks, so that the measuring adds no wake-ups of its own.
        QEventLoop loop;
        const auto stageEnd = QObject::connect(scheme.Timer1, &QTimer::timeout, &loop, [&] {
            if (scheme.State.Run.StageNumber() != 1)
                loop.quit();
        });
        QTimer::singleShot(120000, &loop, &QEventLoop::quit);
        const TickMeasure measure(scheme);
        scheme.Button1->click(); // "Начать": the clip and the reception
        loop.exec();
        measure.Report();
        probe::Report("phase_completed", scheme.State.Run.StageNumber() == 2 ? 1 : 0);
        QObject::disconnect(stageEnd);
    });
}

void Memory(WindowSet& windows, int tickMs)
{
    probe::Settle(300);
    probe::Report("rss_after_start_kib", double(probe::ResidentKiB()));

    // Every page of every page set of the gallery, one after another.
    TSamples* gallery = windows.Samples.get();
    WhenOpen(gallery, [gallery] {
        WaitForPictures(gallery);
        const std::pair<QAction*, forms::PageControl*> leaves[] = { { gallery->N1, gallery->tumansk },
            { gallery->N15301, gallery->Ikm }, { gallery->N15302, gallery->IkmMs }, { gallery->N304, gallery->IkmIz },
            { gallery->N3, gallery->IkmKedr }, { gallery->N15303, gallery->Actk }, { gallery->N15304, gallery->Buk },
            { gallery->N5, gallery->Analis } };
        for (const auto& [leaf, pageSet] : leaves) {
            leaf->trigger();
            for (int page = 0; page < pageSet->count(); ++page) {
                pageSet->setCurrentIndex(page);
                WaitForPictures(gallery);
                probe::Settle(30);
            }
        }
    });
    windows.Form1->SamplesButton->click();
    probe::Report("rss_after_gallery_kib", double(probe::ResidentKiB()));

    // The whole scheme run, fast-forwarded: what it allocates does not depend on the pace.
    TShem* scheme = windows.Shem.get();
    WhenOpen(scheme, [scheme, tickMs] {
        WaitForPictures(scheme);
        const int interval = scheme->Timer1->interval();
        scheme->Timer1->setInterval(tickMs);
        scheme->Button3->click();
        for (int stage = 1; stage <= 4; ++stage) {
            scheme->Button1->click();
            if (!probe::WaitUntil([&] { return scheme->State.Run.StageNumber() == stage + 1; }, 120000))
                std::fprintf(stderr, "bench-lab-session: scheme stage %d did not end\n", stage);
        }
        probe::Settle(200);
        scheme->Button1->click(); // back to the start
        scheme->Timer1->setInterval(interval);
    });
    windows.Form1->Label2Click();
    windows.Form1->PracticButton->click();
    probe::Report("rss_after_scheme_kib", double(probe::ResidentKiB()));

    // The value walkthrough of an accepted combination, every step, as the theory hub opens it.
    TValue2* value = windows.Value2.get();
    windows.State.CodeCombination = QStringLiteral("10110011");
    windows.State.CombinationAccepted = true;
    WhenOpen(value, [value] {
        WaitForPictures(value);
        probe::Settle(100);
        for (QAbstractButton* next : { value->BitBtn1, value->BitBtn2, value->BitBtn3, value->BitBtn4 })
            ClickAndDraw(next, value);
    });
    value->ShowModal();

    probe::Settle(300);
    probe::Report("pictures_decoded", CountDecoded(windows));
    probe::Report("rss_kib", double(probe::ResidentKiB()));
    probe::Report("peak_rss_kib", double(probe::PeakResidentKiB()));
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2)
        return Usage();
    const QByteArray mode(argv[1]);
    const int argument = argc > 2 ? std::atoi(argv[2]) : 0;
    const bool known = mode == "startup" || mode == "startup-phases" || mode == "phase1" || mode == "memory"
        || ((mode == "idle-hidden" || mode == "idle-shown") && argument > 0);
    if (!known)
        return Usage();

    // As main() does; the phases are timed from the start of main().
    QElapsedTimer sinceMain;
    sinceMain.start();
    const bool phases = mode == "startup-phases";
    const auto phase = [&](const char* key) {
        if (phases) {
            probe::Report(key, double(sinceMain.nsecsElapsed()) / 1e6);
            probe::Report((QByteArray(key) + "_cpu").constData(), probe::CpuSeconds() * 1000.0);
        }
    };
    lab::EnableHighDensity();
    QApplication app(argc, argv);
    phase("application_ms");
    shell::PrepareApplication();
    phase("prepared_ms");
    WindowSet windows;
    phase("windows_built_ms");

    if (!mode.startsWith("startup")) {
        // An error box would wait for a click that never comes.
        forms::HandlerBoundary::SetReporter(
            [](const QString& text) { std::fprintf(stderr, "bench-lab-session: error box: %s\n", qPrintable(text)); });
    }
    probe::FirstPaint painted(windows.Form1.get(), [&] {
        phase("first_paint_ms");
        if (mode.startsWith("startup"))
            probe::ExitNow();
        if (mode == "idle-hidden")
            IdleHidden(windows, argument);
        else if (mode == "idle-shown")
            IdleShown(windows, argument);
        else if (mode == "phase1")
            PhaseOne(windows);
        else
            Memory(windows, argument > 0 ? argument : 10);
        probe::ExitNow();
    });

    windows.Start();
    return QApplication::exec();
}

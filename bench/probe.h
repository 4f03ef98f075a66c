// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors
#pragma once

#include <QHash>
#include <QObject>
#include <QString>
#include <functional>

class QWidget;

// What the benchmark harnesses measure inside their own process, and how they wait for it.
namespace probe {

// CPU time (user and system, every thread) the process has used so far, in seconds.
double CpuSeconds();

// Resident memory of the process now and at its peak (VmRSS and VmHWM), in KiB.
long ResidentKiB();
long PeakResidentKiB();

// Runs the event loop until `done` holds or `timeoutMs` has passed; returns whether it held.
bool WaitUntil(const std::function<bool()>& done, int timeoutMs);

// Runs the event loop for `ms` milliseconds.
void Settle(int ms);

// Prints one `key=value` line of a harness's result on standard output and flushes it.
void Report(const char* key, double value);
void ReportText(const char* key, const QString& text);

// Leaves the process at once with status 0, after the output has been flushed: the harnesses
// that time start-up stop there, so that tearing the windows down is not counted.
[[noreturn]] void ExitNow();

// Calls an action once, from the event loop, after the first paint event of any widget of a
// top-level window: the paint and the flush of that frame have finished when it runs.
class FirstPaint : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FirstPaint)

public:
    FirstPaint(QWidget* window, std::function<void()> action);
    ~FirstPaint() override;

    bool Painted() const { return m_painted; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* m_window;
    std::function<void()> m_action;
    bool m_painted = false;
};

// Counts the paint events of every widget of the application, and the update requests of its
// windows (each one is a frame drawn and flushed), while it lives.
class PaintCounter : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PaintCounter)

public:
    PaintCounter();
    ~PaintCounter() override;

    int Paints() const { return m_paints; }
    int UpdateRequests() const { return m_updateRequests; }
    // Paint events by widget ("Class:objectName"), to tell where unexpected frames come from.
    const QHash<QString, int>& PaintsByWidget() const { return m_byWidget; }
    // The widgets with the most paint events, "name xN" separated by commas.
    QString Busiest(int count) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int m_paints = 0;
    int m_updateRequests = 0;
    QHash<QString, int> m_byWidget;
};

} // namespace probe

// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors
#include "probe.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QEventLoop>
#include <QFile>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <cstdio>
#include <sys/resource.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace probe {
namespace {

// Returns the number on the line of /proc/self/status that starts with the field's name, or -1
// when the file does not open or has no such line. For "VmRSS:   51200 kB" the prefix is cut, the
// rest trimmed to "51200 kB" and split at the space, which gives 51200.
long StatusKiB(const char* field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly | QIODevice::Text))
        return -1;
    const QByteArray prefix = QByteArray(field) + ':';
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(prefix))
            return line.mid(prefix.size()).trimmed().split(' ').value(0).toLong();
    }
    return -1;
}

QString WidgetName(const QObject* object)
{
    return QString::fromLatin1(object->metaObject()->className()) + QLatin1Char(':') + object->objectName();
}

} // namespace

// User plus system time of the whole process, all threads together. It only grows, so a cost is
// the difference of two readings.
double CpuSeconds()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& time) { return double(time.tv_sec) + double(time.tv_usec) / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

long ResidentKiB()
{
    return StatusKiB("VmRSS");
}

long PeakResidentKiB()
{
    return StatusKiB("VmHWM");
}

// Polls `done` every 2 ms in a nested event loop, so painting and timers go on meanwhile. `done`
// runs again after the loop, so it must bear repeated calls, and a condition met just at the
// timeout still counts as success.
bool WaitUntil(const std::function<bool()>& done, int timeoutMs)
{
    if (done())
        return true;
    QElapsedTimer clock;
    clock.start();
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (done() || clock.elapsed() > timeoutMs)
            loop.quit();
    });
    poll.start(2);
    loop.exec();
    return done();
}

void Settle(int ms)
{
    // A real wait in the event loop: the process sleeps unless an event wakes it.
    QEventLoop loop;
    // A default coarse timer may be off by 5 %, 50 ms in a wait of 1000 ms.
    QTimer::singleShot(ms, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
}

void Report(const char* key, double value)
{
    std::printf("%s=%.6f\n", key, value);
    std::fflush(stdout);
}

void ReportText(const char* key, const QString& text)
{
    std::printf("%s=%s\n", key, text.toUtf8().constData());
    std::fflush(stdout);
}

// _exit skips static destructors and the flushing of stdio buffers, hence the two flushes first.
void ExitNow()
{
    std::fflush(stdout);
    std::fflush(stderr);
    _exit(0);
}

FirstPaint::FirstPaint(QWidget* window, std::function<void()> action)
    : m_window(window)
    , m_action(std::move(action))
{
    QCoreApplication::instance()->installEventFilter(this);
}

FirstPaint::~FirstPaint()
{
    if (QCoreApplication::instance())
        QCoreApplication::instance()->removeEventFilter(this);
}

// The filter sits on the application, so it sees the paint of a child too; window() maps it to its
// top-level window. The queued call is dropped if this object is destroyed before it runs.
bool FirstPaint::eventFilter(QObject* watched, QEvent* event)
{
    if (!m_painted && event->type() == QEvent::Paint && watched->isWidgetType()
        && static_cast<QWidget*>(watched)->window() == m_window) {
        m_painted = true;
        QCoreApplication::instance()->removeEventFilter(this);
        // Queued: the frame being painted is finished and flushed before the action runs.
        QMetaObject::invokeMethod(
            this, [this] { m_action(); }, Qt::QueuedConnection);
    }
    return false;
}

PaintCounter::PaintCounter()
{
    QCoreApplication::instance()->installEventFilter(this);
}

PaintCounter::~PaintCounter()
{
    if (QCoreApplication::instance())
        QCoreApplication::instance()->removeEventFilter(this);
}

// Lists at most `count` entries, the most painted first, such as "QLabel:title x12, QWidget:page
// x3". Widgets sharing class and object name share one entry, and equal counts come in no fixed
// order.
QString PaintCounter::Busiest(int count) const
{
    std::vector<std::pair<int, QString>> ranked;
    for (auto it = m_byWidget.cbegin(); it != m_byWidget.cend(); ++it)
        ranked.emplace_back(it.value(), it.key());
    std::sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    QStringList names;
    for (std::size_t i = 0; i < ranked.size() && int(i) < count; ++i)
        names.append(QStringLiteral("%1 x%2").arg(ranked[i].second).arg(ranked[i].first));
    return names.join(QStringLiteral(", "));
}

bool PaintCounter::eventFilter(QObject* watched, QEvent* event)
{
    if (watched->isWidgetType()) {
        if (event->type() == QEvent::Paint) {
            ++m_paints;
            ++m_byWidget[WidgetName(watched)];
        } else if (event->type() == QEvent::UpdateRequest) {
            ++m_updateRequests;
        }
    }
    // False lets the event go on to its widget, so counting does not change the drawing.
    return false;
}

} // namespace probe

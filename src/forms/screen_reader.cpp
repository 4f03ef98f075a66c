// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors
#include "forms/screen_reader.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QLabel>
#include <algorithm>
#include <cstdlib>
#include <vector>

namespace forms {

namespace {

class Notice : public QWidget
{
    Q_OBJECT

public:
    using QWidget::QWidget;
};

QAccessibleInterface* NoticeInterface(const QString& key, QObject* object)
{
    if (key == QLatin1String(Notice::staticMetaObject.className()))
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Notification);
    return nullptr;
}

// The connection Qt's bridge opened to the accessibility bus: an event is the bridge's only when
// it comes from there.
QDBusConnection AccessibilityBus()
{
    return QDBusConnection(QStringLiteral("a11y"));
}

QString PathOf(QAccessibleInterface* accessible)
{
    return QStringLiteral("/org/a11y/atspi/accessible/%1").arg(QAccessible::uniqueId(accessible));
}

// An AT-SPI object event as the bridge sends it: the kind, two numbers, the data and the
// application's root object.
void SendObjectEvent(const QDBusConnection& bus, QAccessibleInterface* accessible, const QString& member,
    const QString& kind, int detail, const QVariant& data)
{
    QDBusMessage signal
        = QDBusMessage::createSignal(PathOf(accessible), QStringLiteral("org.a11y.atspi.Event.Object"), member);
    QDBusArgument root;
    root.beginStructure();
    root << bus.baseService() << QDBusObjectPath(QStringLiteral("/org/a11y/atspi/accessible/root"));
    root.endStructure();
    signal << kind << detail << 0 << QVariant::fromValue(QDBusVariant(data)) << QVariant::fromValue(root);
    bus.send(signal);
}

} // namespace

Announcer::Announcer(QWidget* window)
    : m_window(window)
{
    static const bool installed = [] {
        QAccessible::installFactory(NoticeInterface);
        return true;
    }();
    Q_UNUSED(installed);
}

void Announcer::Announce(const QString& text)
{
    // A new object each time: a screen reader keeps what it read of an object, the old name too.
    if (m_last)
        m_last->deleteLater();
    auto* notice = new Notice(m_window);
    notice->setObjectName(QStringLiteral("Announcement"));
    notice->setAccessibleName(text);
    notice->setFocusPolicy(Qt::NoFocus);
    notice->setAttribute(Qt::WA_TransparentForMouseEvents);
    notice->setGeometry(0, 0, 0, 0);
    m_last = notice;
    notice->show();
}

QString Announcer::LastText() const
{
    return m_last ? m_last->accessibleName() : QString();
}

QString ReadingText(QWidget* control)
{
    struct Line
    {
        QPoint At;
        QString Text;
    };
    std::vector<Line> lines;
    for (QLabel* label : control->findChildren<QLabel*>()) {
        const QString text = label->text().simplified();
        if (label->isVisibleTo(control) && !text.isEmpty())
            lines.push_back({ label->mapTo(control, QPoint(0, 0)), text });
    }
    // Labels of one line stand a few pixels apart in height.
    std::stable_sort(lines.begin(), lines.end(), [](const Line& a, const Line& b) {
        if (std::abs(a.At.y() - b.At.y()) > 6)
            return a.At.y() < b.At.y();
        return a.At.x() < b.At.x();
    });
    QStringList texts;
    for (const Line& line : lines)
        texts << line.Text;
    return texts.join(QLatin1Char(' '));
}

void ExposeShown(QWidget* control)
{
    if (!QAccessible::isActive() || !control->isVisible())
        return;
    const QDBusConnection bus = AccessibilityBus();
    if (!bus.isConnected())
        return;
    QList<QWidget*> controls = control->findChildren<QWidget*>();
    controls.prepend(control);
    for (QWidget* widget : controls) {
        if (!widget->isVisible())
            continue;
        if (QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget)) {
            SendObjectEvent(bus, accessible, QStringLiteral("StateChanged"), QStringLiteral("visible"), 1, 0);
            SendObjectEvent(bus, accessible, QStringLiteral("StateChanged"), QStringLiteral("showing"), 1, 0);
        }
    }
}

void ExposeNewName(QWidget* control)
{
    if (!QAccessible::isActive())
        return;
    const QDBusConnection bus = AccessibilityBus();
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(control);
    if (!bus.isConnected() || !accessible)
        return;
    SendObjectEvent(bus, accessible, QStringLiteral("PropertyChange"), QStringLiteral("accessible-name"), 0,
        accessible->text(QAccessible::Name));
}

} // namespace forms

#include "screen_reader.moc"

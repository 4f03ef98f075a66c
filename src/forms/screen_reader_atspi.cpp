// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors

// What Qt's AT-SPI bridge leaves untold on Linux desktops, sent on its own connection.
#include "forms/screen_reader.h"

#include <QAccessible>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>

namespace forms {

namespace {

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

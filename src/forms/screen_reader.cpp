// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors
#include "forms/screen_reader.h"

#include <QAccessible>
#include <QAccessibleWidget>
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

} // namespace forms

#include "screen_reader.moc"

// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors
#include "forms/screen_reader.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QLabel>
#include <QRegularExpression>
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

namespace {

// A piece of text as it stands in a control: a label's text between its gaps, or a button's name.
struct Fragment
{
    QRect At;
    QString Text;
};

// A label's text in the pieces its runs of spaces part: a gap of three spaces or more is where
// the design puts another control (a number, a button), which is read in its place.
void AddLabel(std::vector<Fragment>& fragments, const QLabel* label, QWidget* control)
{
    const QString text = label->text();
    if (text.trimmed().isEmpty())
        return;
    const QRect box(label->mapTo(control, QPoint(0, 0)), label->size());
    if (label->wordWrap() || text.contains(u'\n')) {
        fragments.push_back({ box, text.simplified() });
        return;
    }
    static const QRegularExpression gap(QStringLiteral(" {3,}"));
    const QFontMetrics metrics(label->font());
    const int left = box.left() + label->contentsRect().left() + std::max(label->indent(), 0);
    qsizetype from = 0;
    auto add = [&](qsizetype to) {
        const QString piece = text.mid(from, to - from);
        if (piece.trimmed().isEmpty())
            return;
        const int x = left + metrics.horizontalAdvance(text.left(from));
        fragments.push_back(
            { QRect(x, box.top(), metrics.horizontalAdvance(piece), box.height()), piece.simplified() });
    };
    for (auto it = gap.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        add(match.capturedStart());
        from = match.capturedEnd();
    }
    add(text.size());
}

} // namespace

QString ReadingText(QWidget* control)
{
    std::vector<Fragment> fragments;
    for (QLabel* label : control->findChildren<QLabel*>()) {
        if (label->isVisibleTo(control))
            AddLabel(fragments, label, control);
    }
    // A button that stands inside a line of text (in a label's gap) is read there by its name.
    const std::vector<Fragment> text = fragments;
    for (QAbstractButton* button : control->findChildren<QAbstractButton*>()) {
        const QString name = button->accessibleName().isEmpty() ? button->text() : button->accessibleName();
        const QRect box(button->mapTo(control, QPoint(0, 0)), button->size());
        if (!button->isVisibleTo(control) || name.trimmed().isEmpty())
            continue;
        const bool inLine = std::any_of(text.begin(), text.end(), [&](const Fragment& piece) {
            return piece.At.right() < box.left() && piece.At.top() < box.bottom() && box.top() < piece.At.bottom();
        }) && std::any_of(text.begin(), text.end(), [&](const Fragment& piece) {
            return piece.At.left() > box.right() && piece.At.top() < box.bottom() && box.top() < piece.At.bottom();
        });
        if (inLine)
            fragments.push_back({ box, name.simplified() });
    }
    // Lines from the top: a piece belongs to a line when its middle lies within the height of the
    // line's first piece, or the line's middle within its own, so that a number set a few pixels
    // higher or lower in a larger face stands in its sentence. Each line is read from the left.
    std::stable_sort(fragments.begin(), fragments.end(),
        [](const Fragment& a, const Fragment& b) { return a.At.center().y() < b.At.center().y(); });
    QStringList texts;
    for (std::size_t first = 0; first < fragments.size();) {
        const QRect line = fragments[first].At;
        std::size_t end = first + 1;
        while (end < fragments.size()) {
            const QRect at = fragments[end].At;
            const bool within = (at.center().y() >= line.top() && at.center().y() <= line.bottom())
                || (line.center().y() >= at.top() && line.center().y() <= at.bottom());
            if (!within)
                break;
            ++end;
        }
        std::stable_sort(fragments.begin() + std::ptrdiff_t(first), fragments.begin() + std::ptrdiff_t(end),
            [](const Fragment& a, const Fragment& b) { return a.At.left() < b.At.left(); });
        for (std::size_t i = first; i < end; ++i)
            texts << fragments[i].Text;
        first = end;
    }
    return texts.join(QLatin1Char(' '));
}

} // namespace forms

#include "screen_reader.moc"

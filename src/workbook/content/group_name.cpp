// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors

#include "workbook/content/group_name.h"

#include "workbook/content/workbook_limits.h"

#include <algorithm>

namespace workbook::content {

namespace {

const QString GroupWord = QStringLiteral("Группа");

} // namespace

QString NormalizedGroup(const QString& typed)
{
    QString group = typed.simplified();
    if (group.startsWith(GroupWord, Qt::CaseInsensitive) && group.size() > GroupWord.size()
        && group.at(GroupWord.size()) == u' ')
        group = group.mid(GroupWord.size() + 1);
    return group;
}

QString GroupTitle(const QString& group)
{
    return group.isEmpty() ? QString() : GroupWord + u' ' + group;
}

QString GroupProblem(const QString& group)
{
    if (group.size() > MaxGroupLength)
        return QStringLiteral("Название группы длиннее %1 символов").arg(MaxGroupLength);
    // They would make the Moodle file ill-formed XML and print as nothing.
    if (std::any_of(group.begin(), group.end(), [](QChar c) { return c.category() == QChar::Other_Control; }))
        return QStringLiteral("В названии группы есть управляющие символы");
    // Moodle takes what looks like a tag out of a category's name, and either mark may start or end
    // one: refused, so that the group reads the same on the cards and in Moodle.
    if (group.contains(u'<') || group.contains(u'>'))
        return QStringLiteral("В названии группы есть знак < или >: Moodle удаляет такие знаки вместе с текстом рядом");
    return QString();
}

QString FileNamePart(const QString& group, std::uint32_t seed)
{
    QString part;
    for (const QChar c : group)
        part += c.isLetterOrNumber() || c == u'-' || c == u'.' ? c : QChar(u'_');
    if (!part.isEmpty())
        part += u'-';
    return part + QString::number(seed);
}

} // namespace workbook::content

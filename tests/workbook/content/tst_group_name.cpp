// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors

#include "workbook/content/group_name.h"

#include <QTest>

using namespace workbook::content;

// The group's name as typed, shown on the pages and in file names.
class TestGroupName : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each row follows one name through the chain: typed text to group, then group to title and
    // file name.
    void Normalized_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("group");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("fileName");
        QTest::newRow("plain") << QStringLiteral("ИКС-21") << QStringLiteral("ИКС-21")
                               << QStringLiteral("Группа ИКС-21") << QStringLiteral("ИКС-21-2026");
        // Outer and repeated spaces go and the leading word is taken off, so the title, which puts
        // it back, doesn't say it twice.
        QTest::newRow("the word typed too") << QStringLiteral("  Группа   ИКС-21 ") << QStringLiteral("ИКС-21")
                                            << QStringLiteral("Группа ИКС-21") << QStringLiteral("ИКС-21-2026");
        // The word is matched whatever its case; the title has its own capital letter.
        QTest::newRow("the word in small letters") << QStringLiteral("группа ИКС-21") << QStringLiteral("ИКС-21")
                                                   << QStringLiteral("Группа ИКС-21") << QStringLiteral("ИКС-21-2026");
        // Only the whole word is taken off, not its first letters.
        QTest::newRow("a word that starts alike")
            << QStringLiteral("Группировка А") << QStringLiteral("Группировка А")
            << QStringLiteral("Группа Группировка А") << QStringLiteral("Группировка_А-2026");
        // The slash and the spaces become underscores in the file name alone; the full stop stays
        // even there.
        QTest::newRow("a full stop at the end, a slash")
            << QStringLiteral("ИКС-21/2 подгр.") << QStringLiteral("ИКС-21/2 подгр.")
            << QStringLiteral("Группа ИКС-21/2 подгр.") << QStringLiteral("ИКС-21_2_подгр.-2026");
        // With no group the title is empty, not the bare word, and the file name is the number
        // without a leading hyphen.
        QTest::newRow("none") << QStringLiteral("  ") << QString() << QString() << QStringLiteral("2026");
        // Underscores are not merged: quote, space, ampersand, space, quote between the letters
        // give five.
        QTest::newRow("quotes and an ampersand")
            << QStringLiteral("ИКС \"А\" & \"Б\"") << QStringLiteral("ИКС \"А\" & \"Б\"")
            << QStringLiteral("Группа ИКС \"А\" & \"Б\"") << QStringLiteral("ИКС__А_____Б_-2026");
    }
    void Normalized()
    {
        QFETCH(QString, typed);
        QFETCH(QString, group);
        QFETCH(QString, title);
        QFETCH(QString, fileName);
        QCOMPARE(NormalizedGroup(typed), group);
        // Title and file name are made from the normalized group, not from what was typed.
        QCOMPARE(GroupTitle(group), title);
        QCOMPARE(FileNamePart(group, 2026), fileName);
        // Every row must also be accepted, the empty group included.
        QCOMPARE(GroupProblem(group), QString());
    }

    void Problems_data()
    {
        QTest::addColumn<QString>("group");
        QTest::addColumn<QString>("problem");
        // One character over the limit the message names.
        QTest::newRow("41 characters") << QString(41, u'Г') << QStringLiteral("Название группы длиннее 40 символов");
        QTest::newRow("a control character")
            << QStringLiteral("ИКС\u0001") << QStringLiteral("В названии группы есть управляющие символы");
        // Shared by three rows: either sign alone is refused, not just a pair.
        const QString tagMarks
            = QStringLiteral("В названии группы есть знак < или >: Moodle удаляет такие знаки вместе с текстом рядом");
        QTest::newRow("a part that looks like a tag") << QStringLiteral("ИКС-21 <веч>") << tagMarks;
        QTest::newRow("a lone <") << QStringLiteral("ИКС < 22") << tagMarks;
        QTest::newRow("a lone >") << QStringLiteral("ИКС-21>") << tagMarks;
    }
    // The group goes in directly, without NormalizedGroup() first.
    void Problems()
    {
        QFETCH(QString, group);
        QFETCH(QString, problem);
        QCOMPARE(GroupProblem(group), problem);
    }
};

QTEST_GUILESS_MAIN(TestGroupName)
#include "tst_group_name.moc"

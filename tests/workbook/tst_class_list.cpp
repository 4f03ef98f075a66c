// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors

#include "workbook/class_list.h"
#include "workbook/workbook_limits.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace workbook;

namespace {

// "Иванов Иван" and "Петрова Анна" in Windows-1251, as an old spreadsheet saves them.
const QByteArray Windows1251Names(
    "\xc8\xe2\xe0\xed\xee\xe2 \xc8\xe2\xe0\xed\r\n\xcf\xe5\xf2\xf0\xee\xe2\xe0 \xc0\xed\xed\xe0\r\n");

// Builds a list of numbered names, one per line, each ended by LF. The names match those built in
// Read_data, so the count alone decides whether a list is accepted.
QByteArray Lines(int count)
{
    QByteArray bytes;
    for (int i = 1; i <= count; ++i)
        bytes += QStringLiteral("Студент %1\n").arg(i).toUtf8();
    return bytes;
}

} // namespace

// Reading a group's list: the encodings a teacher's files come in, and the lists that are refused.
class TestClassList : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void Read_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("names");
        // The expected result for several inputs that differ only in encoding, line ends or
        // spacing.
        const QStringList two { QStringLiteral("Иванов Иван"), QStringLiteral("Петрова Анна") };
        QTest::newRow("UTF-8") << QStringLiteral("Иванов Иван\nПетрова Анна\n").toUtf8() << two;
        QTest::newRow("UTF-8 with a byte-order mark, no line end at the end")
            << QByteArray("\xEF\xBB\xBF") + QStringLiteral("Иванов Иван\nПетрова Анна").toUtf8() << two;
        QTest::newRow("Windows-1251, CR LF") << Windows1251Names << two;
        // Ё is the one letter of Windows-1251 below 0xC0: its byte must not pass for UTF-8.
        QTest::newRow("Windows-1251 with Ё") << QByteArray("\xa8\xe6\xe8\xea\xee\xe2 \xcf\xb8\xf2\xf0\n")
                                             << QStringList { QStringLiteral("Ёжиков Пётр") };
        // A lone CR ends a line too, blank lines yield no name, and a run of spaces or a tab
        // inside a name becomes one space.
        QTest::newRow("blank lines, spaces and tabs, lone CR")
            << QStringLiteral("\n  Иванов   Иван \r\r\t\n\tПетрова\tАнна\n\n").toUtf8() << two;
        // The comma belongs to the name: a line is one name, not a row of fields.
        QTest::newRow("Latin letters only")
            << QByteArray("Smith John\nO'Neil, Mary\n")
            << QStringList { QStringLiteral("Smith John"), QStringLiteral("O'Neil, Mary") };
        QStringList most;
        for (int i = 1; i <= MaxVariantCount; ++i)
            most << QStringLiteral("Студент %1").arg(i);
        // Exactly at the limit, which must still be accepted; Refused_data holds the case one
        // above it.
        QTest::newRow("the most names") << Lines(MaxVariantCount) << most;
    }
    void Read()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, names);
        const ClassList list = ParseClassList(bytes);
        // An empty Problem marks success, so it is checked before the names.
        QCOMPARE(list.Problem, QString());
        QCOMPARE(list.Names, names);
    }

    void Refused_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("problem");
        QTest::newRow("empty") << QByteArray() << QStringLiteral("нет ни одной фамилии");
        QTest::newRow("blank lines only") << QByteArray("\r\n  \n\t\n") << QStringLiteral("нет ни одной фамилии");
        QTest::newRow("one name too many") << Lines(
            MaxVariantCount + 1) << QStringLiteral("100 строк с фамилиями, а вариантов может быть не больше 99");
        QTest::newRow("a line too long") << QByteArray("Иванов\n\n") + QByteArray(MaxNameLength + 1, 'x')
                                         << QStringLiteral("Строка 3 списка группы длиннее 60 символов");
    }
    void Refused()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, problem);
        const ClassList list = ParseClassList(bytes);
        // Only the decisive words are compared, so the text around them may change freely.
        QVERIFY2(list.Problem.contains(problem), qPrintable(list.Problem));
        // A refused list yields no names at all, not even the valid "Иванов" before the line that
        // is too long.
        QVERIFY(list.Names.isEmpty());
    }

    // The file as the window and the command line read it; each refusal names the file.
    void ReadsFiles()
    {
        QTemporaryDir scratch;
        QVERIFY(scratch.isValid());
        const QString path = scratch.filePath(QStringLiteral("список.txt"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(Windows1251Names);
        // Closing writes out the buffered bytes; without it ReadClassList could find the file
        // still empty.
        file.close();
        QCOMPARE(
            ReadClassList(path).Names, QStringList({ QStringLiteral("Иванов Иван"), QStringLiteral("Петрова Анна") }));

        const QString missing = scratch.filePath(QStringLiteral("нет.txt"));
        QVERIFY(ReadClassList(missing).Problem.startsWith(QStringLiteral("Нет файла со списком группы")));
        QVERIFY(ReadClassList(missing).Problem.contains(missing));
        // The path of a folder, which exists but cannot be read as a list.
        QVERIFY(ReadClassList(scratch.path()).Problem.contains(QStringLiteral("должен быть текстовым файлом")));

        QVERIFY(file.open(QIODevice::WriteOnly));
        // One byte over the limit and made of line ends only. The answer must be about the size
        // and not about missing names, so the size has to be judged before the content.
        file.write(QByteArray(MaxClassListBytes + 1, '\n'));
        file.close();
        QVERIFY(ReadClassList(path).Problem.contains(QStringLiteral("слишком велик")));

        // Opening for writing truncates the file, which leaves it empty for the last case.
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        const ClassList empty = ReadClassList(path);
        QVERIFY(empty.Problem.contains(QStringLiteral("нет ни одной фамилии")));
        // The message shows the path with the system's own separators, so the expected path is
        // converted as well.
        QVERIFY(empty.Problem.contains(QDir::toNativeSeparators(path)));
    }
};

QTEST_GUILESS_MAIN(TestClassList)
#include "tst_class_list.moc"

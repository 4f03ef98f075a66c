// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors

#include "workbook/content/class_list.h"
#include "workbook/content/workbook_limits.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace workbook::content;

namespace {

// "Иванов Иван" and "Петрова Анна" in Windows-1251, as an old spreadsheet saves them.
const QByteArray Windows1251Names(
    "\xc8\xe2\xe0\xed\xee\xe2 \xc8\xe2\xe0\xed\r\n\xcf\xe5\xf2\xf0\xee\xe2\xe0 \xc0\xed\xed\xe0\r\n");

// The same names in KOI8-R, as an old Unix machine saves them: read as Windows-1251 they would be
// "йЧБОПЧ йЧБО" and "пЕФТПЧБ бООБ".
const QByteArray Koi8rNames(
    "\xe9\xd7\xc1\xce\xcf\xd7 \xe9\xd7\xc1\xce\n\xf0\xc5\xd4\xd2\xcf\xd7\xc1 \xe1\xce\xce\xc1\n");

// Text as Notepad saves it as "Юникод" (little-endian) or "Юникод big endian", with its byte-order mark.
QByteArray Utf16(const QString& text, bool bigEndian = false)
{
    // The byte-order mark comes first, in the same order as the units after it. И is U+0418: 18 04
    // little-endian, 04 18 big-endian.
    QByteArray bytes = bigEndian ? QByteArray("\xFE\xFF") : QByteArray("\xFF\xFE");
    // The loop goes over UTF-16 units, not characters: a surrogate pair comes out as two units in
    // order, and a lone half passes unchanged, which the NotText rows need.
    for (const QChar c : text) {
        const char high = static_cast<char>(c.unicode() >> 8);
        const char low = static_cast<char>(c.unicode() & 0xFF);
        bytes.append(bigEndian ? high : low);
        bytes.append(bigEndian ? low : high);
    }
    return bytes;
}

// Gives distinct names, one to a line, so that neither a repeated name nor a blank line gets in
// the way of counting. The number stands after the word, where the parser keeps it.
QByteArray Lines(int count)
{
    QByteArray bytes;
    for (int i = 1; i <= count; ++i)
        bytes += QStringLiteral("Студент %1\n").arg(i).toUtf8();
    return bytes;
}

} // namespace

// Reading a group's list: the encodings and the tables a teacher's files come in, and the lists that
// are refused.
class TestClassList : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs Read once for each row added here, as it does for the other pairs of slots
    // named X and X_data. A row gives the bytes of a file and the names that must come out of it.
    void Read_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("names");
        // Shared by many rows: files that differ in encoding, separators or columns have to come
        // down to this same list.
        const QStringList two { QStringLiteral("Иванов Иван"), QStringLiteral("Петрова Анна") };
        QTest::newRow("UTF-8") << QStringLiteral("Иванов Иван\nПетрова Анна\n").toUtf8() << two;
        // The mark must not stick to the first name, and the last line counts without a line end.
        QTest::newRow("UTF-8 with a byte-order mark, no line end at the end")
            << QByteArray("\xEF\xBB\xBF") + QStringLiteral("Иванов Иван\nПетрова Анна").toUtf8() << two;
        QTest::newRow("Windows-1251, CR LF") << Windows1251Names << two;
        // Ё is the one letter of Windows-1251 below 0xC0: its byte must not pass for UTF-8.
        QTest::newRow("Windows-1251 with Ё") << QByteArray("\xa8\xe6\xe8\xea\xee\xe2 \xcf\xb8\xf2\xf0\n")
                                             << QStringList { QStringLiteral("Ёжиков Пётр") };
        // KOI8-R swaps the cases of Windows-1251: it is told apart by how names are written.
        QTest::newRow("KOI8-R") << Koi8rNames << two;
        // Capitals throughout leave no word with a capital followed by small letters, so the
        // encoding has to be told without that pattern. Ё, at B3, also lies outside the range 0xC0
        // to 0xFF where KOI8-R has its other Russian letters.
        QTest::newRow("KOI8-R in capitals, with Ё") << QByteArray("\xe9\xf7\xe1\xee\xef\xf7 \xb3\xfa\xe9\xeb\n")
                                                    << QStringList { QStringLiteral("ИВАНОВ ЁЗИК") };
        // The counterpart of the KOI8-R rows: a word in capitals must not tip Windows-1251 over to
        // KOI8-R.
        QTest::newRow("Windows-1251, a surname in capitals") << QByteArray(
            "\xc8\xc2\xc0\xcd\xce\xc2 \xc8\xe2\xe0\xed\n") << QStringList { QStringLiteral("ИВАНОВ Иван") };
        // A lone CR ends a line, and the second of two makes a blank line, which gives no name.
        // Inside a name a run of spaces or a tab becomes one space, and the ends are trimmed.
        QTest::newRow("blank lines, spaces and tabs, lone CR")
            << QStringLiteral("\n  Иванов   Иван \r\r\t\n\tПетрова\tАнна\n\n").toUtf8() << two;
        QTest::newRow("UTF-16 little-endian, CR LF") << Utf16(QStringLiteral("Иванов Иван\r\nПетрова Анна\r\n")) << two;
        QTest::newRow("UTF-16 big-endian") << Utf16(QStringLiteral("Иванов Иван\nПетрова Анна"), true) << two;
        // U+1D400 takes two units; any letter outside the first plane is read whole.
        QTest::newRow("UTF-16, a pair of surrogates")
            << Utf16(QStringLiteral("Иванов \U0001D400\r\nПетрова Анна"))
            << QStringList { QStringLiteral("Иванов \U0001D400"), QStringLiteral("Петрова Анна") };
        // The comma in the second line belongs to the name: one line in two having it does not
        // make columns.
        QTest::newRow("Latin letters only")
            << QByteArray("Smith John\nO'Neil, Mary\n")
            << QStringList { QStringLiteral("Smith John"), QStringLiteral("O'Neil, Mary") };
        // Lists saved from a spreadsheet: the names come out of their columns, never a whole row.
        QTest::newRow("Russian Excel's CSV: header, number column, group")
            << QStringLiteral("\xEF\xBB\xBF№;ФИО;Группа\r\n1;Иванов Иван;ИКС-21\r\n2;Петрова Анна;ИКС-21\r\n").toUtf8()
            << two;
        // Without titles the columns are told by what they hold: numbers in the first, digits
        // within ИКС-21 in the third, which leaves the second for the names.
        QTest::newRow("no header: numbers and a group beside the names")
            << QStringLiteral("1;Иванов Иван;ИКС-21\n2;Петрова Анна;ИКС-21\n").toUtf8() << two;
        // With a single row there are no others to compare it with, but the digits in the group's
        // name still rule that column out.
        QTest::newRow("one row of a number, a name and a group")
            << QStringLiteral("1;Иванов Иван;ИКС-21").toUtf8() << QStringList { QStringLiteral("Иванов Иван") };
        // Parts of a name in neighbouring columns are joined in column order with one space
        // between them.
        QTest::newRow("surname, name and patronymic in three columns")
            << QStringLiteral("Иванов;Иван;Иванович\nПетрова;Анна;Сергеевна\n").toUtf8()
            << QStringList { QStringLiteral("Иванов Иван Иванович"), QStringLiteral("Петрова Анна Сергеевна") };
        // The header is the second row here, below a title with one filled cell. The empty
        // patronymic in row 1 must leave no space at the end of the name, and the mark under
        // Оценка must stay out of it.
        QTest::newRow("titled columns of a name, a title row above")
            << QStringLiteral("Список группы ИКС-21;;;;\n№ п/п;Фамилия;Имя;Отчество;Оценка\n"
                              "1;Иванов;Иван;;5\n2;Петрова;Анна;Сергеевна;4\n")
                   .toUtf8()
            << QStringList { QStringLiteral("Иванов Иван"), QStringLiteral("Петрова Анна Сергеевна") };
        // The first row has № where the others have 1 and 2, so it must be dropped as a header,
        // not read as a student called Список.
        QTest::newRow("a header of other titles over a number column")
            << QStringLiteral("№;Список;Группа\n1;Иванов Иван;ИКС-21\n2;Петрова Анна;ИКС-21\n").toUtf8() << two;
        // Dots and spaces in the title must not hide that it is ФИО.
        QTest::newRow("\"Ф. И. О.\" as the title")
            << QStringLiteral("Ф. И. О.;Оценка\nИванов Иван;5\nПетрова Анна;4\n").toUtf8() << two;
        // Here the tab parts columns, while in the row of blank lines and spaces above it is just
        // white space within a name.
        QTest::newRow("Excel's Unicode text: UTF-16 with tabs")
            << Utf16(QStringLiteral("№\tФИО\r\n1\tИванов Иван\r\n2\tПетрова Анна\r\n")) << two;
        QTest::newRow("empty columns a spreadsheet pads rows with")
            << QStringLiteral("Иванов Иван;;\nПетрова Анна;;\n").toUtf8() << two;
        // The word has no digits to give it away; that it is the same in both rows marks it as a
        // group. With one row this cannot be seen, and Refused_data has that case.
        QTest::newRow("a group without digits, the same in every row")
            << QStringLiteral("Иванов Иван;вечерняя\nПетрова Анна;вечерняя\n").toUtf8() << two;
        // The third column is filled in one row of three, so it is not taken for a patronymic,
        // unlike the full third column of the row with three name columns.
        QTest::newRow("a remark beside one name of three")
            << QStringLiteral("Иванов;Иван;староста\nПетрова;Анна;\nСидоров;Петр;\n").toUtf8()
            << QStringList { QStringLiteral("Иванов Иван"), QStringLiteral("Петрова Анна"),
                   QStringLiteral("Сидоров Петр") };
        // A comma inside quotes does not split the cell, and a doubled quote stands for one:
        // \"\"Мэри\"\" in the cell comes out as \"Мэри\" in the name.
        QTest::newRow("LibreOffice's CSV: commas, a name in quotes")
            << QStringLiteral("1,\"О'Нил, \"\"Мэри\"\"\",ИКС-21\n2,Петрова Анна,ИКС-21\n").toUtf8()
            << QStringList { QStringLiteral("О'Нил, \"Мэри\""), QStringLiteral("Петрова Анна") };
        // One comma in each line looks just like a table of two columns, yet the names must stay
        // whole, comma included.
        QTest::newRow("a comma in every name of one column")
            << QByteArray("O'Neil, Mary\nSmith, John\n")
            << QStringList { QStringLiteral("O'Neil, Mary"), QStringLiteral("Smith, John") };
        // The first line has a tab and the second has none, so the tab is not a column border and
        // turns into a space.
        QTest::newRow("tabs typed as spaces, unevenly")
            << QStringLiteral("Иванов\tИван\nПетрова Анна\n").toUtf8() << two;
        // There is no separator at all, but the title is still dropped and the quotes round a
        // whole cell are taken off.
        QTest::newRow("one column with a title, names in quotes")
            << QStringLiteral("ФИО\n\"Иванов Иван\"\n\"Петрова Анна\"\n").toUtf8() << two;
        // A quoted cell with nothing in it, even with a space after it, counts as a blank line and
        // must not give an empty name.
        QTest::newRow("an empty quoted line") << QStringLiteral("Иванов Иван\n\"\" \nПетрова Анна\n").toUtf8() << two;
        // Quotes enclose a cell when they open it. These come after Петров, so both stay in the
        // name.
        QTest::newRow("a quote inside a cell is the name's")
            << QStringLiteral("1;Петров \"Петя\" Петр;ИКС-21\n").toUtf8()
            << QStringList { QStringLiteral("Петров \"Петя\" Петр") };
        // Numbers before the names are the list's own.
        QTest::newRow("numbered \"1.\"") << QStringLiteral("1. Иванов Иван\n2. Петрова Анна\n").toUtf8() << two;
        // The bracket alone ends the number; the space after it may be missing or doubled.
        QTest::newRow("numbered \"1)\", no space after")
            << QStringLiteral("1)Иванов Иван\n2)  Петрова Анна\n").toUtf8() << two;
        // Both the space after № and the dot after the number are optional.
        QTest::newRow("numbered \"№ 1\"") << QStringLiteral("№ 1 Иванов Иван\n№2. Петрова Анна\n").toUtf8() << two;
        // The number is stripped inside a table's cell too, and with more than one digit: 10 goes
        // whole, leaving no 0 before the name.
        QTest::newRow("a number and a space, in a table's name column")
            << QStringLiteral("ФИО;Группа\n1 Иванов Иван;ИКС-21\n10 Петрова Анна;ИКС-21\n").toUtf8() << two;
        // Just a leading number is the list's own; the names Lines() makes, such as Студент 7,
        // depend on that.
        QTest::newRow("a number after the name stays")
            << QStringLiteral("Иванов Иван 2\nПетрова Анна\n").toUtf8()
            << QStringList { QStringLiteral("Иванов Иван 2"), QStringLiteral("Петрова Анна") };
        QStringList most;
        // The largest count that is accepted; Refused_data has the next one up.
        for (int i = 1; i <= MaxVariantCount; ++i)
            most << QStringLiteral("Студент %1").arg(i);
        QTest::newRow("the most names") << Lines(MaxVariantCount) << most;
    }
    void Read()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, names);
        const ClassList list = ParseClassList(bytes);
        // Compared before the names, so that a refusal shows its text in the test's log and not
        // just a missing list.
        QCOMPARE(list.Problem, QString());
        QCOMPARE(list.Names, names);
    }

    // A row gives the bytes and a part of the message that has to be found in the refusal, so the
    // wording around it can change freely.
    void Refused_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("problem");
        QTest::newRow("empty") << QByteArray() << QStringLiteral("нет ни одной фамилии");
        // White space of different kinds comes down to the same answer as an empty file.
        QTest::newRow("blank lines only") << QByteArray("\r\n  \n\t\n") << QStringLiteral("нет ни одной фамилии");
        // One above the accepted limit. The message spells out 100 and 99, so this row also has to
        // change if MaxVariantCount does.
        QTest::newRow("one name too many") << Lines(
            MaxVariantCount + 1) << QStringLiteral("100 строк с фамилиями, а вариантов может быть не больше 99");
        QTest::newRow("a line too long") << QByteArray("Иванов\n\n") + QByteArray(MaxNameLength + 1, 'x')
                                         << QStringLiteral("Строка 3 списка группы длиннее 60 символов");
        // A table whose names cannot be told from its other columns: what to keep.
        QTest::newRow("KOI8-R with pseudographics")
            << QByteArray("\xe9\xd7\xc1\xce\xcf\xd7 \x80\x81\n") << QStringLiteral("KOI8-R");
        // The remarks have no digits and differ from row to row, so nothing sets them apart from
        // names. The number column is out of the question, and the message gives the other two by
        // their spreadsheet letters, B and C.
        QTest::newRow("text in two columns")
            << QStringLiteral("1;Иванов Иван;отличник\n2;Петрова Анна;в академическом отпуске\n").toUtf8()
            << QStringLiteral("текст в столбцах B и C: непонятно, где фамилии. Оставьте из них один столбец, с ФИО, "
                              "или подпишите его в первой строке: «ФИО»");
        // The same shape as the group without digits in Read_data, but a single row cannot show
        // that a value repeats, so the answer is a refusal and not a guess.
        QTest::newRow("one row, a name and a group without digits")
            << QStringLiteral("Иванов Иван;Вечерняя").toUtf8() << QStringLiteral("текст в столбцах A и B");
        // One column is numbers and the other has digits in its text, so no column is left for
        // names.
        QTest::newRow("no column of names")
            << QStringLiteral("1;ИКС-21\n2;ИКС-21\n").toUtf8() << QStringLiteral("не найден столбец с фамилиями");
        // The title settles which column has the names, so the complaint is about missing names,
        // not about a missing column.
        QTest::newRow("a header and no names under it")
            << QStringLiteral("№;ФИО\n1;\n2;\n").toUtf8() << QStringLiteral("нет ни одной фамилии");
    }
    void Refused()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, problem);
        const ClassList list = ParseClassList(bytes);
        // On a failure the log shows the message that was really given.
        QVERIFY2(list.Problem.contains(problem), qPrintable(list.Problem));
        // A refused list must be empty, so that a caller cannot go on with part of a group.
        QVERIFY(list.Names.isEmpty());
    }

    // A file that is no text list: told as such, with what to save it as, never as a long line.
    void NotText_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("kind");
        // The answer for bytes that are not text and carry no signature of a known format.
        const QString binary = QStringLiteral("в файле не текст");
        // The length is given because the bytes contain NULs: without it QByteArray would stop at
        // the first one and keep 5 bytes of the 14.
        QTest::newRow(".xlsx") << QByteArray("PK\x03\x04\x14\x00\x06\x00\x08\x00\x00\x00!\x00", 14)
                + QByteArray("[Content_Types].xml")
                               << QStringLiteral("а книга Excel или LibreOffice Calc (.xlsx, .ods)");
        // The signature takes 8 bytes; the two NULs after it again need the explicit length, 10.
        QTest::newRow(".xls") << QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1\x00\x00", 10)
                              << QStringLiteral("а книга Excel 97-2003 (.xls)");
        QTest::newRow("PDF") << QByteArray("%PDF-1.4\n%\xE2\xE3\xCF\xD3\n") << QStringLiteral("а документ PDF");
        QTest::newRow("PNG") << QByteArray("\x89PNG\r\n\x1A\n\x00\x00\x00\rIHDR", 16) << QStringLiteral("а рисунок");
        QTest::newRow("JPEG") << QByteArray("\xFF\xD8\xFF\xE0\x00\x10JFIF", 10) << QStringLiteral("а рисунок");
        // The line break before the tag is deliberate: the page has to be recognised past leading
        // white space.
        QTest::newRow("a web page") << QByteArray("\n<html><body><table><tr><td>Иванов</td></tr></table>")
                                    << QStringLiteral("а веб-страница или файл XML");
        QTest::newRow("Excel's XML spreadsheet") << QByteArray(
            "<?xml version=\"1.0\"?>\r\n<Workbook xmlns=\"urn:schemas-microsoft-com:office:spreadsheet\">")
                                                 << QStringLiteral("а веб-страница или файл XML");
        // RTF is plain ASCII with no control bytes, so its opening characters are what tells it
        // from a list of names.
        QTest::newRow("RTF") << QByteArray("{\\rtf1\\ansi\\ansicpg1251 \\'c8\\'e2\\'e0\\'ed\\'ee\\'e2}")
                             << QStringLiteral("а документ RTF");
        // Cyrillic letters take two bytes here: the line is 12 + 1 + 8 + 1 = 22 bytes, and the
        // four control bytes make 26.
        QTest::newRow("NUL bytes in UTF-8") << QByteArray("Иванов Иван\n\x00\x01\x02\x03", 26) << binary;
        // mid(2) cuts off the byte-order mark. What remains has a NUL after each Latin letter,
        // which no text list has.
        QTest::newRow("UTF-16 without a byte-order mark")
            << Utf16(QStringLiteral("Ivanov Ivan\r\nPetrova Anna\r\n")).mid(2) << binary;
        // The mark and 11 letters and spaces make 24 bytes; the added one leaves half a unit at
        // the end.
        QTest::newRow("UTF-16, an odd byte") << Utf16(QStringLiteral("Иванов Иван")) + 'x' << binary;
        // 0xD835 opens a pair, but a space follows where the second half should be. In Read_data
        // the same unit starts U+1D400 and is accepted with its other half.
        QTest::newRow("UTF-16, half a surrogate pair")
            << Utf16(QStringLiteral("Иванов ") + QChar(0xD835) + QStringLiteral(" Иван")) << binary;
        // The escape byte 0x1b is a control code in either Russian encoding, and 0x98 has no
        // character in Windows-1251.
        QTest::newRow("control bytes, Windows-1251 or not")
            << QByteArray("\xc8\xe2\xe0\xed\xee\xe2\x1b[0m\x98\n") << binary;
    }
    void NotText()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, kind);
        const ClassList list = ParseClassList(bytes);
        QVERIFY(list.Names.isEmpty());
        // The three checks follow the parts of the message: what the file is not, what it is, and
        // what to save it as.
        QVERIFY2(list.Problem.startsWith(QStringLiteral("Это не текстовый список")), qPrintable(list.Problem));
        QVERIFY2(list.Problem.contains(kind), qPrintable(list.Problem));
        QVERIFY2(list.Problem.contains(QStringLiteral("Сохраните список как текст (.txt) или CSV")),
            qPrintable(list.Problem));
    }

    // A name that repeats stays, each time with a variant of its own; the warning names it with
    // its lines, letter case aside.
    void RepeatedNames_data()
    {
        // The names as the cards and the key show them: a repeated one with its line.
        QTest::addColumn<QByteArray>("bytes");
        // These are compared with what StudentNames returns, not with list.Names: the line numbers
        // in brackets are checked through that function.
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QString>("warning");
        // Иванов is the beginning of Иванова, yet the names are different, so there is no warning
        // and no line number.
        QTest::newRow("none") << QStringLiteral("Иванов Иван\nИванова Анна\n").toUtf8()
                              << QStringList { QStringLiteral("Иванов Иван"), QStringLiteral("Иванова Анна") }
                              << QString();
        QTest::newRow("one, in another case and spacing")
            << QStringLiteral("Иванов Иван\nПетрова Анна\n\nиванов  ИВАН\n").toUtf8()
            << QStringList { QStringLiteral("Иванов Иван (строка 1)"), QStringLiteral("Петрова Анна"),
                   QStringLiteral("иванов ИВАН (строка 4)") }
            << QStringLiteral("В списке группы повторяется Иванов Иван (строки 1 и 4): у каждой строки свой вариант");
        QTest::newRow("two, in a table")
            << QStringLiteral("№;ФИО\n1;Петрова Анна\n2;Иванов Иван\n3;Иванов Иван\n4;Петрова Анна\n5;Иванов Иван\n")
                   .toUtf8()
            << QStringList { QStringLiteral("Петрова Анна (строка 2)"), QStringLiteral("Иванов Иван (строка 3)"),
                   QStringLiteral("Иванов Иван (строка 4)"), QStringLiteral("Петрова Анна (строка 5)"),
                   QStringLiteral("Иванов Иван (строка 6)") }
            << QStringLiteral("В списке группы повторяются Петрова Анна (строки 2 и 5), Иванов Иван (строки 3, 4 и "
                              "6): у каждой строки свой вариант");
    }
    void RepeatedNames()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, names);
        QFETCH(QString, warning);
        const ClassList list = ParseClassList(bytes);
        // A repeated name is no refusal: Problem stays empty even when Warning is set.
        QCOMPARE(list.Problem, QString());
        QCOMPARE(StudentNames(list), names);
        QCOMPARE(list.Warning, warning);
    }

    // The file as the window and the command line read it; each refusal names the file.
    void ReadsFiles()
    {
        // The directory goes with its files when the test function ends, also when a check fails
        // and returns early.
        QTemporaryDir scratch;
        QVERIFY(scratch.isValid());
        // The Cyrillic file name checks the path's way to the file system along with the contents.
        const QString path = scratch.filePath(QStringLiteral("список.txt"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(Windows1251Names);
        // Closing writes the buffer out; ReadClassList opens the file by its path and would
        // otherwise miss bytes still held here.
        file.close();
        QCOMPARE(
            ReadClassList(path).Names, QStringList({ QStringLiteral("Иванов Иван"), QStringLiteral("Петрова Анна") }));

        const QString missing = scratch.filePath(QStringLiteral("нет.txt"));
        QVERIFY(ReadClassList(missing).Problem.startsWith(QStringLiteral("Нет файла со списком группы")));
        // The message shows the path with the system's own separators, so the expected one is
        // converted as well: on Windows the slashes become backslashes.
        QVERIFY(ReadClassList(missing).Problem.contains(QDir::toNativeSeparators(missing)));
        // A directory exists but cannot be a list, so it gets an answer different from that for a
        // missing file.
        QVERIFY(ReadClassList(scratch.path()).Problem.contains(QStringLiteral("должен быть текстовым файлом")));

        // WriteOnly empties the file first, so nothing from the previous step remains.
        QVERIFY(file.open(QIODevice::WriteOnly));
        // One byte over the limit, in line breaks alone: the contents would be refused as having
        // no names, so this message shows that the size is what was judged.
        file.write(QByteArray(MaxClassListBytes + 1, '\n'));
        file.close();
        QVERIFY(ReadClassList(path).Problem.contains(QStringLiteral("слишком велик")));
        // A workbook is told as one however large.
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The four signature bytes put this file over the limit too, yet the message must be about
        // the workbook and not the size.
        file.write(QByteArray("PK\x03\x04") + QByteArray(MaxClassListBytes, 'x'));
        file.close();
        QVERIFY(ReadClassList(path).Problem.startsWith(QStringLiteral("Это не текстовый список, а книга Excel")));
        // The path comes last, in brackets, after the advice on how to save the list.
        QVERIFY(ReadClassList(path).Problem.endsWith(QStringLiteral(" (%1)").arg(QDir::toNativeSeparators(path))));

        QVERIFY(file.open(QIODevice::WriteOnly));
        // Opened and closed with nothing written, the file is left with zero bytes.
        file.close();
        const ClassList empty = ReadClassList(path);
        QVERIFY(empty.Problem.contains(QStringLiteral("нет ни одной фамилии")));
        // ParseClassList sees bytes without a name for them, so the path can only be added on the
        // way through ReadClassList.
        QVERIFY(empty.Problem.contains(QDir::toNativeSeparators(path)));
    }
};

// Runs the slots with a QCoreApplication, so the test needs no display. The generated moc file is
// included below it because the class with Q_OBJECT is declared in this source and not in a
// header.
QTEST_GUILESS_MAIN(TestClassList)
#include "tst_class_list.moc"

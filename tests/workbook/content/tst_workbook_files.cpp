// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors

#include "decoding/model/combination_model.h"
#include "support/host_programs.h"
#include "workbook/content/answers_csv.h"
#include "workbook/content/file_output.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>
#include <cerrno>

using namespace decoding::model;
using namespace workbook::content;

namespace {

// Checks the answer files in three ways: the CSV as text, the workbook by unpacking it with an
// external unzip program and parsing its XML, and failed writes by the message they return.
// Unzipped hands the raw XML parts to ReadWorkbook, which resolves strings and styles into a
// ReadSheet; the Workbook test then compares that sheet cell by cell with AnswersCsv of the same
// set. The CSV thus serves as the reference for the workbook, and is itself pinned byte for byte.
// An empty string from WriteAnswers or WriteWhole means success, and any other string is the
// message for the user.
QByteArray Unzipped(const QString& archive, const QString& member)
{
    // The -p option makes unzip send the member's bytes to standard output, so nothing is
    // extracted beside the workbook, where the Workbook test expects a single file.
    return testing::HostProgramOutput(
        QStringLiteral(UNZIP_PROGRAM), { QStringLiteral("-p"), testing::HostPath(archive), member });
}

// One cell of a workbook as a spreadsheet shows it.
struct ReadCell
{
    // Shared strings are already resolved here. Stays empty for a cell without a value and for one
    // that ReadWorkbook added as padding.
    QString Value;
    // Taken from the cell's declared type, not from the look of its value: "00100011" may be
    // either text or a number.
    bool Text = false;
    bool Bold = false;
};

// The first sheet of a workbook, read back from its XML as a spreadsheet reads it.
struct ReadSheet
{
    // In the order of the row elements; the row numbers in the XML are not consulted.
    QList<QList<ReadCell>> Rows;
    // Per column from 0, in characters.
    QHash<int, double> Widths;
    // The pane's attributes: ySplit, topLeftCell, state.
    QXmlStreamAttributes Pane;
};

// Column "C" of cell "C12" from 0.
int ColumnOf(const QString& reference)
{
    int column = 0;
    for (const QChar c : reference) {
        if (!c.isLetter())
            break;
        // A counts as 1 and not 0, so that "A" and "AA" differ. For "AB12" the column goes 1, then
        // 1 * 26 + 2 = 28, and the result from 0 is 27.
        column = column * 26 + (c.unicode() - u'A' + 1);
    }
    return column - 1;
}

// The sheet's cells refer to strings and styles by index only, so both tables are read before the
// sheet. The reading loops also end at an XML error, so a damaged sheet part comes back with the
// rows read so far and the caller has to check their number.
ReadSheet ReadWorkbook(const QString& path)
{
    // One entry per si element, in file order, because a cell names its string by that position.
    // An si may hold several t runs, which are joined into one entry.
    QStringList strings;
    QXmlStreamReader shared(Unzipped(path, QStringLiteral("xl/sharedStrings.xml")));
    while (!shared.atEnd()) {
        shared.readNext();
        if (shared.isStartElement() && shared.name() == QLatin1String("si"))
            strings << QString();
        else if (shared.isStartElement() && shared.name() == QLatin1String("t") && !strings.isEmpty())
            strings.last() += shared.readElementText();
    }

    // Both lists are indexed as the file indexes them: boldFonts by position among the fonts,
    // boldStyles by position in cellXfs.
    QList<bool> boldFonts;
    QList<bool> boldStyles;
    QXmlStreamReader styles(Unzipped(path, QStringLiteral("xl/styles.xml")));
    // The same element names occur under several parents. Counting the xf elements of
    // cellStyleXfs, or fonts outside the fonts list, would shift the indices the cells use.
    QString section;
    while (!styles.atEnd()) {
        styles.readNext();
        if (!styles.isStartElement())
            continue;
        const auto name = styles.name();
        if (name == QLatin1String("fonts") || name == QLatin1String("cellXfs") || name == QLatin1String("cellStyleXfs"))
            section = name.toString();
        else if (name == QLatin1String("font") && section == QLatin1String("fonts"))
            boldFonts << false;
        else if (name == QLatin1String("b") && section == QLatin1String("fonts"))
            boldFonts.last() = true;
        else if (name == QLatin1String("xf") && section == QLatin1String("cellXfs"))
            boldStyles << boldFonts.value(styles.attributes().value(QLatin1String("fontId")).toInt());
    }

    ReadSheet sheet;
    QXmlStreamReader xml(Unzipped(path, QStringLiteral("xl/worksheets/sheet1.xml")));
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        const QXmlStreamAttributes attributes = xml.attributes();
        if (xml.name() == QLatin1String("pane")) {
            sheet.Pane = attributes;
        } else if (xml.name() == QLatin1String("col")) {
            // One col element covers an inclusive range counted from 1: min 2 and max 4 set the
            // widths of columns 1, 2 and 3 here.
            for (int column = attributes.value(QLatin1String("min")).toInt();
                 column <= attributes.value(QLatin1String("max")).toInt(); ++column)
                sheet.Widths[column - 1] = attributes.value(QLatin1String("width")).toDouble();
        } else if (xml.name() == QLatin1String("row")) {
            sheet.Rows.append(QList<ReadCell>());
        } else if (xml.name() == QLatin1String("c")) {
            const int column = ColumnOf(attributes.value(QLatin1String("r")).toString());
            // A sheet may leave out empty cells, so the row is padded until the list index equals
            // the column. If C follows A directly, the size grows from 1 to 3 and B stays an empty
            // cell.
            while (sheet.Rows.last().size() <= column)
                sheet.Rows.last().append(ReadCell());
            // Taken only after the padding, since appending can move the list's elements and leave
            // an earlier reference dangling.
            ReadCell& cell = sheet.Rows.last()[column];
            // Needed again after the reader has moved on to the value, so it is read from the
            // local copy of the attributes.
            const auto type = attributes.value(QLatin1String("t"));
            // The three string types of the format: an index into the shared strings, text inside
            // the cell, and the text result of a formula.
            cell.Text
                = type == QLatin1String("s") || type == QLatin1String("inlineStr") || type == QLatin1String("str");
            // A cell without a style attribute yields index 0, the format's default style.
            cell.Bold = boldStyles.value(attributes.value(QLatin1String("s")).toInt());
            // Runs until the cell's own end tag. Each branch must consume its child element
            // completely, or the loop would stop at the wrong end tag.
            while (xml.readNextStartElement()) {
                if (xml.name() == QLatin1String("v")) {
                    const QString value = xml.readElementText();
                    // For a shared string the value is an index into strings, and an index out of
                    // range gives an empty text. Otherwise it is kept as written, so numbers are
                    // later compared digit by digit.
                    cell.Value = type == QLatin1String("s") ? strings.value(value.toInt()) : value;
                } else if (xml.name() == QLatin1String("is")) {
                    // The text of an inline string sits in nested elements, so their contents have
                    // to be included.
                    cell.Value = xml.readElementText(QXmlStreamReader::IncludeChildElements);
                } else {
                    xml.skipCurrentElement();
                }
            }
        }
    }
    return sheet;
}

} // namespace

// The files a teacher takes away besides the pages: the gradebook's CSV and workbook, and how a
// failed write is told.
class TestWorkbookFiles : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The signed level, and a column of names only when the set has a class list; a name with a
    // separator or a quote is quoted.
    void CsvRows_data()
    {
        QTest::addColumn<QStringList>("students");
        QTest::addColumn<QString>("header");
        QTest::addColumn<QStringList>("nameFields");
        // The columns common to both cases; each row puts its own leading columns in front.
        const QString header = QStringLiteral("комбинация,полярность,сегмент,основной эталон,величина,отсчет,"
                                              "комбинация отсчета,уровень,ошибка");
        QTest::newRow("no list") << QStringList() << QStringLiteral("вариант,") + header << QStringList();
        // The second name holds a comma and quotes, so the whole field is quoted and each inner
        // quote doubled; the apostrophe needs nothing.
        QTest::newRow("a list") << QStringList { QStringLiteral("Иванов Иван"), QStringLiteral("О'Нил, \"Мэри\""),
            QStringLiteral("Петров") }
                                << QStringLiteral("вариант,студент,") + header
                                << QStringList { QStringLiteral("Иванов Иван"),
                                       QStringLiteral("\"О'Нил, \"\"Мэри\"\"\""), QStringLiteral("Петров") };
    }
    void CsvRows()
    {
        QFETCH(QStringList, students);
        QFETCH(QString, header);
        QFETCH(QStringList, nameFields);
        const VariantSet set = MakeVariantSet(3, 2026, QString(), students);
        const QStringList rows = QString::fromUtf8(AnswersCsv(set)).split(QStringLiteral("\r\n"));
        // A header and three variants, each ended by CR LF, plus the empty piece after the last
        // line end.
        QCOMPARE(rows.size(), 5);
        QCOMPARE(rows[0], header);
        QCOMPARE(rows[4], QString());
        for (int i = 0; i < 3; ++i) {
            QString row = rows[i + 1];
            const QString prefix
                = QString::number(i + 1) + u',' + (students.isEmpty() ? QString() : nameFields[i] + u',');
            QVERIFY2(row.startsWith(prefix), qPrintable(row));
            // The prefix is cut off before splitting, because a quoted name may itself contain a
            // comma. The indices below are then the same with and without names: 0 is the
            // combination, 5 the sample, 7 the level.
            const QStringList fields = row.mid(prefix.size()).split(u',');
            const Variant& variant = set.Variants[i];
            const int level = EncodeSample(variant.Sample).Level;
            QCOMPARE(fields[0], variant.Combination);
            QCOMPARE(fields[5], QString::number(variant.Sample));
            // The model's level is compared as a magnitude and takes its sign from the sample: for
            // sample -1460 the level 1408 is written as -1408.
            QCOMPARE(fields[7], QString::number(variant.Sample < 0 ? -level : level));
        }
    }

    // The CSV as a gradebook and scripts have read it so far, byte for byte.
    void CsvBytesStay_data()
    {
        QTest::addColumn<QStringList>("students");
        QTest::addColumn<QByteArray>("csv");
        const QByteArray header = QStringLiteral("комбинация,полярность,сегмент,основной эталон,величина,отсчет,"
                                                 "комбинация отсчета,уровень,ошибка\r\n")
                                      .toUtf8();
        // The numbers also pin what MakeVariantSet draws for seed 2026, so a change in the
        // generator fails here too. In each row the error is the distance between sample and
        // level: 175 - 168 = 7, 1460 - 1408 = 52, 926 - 896 = 30.
        QTest::newRow("no list") << QStringList()
                                 << QStringLiteral("вариант,").toUtf8() + header
                + "1,00100011,-,2,32,38,175,11000101,168,7\r\n2,11001100,+,4,128,224,-1460,01110110,-1408,52\r\n"
                  "3,00011011,-,1,16,27,926,11101100,896,30\r\n";
        // The same numbers as without a list: names must not influence what is drawn.
        QTest::newRow("a list") << QStringList { QStringLiteral("Иванов Иван"), QStringLiteral("О'Нил, \"Мэри\""),
            QStringLiteral("Петров") }
                                << QStringLiteral("вариант,студент,").toUtf8() + header
                + QStringLiteral("1,Иванов Иван,00100011,-,2,32,38,175,11000101,168,7\r\n"
                                 "2,\"О'Нил, \"\"Мэри\"\"\",11001100,+,4,128,224,-1460,01110110,-1408,52\r\n"
                                 "3,Петров,00011011,-,1,16,27,926,11101100,896,30\r\n")
                      .toUtf8();
    }
    void CsvBytesStay()
    {
        QFETCH(QStringList, students);
        QFETCH(QByteArray, csv);
        QCOMPARE(AnswersCsv(MakeVariantSet(3, 2026, QString(), students)), csv);
    }

    // The workbook holds the CSV's header and rows, read back as a spreadsheet reads them: the
    // combinations and the polarity as text (leading zeros kept), the rest as numbers; the header
    // bold and frozen above the rows; each column as wide as its longest text. The extension
    // chooses the kind in any letter case.
    void Workbook_data()
    {
        QTest::addColumn<QStringList>("students");
        QTest::addColumn<QString>("name");
        QTest::newRow("no list") << QStringList() << QStringLiteral("ответы.xlsx");
        QStringList students;
        // Names of 33 or 34 characters, to make the column width matter. They contain no comma,
        // which lets the test split CSV rows plainly.
        for (int i = 1; i <= 25; ++i)
            students << QStringLiteral("Студентова-Длиннофамильная Анна %1").arg(i);
        QTest::newRow("a list, .XLSX") << students << QStringLiteral("ответы.XLSX");
    }
    void Workbook()
    {
        QFETCH(QStringList, students);
        QFETCH(QString, name);
        QTemporaryDir scratch;
        QVERIFY(scratch.isValid());
        // A class list is given as many variants as it has names; both cases come to 25.
        const VariantSet set = MakeVariantSet(students.isEmpty() ? 25 : int(students.size()), 7, QString(), students);
        const QString path = scratch.filePath(name);
        QCOMPARE(WriteAnswers(set, path), QString());
        const ReadSheet sheet = ReadWorkbook(path);

        // Skipping empty parts drops the piece after the final CR LF, which leaves the header and
        // 25 rows.
        const QStringList csv = QString::fromUtf8(AnswersCsv(set)).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        QCOMPARE(sheet.Rows.size(), csv.size());
        const QStringList header = csv.first().split(u',');
        // Columns are looked up by header text and not by position, because the students' column
        // shifts the others when it is present.
        const QStringList texts { QStringLiteral("студент"), QStringLiteral("комбинация"), QStringLiteral("полярность"),
            QStringLiteral("комбинация отсчета") };
        // Makes sure the set really contained a combination beginning with 0; without one, the
        // check that leading zeros survive would prove nothing.
        bool leadingZero = false;
        for (int row = 0; row < csv.size(); ++row) {
            const QStringList fields = csv.at(row).split(u',');
            QCOMPARE(sheet.Rows.at(row).size(), fields.size());
            for (int column = 0; column < fields.size(); ++column) {
                const ReadCell& cell = sheet.Rows.at(row).at(column);
                const QString where = QStringLiteral("row %1, %2").arg(row).arg(header.at(column));
                QVERIFY2(cell.Value == fields.at(column), qPrintable(where + QStringLiteral(": ") + cell.Value));
                // In the header row every cell is text, also above the number columns.
                QVERIFY2(cell.Text == (row == 0 || texts.contains(header.at(column))), qPrintable(where));
                QVERIFY2(cell.Bold == (row == 0), qPrintable(where));
                // A column with no width in the file counts as 0 and so fails for any text.
                QVERIFY2(sheet.Widths.value(column) >= fields.at(column).size(), qPrintable(where));
                leadingZero = leadingZero || (cell.Text && cell.Value.startsWith(u'0'));
            }
        }
        QVERIFY(leadingZero);
        QCOMPARE(sheet.Pane.value(QLatin1String("state")), QLatin1String("frozen"));
        // One row is held above the split and the scrolled part starts at A2; with no xSplit, no
        // column is frozen.
        QCOMPARE(sheet.Pane.value(QLatin1String("ySplit")), QLatin1String("1"));
        QCOMPARE(sheet.Pane.value(QLatin1String("topLeftCell")), QLatin1String("A2"));
        QVERIFY(!sheet.Pane.hasAttribute(QLatin1String("xSplit")));
        // The exact name shows that the extension kept its letter case, and the single entry that
        // no helper file was left behind.
        QCOMPARE(QDir(scratch.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList { name });
    }

    // A workbook that cannot be written is told as the other files are, and leaves nothing.
    void FailedWorkbookIsToldInRussian()
    {
        QTemporaryDir scratch;
        QVERIFY(scratch.isValid());
        const VariantSet set = MakeVariantSet(3, 1);
        const QString missing = scratch.filePath(QStringLiteral("нет/ответы.xlsx"));
        QCOMPARE(WriteAnswers(set, missing),
            QStringLiteral("Не удалось записать файл %1: нет такой папки.").arg(QDir::toNativeSeparators(missing)));
        // A folder now occupies the target's name, so this write fails for a different reason than
        // the one before.
        QVERIFY(QDir().mkdir(scratch.filePath(QStringLiteral("ответы.xlsx"))));
        QVERIFY(WriteAnswers(set, scratch.filePath(QStringLiteral("ответы.xlsx")))
                    .endsWith(QStringLiteral(": под этим именем уже есть папка.")));
        // The folder made above is the sole entry: the failed writes neither created the missing
        // folder nor left a partial file.
        QCOMPARE(QDir(scratch.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
            QStringList { QStringLiteral("ответы.xlsx") });
    }

    // Every failure is told in Russian with what to do about it; nothing is left under the name.
    void FailedWritesAreToldInRussian()
    {
        // The same two causes as for the workbook, here given to WriteWhole directly, followed by
        // a write that succeeds.
        QTemporaryDir scratch;
        QVERIFY(scratch.isValid());
        const QString missing = scratch.filePath(QStringLiteral("нет/ответы.csv"));
        QCOMPARE(WriteWhole("x", missing),
            QStringLiteral("Не удалось записать файл %1: нет такой папки.").arg(QDir::toNativeSeparators(missing)));
        QVERIFY(QDir().mkdir(scratch.filePath(QStringLiteral("папка"))));
        QVERIFY(WriteWhole("x", scratch.filePath(QStringLiteral("папка")))
                    .endsWith(QStringLiteral(": под этим именем уже есть папка.")));
        QCOMPARE(QDir(scratch.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
            QStringList { QStringLiteral("папка") });

        const QString written = scratch.filePath(QStringLiteral("ответы.csv"));
        QCOMPARE(WriteWhole("1,2\r\n", written), QString());
        QFile file(written);
        // Opened without the text flag, so that CR LF is compared as it stands on disk.
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("1,2\r\n"));
    }

    // The causes that cannot be made in a test (a full disk; no right to write, as the root user
    // has every right), by the system's error number.
    void FailureReasons_data()
    {
        QTest::addColumn<int>("error");
        QTest::addColumn<QString>("reason");
        // Missing rights and a read-only disk share one wording, as do a full disk and an
        // exhausted quota.
        QTest::newRow("no right") << EACCES << QStringLiteral("нет права записи в эту папку");
        QTest::newRow("read-only disk") << EROFS << QStringLiteral("нет права записи в эту папку");
        QTest::newRow("disk full") << ENOSPC << QStringLiteral("на диске не хватает места");
#ifdef EDQUOT
        // Not every platform defines this error number, hence the guard.
        QTest::newRow("quota") << EDQUOT << QStringLiteral("на диске не хватает места");
#endif
        // An error without its own wording is reported by number. The expected text is built from
        // EIO because its value belongs to the system.
        QTest::newRow("other") << EIO << QStringLiteral("ошибка системы номер %1").arg(EIO);
    }
    void FailureReasons()
    {
        QFETCH(int, error);
        QFETCH(QString, reason);
        QCOMPARE(WriteFailureReason(error), reason);
    }
};

// Runs without a graphical application object, so no display is needed. The moc output is included
// below because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestWorkbookFiles)
#include "tst_workbook_files.moc"

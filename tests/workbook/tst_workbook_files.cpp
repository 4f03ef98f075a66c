// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors

#include "decoding/combination_model.h"
#include "workbook/answers_csv.h"
#include "workbook/file_output.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <cerrno>

using namespace decoding;
using namespace workbook;

// The files a teacher takes away besides the pages: the gradebook's CSV, and how a failed write
// is told.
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
        const QString header = QStringLiteral("комбинация,полярность,сегмент,основной эталон,величина,отсчет,"
                                              "комбинация отсчета,уровень,ошибка");
        QTest::newRow("no list") << QStringList() << QStringLiteral("вариант,") + header << QStringList();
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
        QCOMPARE(rows.size(), 5);
        QCOMPARE(rows[0], header);
        QCOMPARE(rows[4], QString());
        for (int i = 0; i < 3; ++i) {
            QString row = rows[i + 1];
            const QString prefix
                = QString::number(i + 1) + u',' + (students.isEmpty() ? QString() : nameFields[i] + u',');
            QVERIFY2(row.startsWith(prefix), qPrintable(row));
            const QStringList fields = row.mid(prefix.size()).split(u',');
            const Variant& variant = set.Variants[i];
            const int level = EncodeSample(variant.Sample).Level;
            QCOMPARE(fields[0], variant.Combination);
            QCOMPARE(fields[5], QString::number(variant.Sample));
            QCOMPARE(fields[7], QString::number(variant.Sample < 0 ? -level : level));
        }
    }

    // Every failure is told in Russian with what to do about it; nothing is left under the name.
    void FailedWritesAreToldInRussian()
    {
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
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("1,2\r\n"));
    }

    // The causes that cannot be made in a test (a full disk; no right to write, as the root user
    // has every right), by the system's error number.
    void FailureReasons_data()
    {
        QTest::addColumn<int>("error");
        QTest::addColumn<QString>("reason");
        QTest::newRow("no right") << EACCES << QStringLiteral("нет права записи в эту папку");
        QTest::newRow("read-only disk") << EROFS << QStringLiteral("нет права записи в эту папку");
        QTest::newRow("disk full") << ENOSPC << QStringLiteral("на диске не хватает места");
        QTest::newRow("quota") << EDQUOT << QStringLiteral("на диске не хватает места");
        QTest::newRow("other") << EIO << QStringLiteral("ошибка системы номер %1").arg(EIO);
    }
    void FailureReasons()
    {
        QFETCH(int, error);
        QFETCH(QString, reason);
        QCOMPARE(WriteFailureReason(error), reason);
    }
};

QTEST_GUILESS_MAIN(TestWorkbookFiles)
#include "tst_workbook_files.moc"

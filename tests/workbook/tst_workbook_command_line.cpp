// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors

#include "decoding/combination_model.h"
#include "workbook/answer_texts.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>

using namespace decoding;

namespace {

struct Run
{
    int Status;
    QString Out;
    QString Err;
};

Run Workbook(const QStringList& arguments)
{
    QProcess process;
    process.start(QStringLiteral(WORKBOOK_PROGRAM), arguments);
    if (!process.waitForFinished(60000))
        return { -1, QString(), QStringLiteral("did not finish") };
    return { process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
        QString::fromUtf8(process.readAllStandardOutput()), QString::fromUtf8(process.readAllStandardError()) };
}

QString PdfText(const QString& path)
{
    QProcess process;
    process.start(QStringLiteral(PDFTOTEXT_PROGRAM), { path, QStringLiteral("-") });
    process.waitForFinished(60000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

QStringList Lines(const QString& text)
{
    return text.split(u'\n', Qt::SkipEmptyParts);
}

} // namespace

// The program's commands, run as a teacher's script runs them.
class TestWorkbookCommandLine : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void Decode_data()
    {
        QTest::addColumn<QString>("combination");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("10110011") << QStringLiteral("10110011")
                                  << QStringList { "Комбинация: 10110011", "Полярность: положительная",
                                         "Сегмент: 3 (код 011)", "Основной эталон: 64",
                                         "Дополнительные эталоны: 32, 16, 8, 4",
                                         "Величина отсчета: 64 + 32⋅0 + 16⋅0 + 8⋅1 + 4⋅1 = 76" };
        QTest::newRow("negative, segment 0, spaces around")
            << QStringLiteral(" 00000101 ")
            << QStringList { "Комбинация: 00000101", "Полярность: отрицательная", "Сегмент: 0 (код 000)",
                   "Основной эталон: 0", "Дополнительные эталоны: 8, 4, 2, 1",
                   "Величина отсчета: 0 + 8⋅0 + 4⋅1 + 2⋅0 + 1⋅1 = 5" };
        QTest::newRow("11111111") << QStringLiteral("11111111")
                                  << QStringList { "Комбинация: 11111111", "Полярность: положительная",
                                         "Сегмент: 7 (код 111)", "Основной эталон: 1024",
                                         "Дополнительные эталоны: 512, 256, 128, 64",
                                         "Величина отсчета: 1024 + 512⋅1 + 256⋅1 + 128⋅1 + 64⋅1 = 1984" };
    }
    void Decode()
    {
        QFETCH(QString, combination);
        QFETCH(QStringList, lines);
        const Run run = Workbook({ QStringLiteral("decode"), combination });
        QCOMPARE(run.Status, 0);
        QCOMPARE(run.Out, lines.join(u'\n') + u'\n');
    }

    void Encode_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("-100") << QStringLiteral("-100")
                              << QStringList { "Отсчет: -100", "Комбинация: 00111001", "Уровень квантования: -100",
                                     "Ошибка квантования: 0" };
        QTest::newRow("2047") << QStringLiteral("2047")
                              << QStringList { "Отсчет: 2047", "Комбинация: 11111111", "Уровень квантования: 1984",
                                     "Ошибка квантования: 63" };
        QTest::newRow("0") << QStringLiteral("0")
                           << QStringList { "Отсчет: 0", "Комбинация: 10000000", "Уровень квантования: 0",
                                  "Ошибка квантования: 0" };
    }
    void Encode()
    {
        QFETCH(QString, value);
        QFETCH(QStringList, lines);
        const Run run = Workbook({ QStringLiteral("encode"), value });
        QCOMPARE(run.Status, 0);
        QCOMPARE(run.Out, lines.join(u'\n') + u'\n');
    }

    // Every wrong use: a message on stderr, nothing on stdout, status 2.
    void Rejected_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("message");
        const QString length = CheckDetailMessage(CombinationCheck::WrongLength).trimmed();
        const QString binary = CheckDetailMessage(CombinationCheck::NotBinary).trimmed();
        QTest::newRow("decode: seven digits") << QStringList { "decode", "1011001" } << length;
        QTest::newRow("decode: not binary") << QStringList { "decode", "1011001x" } << binary;
        QTest::newRow("decode: nothing") << QStringList { "decode" } << QStringLiteral("decode");
        QTest::newRow("encode: 2048") << QStringList { "encode", "2048" } << QStringLiteral("-2047 до 2047");
        QTest::newRow("encode: -2048") << QStringList { "encode", "-2048" } << QStringLiteral("-2047 до 2047");
        QTest::newRow("encode: text") << QStringList { "encode", "сто" } << QStringLiteral("-2047 до 2047");
        QTest::newRow("unknown command") << QStringList { "--colour" } << QStringLiteral("--colour");
        QTest::newRow("snr: extra") << QStringList { "snr", "5" } << QStringLiteral("snr");
        QTest::newRow("variants: unknown option") << QStringList { "variants", "--count", "3", "--seed", "1", "-o",
            "x.pdf", "--pages", "2" } << QStringLiteral("--pages");
        QTest::newRow("variants: missing value")
            << QStringList { "variants", "--seed", "1", "-o", "x.pdf", "--count" } << QStringLiteral("--count");
        QTest::newRow("variants: count 0")
            << QStringList { "variants", "--count", "0", "--seed", "1", "-o", "x.pdf" } << QStringLiteral("1 до 99");
        QTest::newRow("variants: count 100")
            << QStringList { "variants", "--count", "100", "--seed", "1", "-o", "x.pdf" } << QStringLiteral("1 до 99");
        QTest::newRow("variants: no seed")
            << QStringList { "variants", "--count", "3", "-o", "x.pdf" } << QStringLiteral("--seed");
        QTest::newRow("variants: no file")
            << QStringList { "variants", "--count", "3", "--seed", "1" } << QStringLiteral("-o");
    }
    void Rejected()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, message);
        QTemporaryDir scratch;
        QVERIFY(scratch.isValid());
        QProcess process;
        process.setWorkingDirectory(scratch.path());
        process.start(QStringLiteral(WORKBOOK_PROGRAM), arguments);
        QVERIFY(process.waitForFinished(60000));
        QCOMPARE(process.exitCode(), 2);
        QCOMPARE(process.readAllStandardOutput(), QByteArray());
        QVERIFY2(QString::fromUtf8(process.readAllStandardError()).contains(message), qPrintable(message));
        QVERIFY(QDir(scratch.path()).isEmpty());
    }

    void HelpIsInRussian()
    {
        const Run run = Workbook({ QStringLiteral("--help") });
        QCOMPARE(run.Status, 0);
        for (const char* command :
            { "decode", "encode", "variants", "--count", "--seed", "--group", "--answers", "snr" })
            QVERIFY2(run.Out.contains(QLatin1String(command)), command);
        QVERIFY(run.Out.contains(QStringLiteral("Команды:")));
    }

    void SnrPrintsTheTableBehindThePicture()
    {
        const Run run = Workbook({ QStringLiteral("snr") });
        QCOMPARE(run.Status, 0);
        const QStringList lines = Lines(run.Out);
        QCOMPARE(lines.size(), 13);
        for (int i = 0; i < lines.size(); ++i) {
            const QStringList fields = lines[i].split(u'\t');
            QCOMPARE(fields.size(), 3);
            QCOMPARE(fields[0], QString::number(-5 * i));
            for (const QString& field : fields.mid(1)) {
                bool ok = false;
                field.toDouble(&ok);
                QVERIFY2(ok && field.section(u'.', 1).size() == 1, qPrintable(lines[i]));
            }
        }
        // At full scale the uniform quantizer is the better one, at -60 dB the A-law one.
        QVERIFY(lines.first().split(u'\t')[2].toDouble() > lines.first().split(u'\t')[1].toDouble());
        QVERIFY(lines.last().split(u'\t')[1].toDouble() > lines.last().split(u'\t')[2].toDouble());
    }

    // The PDF holds every card's tasks and the key's answers as text, and the CSV the same answers;
    // the same seed makes the same set, another seed another one.
    void VariantsPdfAndCsv_data()
    {
        QTest::addColumn<int>("count");
        QTest::newRow("small") << 3;
        QTest::newRow("large") << 99;
    }
    void VariantsPdfAndCsv()
    {
        QFETCH(int, count);
        QTemporaryDir scratch;
        QVERIFY(scratch.isValid());
        const auto make = [&](const QString& name, const QString& seed) {
            const QString pdf = scratch.filePath(name + QStringLiteral(".pdf"));
            const Run run = Workbook({ QStringLiteral("variants"), QStringLiteral("--count"), QString::number(count),
                QStringLiteral("--seed"), seed, QStringLiteral("--group"), QStringLiteral("ИКС-21"),
                QStringLiteral("-o"), pdf, QStringLiteral("--answers"),
                scratch.filePath(name + QStringLiteral(".csv")) });
            return run.Status == 0 ? PdfText(pdf) : QString();
        };
        const QString text = make(QStringLiteral("first"), QStringLiteral("2026"));
        QVERIFY(!text.isEmpty());
        QCOMPARE(make(QStringLiteral("again"), QStringLiteral("2026")), text);
        QVERIFY(make(QStringLiteral("other"), QStringLiteral("2027")) != text);

        QFile csvFile(scratch.filePath(QStringLiteral("first.csv")));
        QVERIFY(csvFile.open(QIODevice::ReadOnly));
        const QStringList rows = QString::fromUtf8(csvFile.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        QCOMPARE(rows.size(), count + 1);
        QCOMPARE(rows[0],
            QStringLiteral("вариант,комбинация,полярность,сегмент,основной эталон,величина,отсчет,комбинация "
                           "отсчета,уровень,ошибка"));

        const qsizetype key = text.indexOf(QStringLiteral("Ответы"));
        QVERIFY(key > 0);
        const QString cards = text.left(key);
        const QString answers = text.mid(key);
        QCOMPARE(cards.count(QStringLiteral("Группа ИКС-21")), count);
        for (int i = 1; i <= count; ++i) {
            const QStringList f = rows[i].split(u',');
            QCOMPARE(f.size(), 10);
            QCOMPARE(f[0], QString::number(i));
            const QString& combination = f[1];
            const int sample = f[6].toInt();
            // The CSV agrees with the model.
            const DecodedCombination decoded = DecodeCombination(combination);
            const EncodedSample encoded = EncodeSample(sample);
            QCOMPARE(f[2], decoded.Polarity == Polarity::PositivePolarity ? QStringLiteral("+") : QStringLiteral("-"));
            QCOMPARE(f[3], decoded.Row.SegmentNumberText);
            QCOMPARE(f[4].toInt(), decoded.Row.MainReference);
            QCOMPARE(f[5].toInt(), decoded.SampleValue);
            QCOMPARE(f[7], encoded.Combination);
            QCOMPARE(f[8].toInt(), workbook::SignedLevel(sample));
            QCOMPARE(f[9].toInt(), encoded.Error);

            // The card and the key in the PDF.
            QVERIFY2(cards.contains(QStringLiteral("Вариант %1\n").arg(i)), qPrintable(QString::number(i)));
            QVERIFY(cards.contains(QStringLiteral("кодовую комбинацию %1").arg(combination)));
            QVERIFY(cards.contains(QStringLiteral("Закодируйте отсчет %1 ").arg(sample)));
            QVERIFY(answers.contains(QStringLiteral("Вариант %1\n").arg(i)));
            QVERIFY(answers.contains(QStringLiteral("1) %1: полярность %2; сегмент %3 (код %4); основной эталон %5;")
                                         .arg(combination, workbook::PolarityWord(decoded.Polarity),
                                             decoded.Row.SegmentNumberText, decoded.SegmentCode)
                                         .arg(decoded.Row.MainReference)));
            QVERIFY2(answers.contains(workbook::ValueFormula(decoded)), qPrintable(workbook::ValueFormula(decoded)));
            QVERIFY(
                answers.contains(QStringLiteral("2) %1: комбинация %2; уровень квантования %3; ошибка квантования %4.")
                                     .arg(sample)
                                     .arg(encoded.Combination)
                                     .arg(workbook::SignedLevel(sample))
                                     .arg(encoded.Error)));
        }
        QVERIFY(answers.contains(QStringLiteral("Характеристика компрессии (13 сегментов)")));
        QVERIFY(answers.contains(QStringLiteral("Отношение сигнал/шум квантования")));
    }

    // A file that cannot be written: a message, status 1, and nothing under the asked name or beside it.
    void WriteFailureLeavesNothing()
    {
        QTemporaryDir scratch;
        QVERIFY(scratch.isValid());
        const QString missing = scratch.filePath(QStringLiteral("нет/варианты.pdf"));
        Run run = Workbook({ QStringLiteral("variants"), QStringLiteral("--count"), QStringLiteral("3"),
            QStringLiteral("--seed"), QStringLiteral("1"), QStringLiteral("-o"), missing });
        QCOMPARE(run.Status, 1);
        QVERIFY(run.Err.contains(QStringLiteral("Не удалось записать файл")));
        QVERIFY(QDir(scratch.path()).isEmpty());

        // The PDF's folder is fine but the CSV's is not.
        const QString pdf = scratch.filePath(QStringLiteral("варианты.pdf"));
        run = Workbook({ QStringLiteral("variants"), QStringLiteral("--count"), QStringLiteral("3"),
            QStringLiteral("--seed"), QStringLiteral("1"), QStringLiteral("-o"), pdf, QStringLiteral("--answers"),
            scratch.filePath(QStringLiteral("нет/ответы.csv")) });
        QCOMPARE(run.Status, 1);
        QVERIFY(run.Err.contains(QStringLiteral("ответы.csv")));
        QCOMPARE(QDir(scratch.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
            QStringList { QStringLiteral("варианты.pdf") });
    }
};

QTEST_GUILESS_MAIN(TestWorkbookCommandLine)
#include "tst_workbook_command_line.moc"

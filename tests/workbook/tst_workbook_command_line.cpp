// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors

#include "decoding/model/combination_model.h"
#include "support/host_programs.h"
#include "support/sound_fixtures.h"
#include "workbook/content/listening.h"
#include "workbook/content/noise_table.h"
#include "workbook/content/sound_file.h"
#include "workbook/content/variant_set.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>
#include <sndfile.h>
#ifndef _WIN32
#include <unistd.h>
#endif

using namespace decoding::model;
using namespace workbook::content;

namespace {

// Drives the workbook program from outside, as a child process, and judges it by its exit status,
// its two output streams and the files it leaves. Workbook() starts the program and packs the
// outcome into a Run; the small readers below it turn a PDF, CSV or WAV back into text, rows or
// samples that a test can compare. Some expected values are literals, others are computed by the
// model and content code linked into the test, so program and library must agree. The fixtures in
// m_lists are written once by initTestCase() and only read afterwards, while tests that check
// written files use temporary folders of their own. Across the tests status 0 means done, 1 that
// the sound or a file could not be delivered, and 2 that the arguments or the input were refused.
struct Run
{
    // The exit code, or -1 if the program crashed, could not be started or ran longer than a
    // minute. No test expects -1, so these cases fail every status check.
    int Status;
    QString Out;
    QString Err;
};

// Blocks until the program ends. An empty folder leaves the child in the test's own working
// directory; tests that pass relative file names hand over a scratch folder instead, so that
// whatever is written can be found there.
Run Workbook(const QStringList& arguments, const QString& folder = QString(),
    const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment())
{
    QProcess process;
    process.setWorkingDirectory(folder);
    // A copy, because the parameter is a const reference and the Windows branch has to take
    // variables out of it.
    QProcessEnvironment asInstalled = environment;
#ifdef _WIN32
    // The program paints its pages with the system's platform, as when a teacher runs it, not with
    // the offscreen one the suite's own windows use.
    asInstalled.remove(QStringLiteral("QT_QPA_PLATFORM"));
    asInstalled.remove(QStringLiteral("QT_QPA_FONTDIR"));
#endif
    process.setProcessEnvironment(asInstalled);
    process.start(QStringLiteral(WORKBOOK_PROGRAM), arguments);
    // waitForFinished() is also false when the program could not be started at all, so a wrong
    // WORKBOOK_PROGRAM path shows up here too. If the child is still running, the QProcess
    // destructor kills it on return.
    if (!process.waitForFinished(60000))
        return { -1, QString(), QStringLiteral("did not finish") };
    // exitCode() means something only after a normal exit, so a crash is turned into -1 rather
    // than a number that might look like a real status. Both streams are read as UTF-8, which
    // makes the program's output encoding part of what is tested.
    return { process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
        QString::fromUtf8(process.readAllStandardOutput()), QString::fromUtf8(process.readAllStandardError()) };
}

// The "-" tells pdftotext to write to standard output instead of to a file beside the PDF, so
// scratch folders gain no extra entry.
QString PdfText(const QString& path)
{
    return QString::fromUtf8(testing::HostProgramOutput(
        QStringLiteral(PDFTOTEXT_PROGRAM), { testing::HostPath(path), QStringLiteral("-") }));
}

// pdftotext ends every page with a form feed, so their number is the number of pages: three pages
// give three of them. The text must come straight from PdfText(), as trimming it would lose the
// last one.
int PdfPages(const QString& text)
{
    return static_cast<int>(text.count(u'\f'));
}

// Returns an empty list if the file cannot be opened; callers compare the number of rows before
// they index into it. The file ends in "\r\n", which would give an empty last part, hence
// SkipEmptyParts. Rows are split at line ends only, with no regard to quoted fields.
QStringList CsvRows(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
}

// How a number is printed on the pages: with the minus sign.
QString Printed(int value)
{
    // U+2212 takes the place of the ASCII hyphen: -690 becomes "−690", while 0 and positive values
    // get no sign.
    return value < 0 ? QChar(0x2212) + QString::number(-value) : QString::number(value);
}

// "Иванов Иван", "Петрова Анна" and "Сидоров Петр" in Windows-1251, from an old spreadsheet.
const QByteArray ThreeNames(
    "\xc8\xe2\xe0\xed\xee\xe2 \xc8\xe2\xe0\xed\r\n\xcf\xe5\xf2\xf0\xee\xe2\xe0 \xc0\xed\xed\xe0\r\n"
    "\r\n\xd1\xe8\xe4\xee\xf0\xee\xe2 \xcf\xe5\xf2\xf0\r\n");
// The same names as in ThreeNames, in the same order. The blank line in that list is not a
// student, which is why the count is three and not four; ClassList() relies on index i belonging
// to variant i + 1.
const QStringList ThreeStudents { QStringLiteral("Иванов Иван"), QStringLiteral("Петрова Анна"),
    QStringLiteral("Сидоров Петр") };

// The figure of "ОСШ: 37,8 дБ".
double PrintedSnr(const QString& out)
{
    const QRegularExpressionMatch match = QRegularExpression(QStringLiteral("^ОСШ: (-?\\d+,\\d) дБ\n$")).match(out);
    return match.hasMatch() ? match.captured(1).replace(u',', u'.').toDouble() : std::nan("");
}

// A WAV read back whole as float samples, with what libsndfile says of it.
struct ReadBack
{
    // Starts zeroed because libsndfile wants the format field to be 0 before a file is opened for
    // reading.
    SF_INFO Info {};
    std::vector<float> Samples;
};

// A file that cannot be opened gives no samples, and the callers' comparisons of rate or size then
// fail.
ReadBack ReadWav(const QString& path)
{
    ReadBack wav;
    SNDFILE* file = testing::OpenSoundFile(path, SFM_READ, &wav.Info);
    if (!file)
        return wav;
    // Frames are counted per channel, so a stereo file needs twice as many floats as it has
    // frames.
    wav.Samples.resize(std::size_t(wav.Info.frames * wav.Info.channels));
    // sf_read_float() returns how many items it really read. Shrinking to that number makes a file
    // shorter than its header claims show up as a size mismatch instead of as trailing zeros.
    wav.Samples.resize(std::size_t(sf_read_float(file, wav.Samples.data(), sf_count_t(wav.Samples.size()))));
    sf_close(file);
    return wav;
}

} // namespace

// The program's commands, run as a teacher's script runs them.
class TestWorkbookCommandLine : public QObject
{
    Q_OBJECT

private:
    // Lives as long as the test object and is deleted with it. Tests must not write here, since
    // the files are shared by all that follow.
    QTemporaryDir m_lists;

    // The fixture names are Cyrillic, so the program also has to take non-ASCII paths from its
    // command line.
    QString NamesFile() const { return m_lists.filePath(QStringLiteral("группа.txt")); }
    // The start of a workbook, as a teacher picks the spreadsheet itself for the list.
    QString WorkbookFile() const { return m_lists.filePath(QStringLiteral("группа.xlsx")); }
    // A second of a 997 Hz sine at half full scale, 16-bit mono at 22050 Hz.
    QString SineFile() const { return m_lists.filePath(QStringLiteral("синус.wav")); }

private Q_SLOTS:
    // Qt Test calls this before the first test and runs none of the others if it fails, so they
    // may take the three fixture files for granted.
    void initTestCase()
    {
        QVERIFY(m_lists.isValid());
        QFile file(NamesFile());
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Written as raw bytes: passing the names through QString would need a decoder first and
        // could change the encoding the program is meant to recognise.
        file.write(ThreeNames);
        file.close();
        QFile workbook(WorkbookFile());
        QVERIFY(workbook.open(QIODevice::WriteOnly));
        // The length 8 is given because the bytes contain zeros; a plain C string would end after
        // the fifth byte. Only the opening of a zip archive is written, not one that can be
        // unpacked, so the refusal has to come before any attempt to read the contents.
        workbook.write(QByteArray("PK\x03\x04\x14\x00\x06\x00", 8) + "[Content_Types].xml");
        workbook.close();
        // 22050 frames at 22050 Hz make exactly one second. The arguments after the format are
        // rate, channels and number of frames.
        QVERIFY(testing::WriteWav(SineFile(), SF_FORMAT_WAV | SF_FORMAT_PCM_16, 22050, 1, 22050,
            [](qint64 frame, int) { return 0.5 * std::sin(2.0 * M_PI * 997.0 * double(frame) / 22050.0); }));
    }

    // Each row holds the complete output. In 10110011 the first digit gives the polarity, 011 the
    // segment, and the last four digits switch the additional references on or off: 0011 with 32,
    // 16, 8, 4 adds 8 + 4 to the main reference 64, which makes 76.
    void Decode_data()
    {
        QTest::addColumn<QString>("combination");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("10110011") << QStringLiteral("10110011")
                                  << QStringList { "Комбинация: 10110011", "Полярность: положительная",
                                         "Сегмент: 3 (код 011)", "Основной эталон: 64",
                                         "Дополнительные эталоны: 32, 16, 8, 4",
                                         "Величина отсчета: 64 + 32⋅0 + 16⋅0 + 8⋅1 + 4⋅1 = 76" };
        // The spaces around the digits must be dropped before the length is checked, and the
        // echoed combination shows none. The value line gives a magnitude: this combination is
        // negative, yet it prints 5, and only the polarity line tells the sign.
        QTest::newRow("negative, segment 0, spaces around")
            << QStringLiteral(" 00000101 ")
            << QStringList { "Комбинация: 00000101", "Полярность: отрицательная", "Сегмент: 0 (код 000)",
                   "Основной эталон: 0", "Дополнительные эталоны: 8, 4, 2, 1",
                   "Величина отсчета: 0 + 8⋅0 + 4⋅1 + 2⋅0 + 1⋅1 = 5" };
        // All digits set give the largest value the code can express, 1984; Encode_data() meets
        // the same limit from the other side with 2047.
        QTest::newRow("11111111") << QStringLiteral("11111111")
                                  << QStringList { "Комбинация: 11111111", "Полярность: положительная",
                                         "Сегмент: 7 (код 111)", "Основной эталон: 1024",
                                         "Дополнительные эталоны: 512, 256, 128, 64",
                                         "Величина отсчета: 1024 + 512⋅1 + 256⋅1 + 128⋅1 + 64⋅1 = 1984" };
    }
    // The whole of stdout is compared, with the final line end, so an extra line or "\r\n" would
    // fail.
    void Decode()
    {
        QFETCH(QString, combination);
        QFETCH(QStringList, lines);
        const Run run = Workbook({ QStringLiteral("decode"), combination });
        QCOMPARE(run.Status, 0);
        QCOMPARE(run.Out, lines.join(u'\n') + u'\n');
    }

    // The level carries the sample's sign, in ASCII for scripts.
    void Encode_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QStringList>("lines");
        // The level is the lower edge of the quantization step, not the nearest one. 690 lies
        // between 672 and 704 and is closer to 704, yet the level is 512 + 128 + 32 = 672. The
        // error is the distance between the magnitudes, 690 - 672 = 18, and has no sign.
        QTest::newRow("-690") << QStringLiteral("-690")
                              << QStringList { "Отсчет: -690", "Комбинация: 01100101", "Уровень квантования: -672",
                                     "Ошибка квантования: 18" };
        QTest::newRow("-100") << QStringLiteral("-100")
                              << QStringList { "Отсчет: -100", "Комбинация: 00111001", "Уровень квантования: -100",
                                     "Ошибка квантования: 0" };
        // The largest sample accepted. The top step is 64 wide and starts at 1984, so the error of
        // 63 is the largest that still fits into it.
        QTest::newRow("2047") << QStringLiteral("2047")
                              << QStringList { "Отсчет: 2047", "Комбинация: 11111111", "Уровень квантования: 1984",
                                     "Ошибка квантования: 63" };
        // Zero has two possible combinations, one for each polarity; the encoder has to choose the
        // positive one, 10000000.
        QTest::newRow("0") << QStringLiteral("0")
                           << QStringList { "Отсчет: 0", "Комбинация: 10000000", "Уровень квантования: 0",
                                  "Ошибка квантования: 0" };
    }
    // Negative values are passed here without "--", so the program must take "-690" for an operand
    // and not for an option.
    void Encode()
    {
        QFETCH(QString, value);
        QFETCH(QStringList, lines);
        const Run run = Workbook({ QStringLiteral("encode"), value });
        QCOMPARE(run.Status, 0);
        QCOMPARE(run.Out, lines.join(u'\n') + u'\n');
    }

    // "--" ends the options: what follows is an operand, a negative sample too.
    void EndOfOptions_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("firstLine");
        QTest::newRow("encode -- -1057") << QStringList { "encode", "--", "-1057" } << QStringLiteral("Отсчет: -1057");
        QTest::newRow("encode -- 5") << QStringList { "encode", "--", "5" } << QStringLiteral("Отсчет: 5");
        QTest::newRow("decode -- 10110011")
            << QStringList { "decode", "--", "10110011" } << QStringLiteral("Комбинация: 10110011");
    }
    // Only the first line, which echoes the operand, is compared: it shows that the operand got
    // through, and Encode() and Decode() cover the rest of the output.
    void EndOfOptions()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, firstLine);
        const Run run = Workbook(arguments);
        QCOMPARE(run.Status, 0);
        QCOMPARE(run.Out.section(u'\n', 0, 0), firstLine);
    }

    // Every wrong use: a message on stderr that says what was wrong, nothing on stdout, status 2,
    // no file written. NAMES stands for a list of three students.
    void Rejected_data()
    {
        // The message column is a fragment that stderr has to contain, not the full text.
        // Fragments that end in "\n" also pin the end of the line.
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("message");
        QTest::newRow("decode: seven digits")
            << QStringList { "decode", "1011001" } << QStringLiteral("должна содержать 8 символов: 1011001\n");
        QTest::newRow("decode: not binary")
            << QStringList { "decode", "1011001x" } << QStringLiteral("только 0 и 1: 1011001x\n");
        QTest::newRow("decode: nothing") << QStringList { "decode" } << QStringLiteral("decode");
        QTest::newRow("encode: 2048") << QStringList { "encode", "2048" } << QStringLiteral("от -2047 до 2047: 2048");
        QTest::newRow("encode: -2048") << QStringList { "encode", "-2048" } << QStringLiteral("-2047 до 2047: -2048");
        QTest::newRow("encode: text") << QStringList { "encode", "сто" } << QStringLiteral("-2047 до 2047: сто");
        // With nothing after it, "--" leaves encode without an operand and must not itself be
        // taken for one.
        QTest::newRow("encode: -- alone") << QStringList { "encode", "--" } << QStringLiteral("encode");
        // Only the first "--" ends the options; the second is then an ordinary operand, which
        // leaves encode with two of them.
        QTest::newRow("encode: -- twice") << QStringList { "encode", "--", "--", "5" } << QStringLiteral("encode");
        QTest::newRow("unknown command") << QStringList { "--colour" } << QStringLiteral("--colour");
        QTest::newRow("snr: extra") << QStringList { "snr", "5" } << QStringLiteral("snr");
        // Complete but for the number of variants, so most rows append --count or --names along
        // with the one mistake they test. The relative x.pdf would land in the scratch folder,
        // where Rejected() would notice it.
        const QStringList base { "variants", "--seed", "1", "-o", "x.pdf" };
        QTest::newRow("variants: unknown option") << base + QStringList { "--count", "3", "--pages", "2" }
                                                  << QStringLiteral("параметр команды variants: --pages");
        QTest::newRow("variants: missing value")
            << base + QStringList { "--count" } << QStringLiteral("Не указано значение для --count");
        QTest::newRow("variants: help with a value")
            << base + QStringList { "--help=1" } << QStringLiteral("--help не принимает значения: --help=1");
        // The two spellings, "--count 3" and "--count=4", must be recognised as the same option
        // for the repeat to be noticed.
        QTest::newRow("variants: count given twice")
            << base + QStringList { "--count", "3", "--count=4" } << QStringLiteral("дважды: --count");
        QTest::newRow("variants: extra argument") << base + QStringList { "--count", "3", "лишнее" }
                                                  << QStringLiteral("Лишний аргумент команды variants: лишнее");
        // 0 and 100 are the nearest values outside the range on either side; VariantsPdfAndCsv()
        // covers the upper limit of 99 itself.
        QTest::newRow("variants: count 0") << base + QStringList { "--count", "0" } << QStringLiteral("от 1 до 99: 0");
        QTest::newRow("variants: count 100")
            << base + QStringList { "--count", "100" } << QStringLiteral("от 1 до 99: 100");
        QTest::newRow("variants: neither count nor list")
            << base << QStringLiteral("Не указано число вариантов: --count N (от 1 до 99) или список группы");
        // Spelled out instead of built on base, which already holds a --seed of its own.
        QTest::newRow("variants: seed -1") << QStringList { "variants", "--count", "3", "--seed", "-1", "-o", "x.pdf" }
                                           << QStringLiteral("от 0 до 2147483647: -1");
        QTest::newRow("variants: no seed")
            << QStringList { "variants", "--count", "3", "-o", "x.pdf" } << QStringLiteral("--seed");
        QTest::newRow("variants: no file")
            << QStringList { "variants", "--count", "3", "--seed", "1" } << QStringLiteral("Не указан ни один файл");
        // A count beside a list is not wrong in itself, only one that differs from the list's
        // length, here 4 against 3.
        QTest::newRow("variants: count unlike the list")
            << base + QStringList { "--names", "NAMES", "--count", "4" }
            << QStringLiteral("Число вариантов 4 не совпадает с числом студентов в списке группы: 3");
        QTest::newRow("variants: no such list")
            << base + QStringList { "--names", "нет.txt" } << QStringLiteral("Нет файла со списком группы: нет.txt");
        QTest::newRow("variants: a workbook for the list")
            << base + QStringList { "--names", "WORKBOOK" }
            << QStringLiteral("Это не текстовый список, а книга Excel или LibreOffice Calc (.xlsx, .ods) или документ "
                              "(.docx, .odt). Сохраните список как текст (.txt) или CSV");
        // One unknown word refuses the whole list, even though "cards" before it is valid.
        QTest::newRow("variants: unknown part")
            << base + QStringList { "--count", "3", "--parts", "cards,answers" }
            << QStringLiteral("cards, key и reference через запятую: cards,answers");
        // --parts chooses what goes into the PDF, so it makes no sense when only the answers file
        // is asked for.
        QTest::newRow("variants: parts without a PDF") << QStringList { "variants", "--count", "3", "--seed", "1",
            "--parts", "key", "--answers", "x.csv" } << QStringLiteral("укажите и файл PDF");
        // 41 letters, one over the limit of 40. They are Cyrillic, two bytes each in UTF-8, so the
        // limit is one of characters.
        QTest::newRow("variants: group too long")
            << base + QStringList { "--count", "3", "--group", QString(41, u'Г') } << QStringLiteral("длиннее 40");
        // NoRuntimeFolderNoStrayWords() expects the same refusal without --moodle, so the check
        // must not be tied to that option.
        QTest::newRow("variants: a group Moodle would cut")
            << base + QStringList { "--count", "3", "--group", "ИКС-21 <веч>", "--moodle", "x.xml" }
            << QStringLiteral("В названии группы есть знак < или >");
        // Lacks the coder and the level, which the rows add as needed. The output name keeps a run
        // from playing sound, should the program accept the arguments by mistake.
        const QStringList listen { "listen", "-o", "x.wav" };
        QTest::newRow("listen: no coder")
            << listen + QStringList { "--level", "-30" } << QStringLiteral("Не указан кодер: --coder alaw, uniform8");
        QTest::newRow("listen: unknown coder") << listen + QStringList { "--coder", "mulaw", "--level", "-30" }
                                               << QStringLiteral("alaw, uniform8 или uniform12: mulaw");
        QTest::newRow("listen: no level")
            << listen + QStringList { "--coder", "alaw" } << QStringLiteral("Не указан уровень: --level ДБ");
        // 4 and -61 lie one step outside the accepted range. The rows use both "--level -30" and
        // "--level=-61", so a negative number must be readable as a separate argument as well.
        QTest::newRow("listen: level 4") << listen + QStringList { "--coder", "alaw", "--level", "4" }
                                         << QStringLiteral("целым числом от -60 до 3 дБ: 4");
        QTest::newRow("listen: level -61")
            << listen + QStringList { "--coder", "alaw", "--level=-61" } << QStringLiteral("от -60 до 3 дБ: -61");
        QTest::newRow("listen: level not whole") << listen + QStringList { "--coder", "alaw", "--level", "-10.5" }
                                                 << QStringLiteral("от -60 до 3 дБ: -10.5");
        QTest::newRow("listen: unknown option") << listen + QStringList { "--coder", "alaw", "--level", "0", "--gain" }
                                                << QStringLiteral("Неизвестный параметр команды listen: --gain");
        QTest::newRow("listen: extra argument") << listen + QStringList { "--coder", "alaw", "--level", "0", "речь" }
                                                << QStringLiteral("Лишний аргумент команды listen: речь");
        QTest::newRow("listen: coder given twice")
            << listen + QStringList { "--coder", "alaw", "--level", "0", "--coder", "uniform8" }
            << QStringLiteral("дважды: --coder");
        // An empty name counts as given and wrong. Treating it as absent would make the program
        // play the sound, as ListenWithoutSoundOrFile() shows for a run without -o.
        QTest::newRow("listen: empty output name") << QStringList { "listen", "--coder", "alaw", "--level", "0", "-o",
            "" } << QStringLiteral("Пустое имя файла для -o");
    }
    // Each row runs in a new empty folder, so a file left by one cannot hide or cause a failure in
    // another.
    void Rejected()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, message);
        // The placeholder is replaced wherever it occurs inside an argument, so no row may use the
        // word for anything else. The replacement is case-sensitive, which leaves the option
        // "--names" alone. Paths are filled in here because the data rows carry only fixed text.
        arguments.replaceInStrings(QStringLiteral("NAMES"), NamesFile());
        arguments.replaceInStrings(QStringLiteral("WORKBOOK"), WorkbookFile());
        QTemporaryDir scratch;
        QVERIFY(scratch.isValid());
        const Run run = Workbook(arguments, scratch.path());
        QCOMPARE(run.Status, 2);
        QCOMPARE(run.Out, QString());
        QVERIFY2(run.Err.contains(message), qPrintable(run.Err));
        // Holds because the program's working directory is this folder: the relative output names
        // in the rows would have appeared in it.
        QVERIFY(QDir(scratch.path()).isEmpty());
    }

    // An input that cannot be listened to: a message that says why, status 2, nothing written.
    void ListenRefusesTheInput_data()
    {
        // The kind decides how the input file is made in the test body. The message is the opening
        // of stderr, up to the path that the program adds.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("message");
        QTest::newRow("missing") << "missing" << QStringLiteral("Нет звукового файла: ");
        QTest::newRow("a folder") << "folder" << QStringLiteral("Это не звуковой файл (нужен WAV): ");
        QTest::newRow("a text file") << "text" << QStringLiteral("Это не звуковой файл (нужен WAV): ");
        QTest::newRow("no bytes") << "bytes" << QStringLiteral("Звуковой файл пуст: ");
        QTest::newRow("no samples") << "samples" << QStringLiteral("В звуковом файле нет ни одного отсчета: ");
        QTest::newRow("silence") << "silence" << QStringLiteral("В звуковом файле только тишина: ");
        QTest::newRow("ten minutes and a sample") << "long" << QStringLiteral("Звуковой файл длиннее 10 минут: ");
        QTest::newRow("rate above 384 kHz")
            << "rate" << QStringLiteral("Частота дискретизации звукового файла выше 384 кГц: ");
        QTest::newRow("unreadable") << "unreadable" << QStringLiteral("Нет права читать звуковой файл: ");
    }
    // The input and the output lie in separate folders, so the check that nothing was written is
    // not upset by the input file itself. For the kind "missing" no branch applies and the file is
    // never made.
    void ListenRefusesTheInput()
    {
        QFETCH(QString, kind);
        QFETCH(QString, message);
        QTemporaryDir inputs;
        QTemporaryDir scratch;
        QVERIFY(inputs.isValid() && scratch.isValid());
        const QString input = inputs.filePath(QStringLiteral("вход.wav"));
        const auto silence = [](qint64, int) { return 0.0; };
        // A folder under the name of a sound file: the path exists, so the message must not be the
        // one for an absent file.
        if (kind == QLatin1String("folder")) {
            QVERIFY(QDir(inputs.path()).mkdir(QStringLiteral("вход.wav")));
        } else if (kind == QLatin1String("text") || kind == QLatin1String("bytes")
            || kind == QLatin1String("unreadable")) {
            QFile file(input);
            QVERIFY(file.open(QIODevice::WriteOnly));
            // For "bytes" the file stays at zero length, which has a message of its own, apart
            // from that for text. The text in the "unreadable" file would be refused as well, but
            // with different words, so the test tells which check came first.
            if (kind != QLatin1String("bytes"))
                file.write("Не звук.\n");
        } else if (kind == QLatin1String("samples")) {
            // A valid WAV header with no frames after it, unlike the file of zero bytes above.
            QVERIFY(testing::WriteWav(input, SF_FORMAT_WAV | SF_FORMAT_PCM_16, 22050, 1, 0, silence));
        } else if (kind == QLatin1String("silence")) {
            // Two channels, so silence has to be recognised after all channels are taken into
            // account.
            QVERIFY(testing::WriteWav(input, SF_FORMAT_WAV | SF_FORMAT_PCM_16, 22050, 2, 22050, silence));
        } else if (kind == QLatin1String("long")) {
            // 600 001 frames at 1000 Hz last 600.001 seconds, one sample more than ten minutes;
            // the low rate keeps the file at a little over a megabyte. The samples alternate
            // between 0.5 and -0.5, so the file cannot be refused as silence instead.
            QVERIFY(testing::WriteWav(input, SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1000, 1, 600 * 1000 + 1,
                [](qint64 frame, int) { return frame % 2 ? 0.5 : -0.5; }));
        } else if (kind == QLatin1String("rate")) {
            // One hertz above the limit of 384 000. The constant 0.5 keeps this file, too, from
            // counting as silence.
            QVERIFY(testing::WriteWav(
                input, SF_FORMAT_WAV | SF_FORMAT_FLOAT, 384001, 1, 100, [](qint64, int) { return 0.5; }));
        }
        // Comes after the file is written and closed, as the rights could not be taken away before
        // there is a file.
        if (kind == QLatin1String("unreadable")) {
#ifdef _WIN32
            QSKIP("Windows keeps read rights in access lists, which Qt's permissions do not set");
#else
            // Permission bits do not stop root, so the program would read the file and give the
            // message for a text file.
            if (::geteuid() == 0)
                QSKIP("root reads any file");
#endif
            // Leaves the owner write access only. Deleting the file depends on the rights of its
            // folder, so the temporary folder can still be cleaned up.
            QVERIFY(QFile::setPermissions(input, QFileDevice::WriteOwner));
        }
        const QString output = scratch.filePath(QStringLiteral("выход.wav"));
        const Run run = Workbook({ "listen", "--coder", "alaw", "--level", "-30", "--input", input, "-o", output });
        QCOMPARE(run.Status, 2);
        QCOMPARE(run.Out, QString());
        // The path must be shown with the system's own separators and end the line. Being a check
        // of the start, it also fails if anything is printed ahead of the message.
        QVERIFY2(run.Err.startsWith(message + QDir::toNativeSeparators(input) + u'\n'), qPrintable(run.Err));
        QVERIFY(QDir(scratch.path()).isEmpty());
    }

    // A sine through each coder: the printed figure is the noise table's, and the WAV written is
    // the input and that much noise, at the input's rate and length.
    void ListenWritesTheCodedSine_data()
    {
        // The coder appears twice: as the word for the command line and as the model's enum value,
        // stored as an int. The two must name the same coder in each row, or the printed figure is
        // compared with the wrong curve.
        QTest::addColumn<QString>("coder");
        QTest::addColumn<int>("level");
        QTest::addColumn<int>("coderValue");
        QTest::newRow("alaw at -30 dB") << QStringLiteral("alaw") << -30 << int(Coder::ALaw);
        // The highest level accepted. The sine's peak is then about 1.41 times the overload point,
        // so the noise includes what clipping cuts off.
        QTest::newRow("alaw at +3 dB, overloaded") << QStringLiteral("alaw") << 3 << int(Coder::ALaw);
        QTest::newRow("uniform8 at -10 dB") << QStringLiteral("uniform8") << -10 << int(Coder::Uniform8);
        QTest::newRow("uniform12 at 0 dB") << QStringLiteral("uniform12") << 0 << int(Coder::Uniform12);
    }
    // Checks the figure twice: against the noise table for the same coder and level, and against
    // the noise measured in the written file.
    void ListenWritesTheCodedSine()
    {
        QFETCH(QString, coder);
        QFETCH(int, level);
        QFETCH(int, coderValue);
        QTemporaryDir scratch;
        QVERIFY(scratch.isValid());
        const QString output = scratch.filePath(QStringLiteral("выход.wav"));
        const Run run = Workbook(
            { "listen", "--coder", coder, "--level", QString::number(level), "--input", SineFile(), "-o", output });
        QCOMPARE(run.Status, 0);
        QCOMPARE(run.Err, QString());
        const double printed = PrintedSnr(run.Out);
        // Levels are decibels relative to OverloadPoint: -30 gives 0.0316 of it, 0 gives it
        // exactly, and 3 gives 1.41 times as much.
        const double table = SineSnrDb(Coder(coderValue), OverloadPoint * std::pow(10.0, level / 20.0));
        QVERIFY2(std::abs(printed - table) < 0.5, qPrintable(QStringLiteral("%1 against %2").arg(run.Out).arg(table)));

        const ReadBack input = ReadWav(SineFile());
        const ReadBack written = ReadWav(output);
        // The output is 16-bit mono PCM. The equal number of frames and samples is also what
        // allows the loop below to index both vectors with one counter.
        QCOMPARE(written.Info.format, SF_FORMAT_WAV | SF_FORMAT_PCM_16);
        QCOMPARE(written.Info.channels, 1);
        QCOMPARE(written.Info.samplerate, 22050);
        QCOMPARE(written.Info.frames, input.Info.frames);
        QCOMPARE(written.Samples.size(), input.Samples.size());
        double signal = 0.0;
        double noise = 0.0;
        for (std::size_t i = 0; i < input.Samples.size(); ++i) {
            // The difference is pure noise only while the output has the input's loudness and is
            // aligned with it sample for sample. A change of gain or a delay of one sample would
            // be counted as noise and pull the measured figure far below the printed one.
            const double difference = double(written.Samples[i]) - input.Samples[i];
            signal += double(input.Samples[i]) * input.Samples[i];
            noise += difference * difference;
        }
        // The figure is printed to a tenth of a decibel; the WAV's own rounding adds next to nothing.
        const double measured = 10.0 * std::log10(signal / noise);
        QVERIFY2(std::abs(measured - printed) < 0.2, qPrintable(QString::number(measured)));
    }

    // Without an input, the speech sample installed with the program, found from the program's own
    // folder whatever the working directory.
    void ListenToTheSpeechSample()
    {
        QTemporaryDir scratch;
        QVERIFY(scratch.isValid());
        // No --input is given, and the working directory is an empty scratch folder, so the sample
        // cannot be found by a path relative to it. The relative output name, on the other hand,
        // must be resolved against that folder.
        const Run run
            = Workbook({ "listen", "--coder", "uniform8", "--level", "-30", "-o", "речь.wav" }, scratch.path());
        QCOMPARE(run.Status, 0);
        const Sound speech = ReadSound(QStringLiteral(WORKBOOK_SPEECH_SAMPLE));
        QVERIFY(speech.Problem.isEmpty());
        // The expected figure is computed by the same library code, so this shows that the program
        // used this very sample with the right rate, coder and level. It does not check the figure
        // itself.
        QCOMPARE(run.Out, FormatSnr(CodeThrough(speech.Samples, speech.Rate, Coder::Uniform8, -30).SnrDb) + u'\n');
        const ReadBack written = ReadWav(scratch.filePath(QStringLiteral("речь.wav")));
        QCOMPARE(written.Info.samplerate, speech.Rate);
        QCOMPARE(written.Samples.size(), speech.Samples.size());
    }

    // The figure is printed, then the sound fails: no file stands in for it.
    void ListenWithoutSoundOrFile()
    {
        // Both halves expect status 1 with a valid figure on stdout: the noise is worked out and
        // printed before the output is attempted, and a failure there does not take it back.
        QTemporaryDir scratch;
        QVERIFY(scratch.isValid());
        // The folder "нет" does not exist. The program must report that rather than create it,
        // which the emptiness check below confirms.
        const QString missing = scratch.filePath(QStringLiteral("нет/выход.wav"));
        Run run = Workbook({ "listen", "--coder", "alaw", "--level", "0", "--input", SineFile(), "-o", missing });
        QCOMPARE(run.Status, 1);
        QVERIFY(!std::isnan(PrintedSnr(run.Out)));
        QCOMPARE(run.Err,
            QStringLiteral("Не удалось записать файл %1: нет такой папки.\n").arg(QDir::toNativeSeparators(missing)));
        QVERIFY(QDir(scratch.path()).isEmpty());

#ifndef _WIN32 // (a sound server that is not there is told through the environment on Linux only)
        QProcessEnvironment silent = QProcessEnvironment::systemEnvironment();
        // Points the sound client at a socket that does not exist, so playback fails in the same
        // way on a machine with sound and on one without.
        silent.insert(QStringLiteral("PULSE_SERVER"), QStringLiteral("unix:/nonexistent/ikm30-no-audio-server/native"));
        // Without -o the sound is played and not written. The run takes place in the scratch
        // folder, so a file written there instead would be noticed.
        run = Workbook({ "listen", "--coder", "alaw", "--level", "0", "--input", SineFile() }, scratch.path(), silent);
        QCOMPARE(run.Status, 1);
        QVERIFY(!std::isnan(PrintedSnr(run.Out)));
        QCOMPARE(run.Err, NotPlayedText() + u'\n');
        QVERIFY(QDir(scratch.path()).isEmpty());
#endif
    }

    // The same complete help is expected from all three forms: "listen --help" must also describe
    // decode and the options of variants.
    void HelpIsInRussian()
    {
        for (const QStringList& arguments :
            { QStringList { "--help" }, QStringList { "variants", "--help" }, QStringList { "listen", "--help" } }) {
            const Run run = Workbook(arguments);
            QCOMPARE(run.Status, 0);
            for (const char* word :
                { "decode", "encode", "variants", "--count", "--seed", "--group", "--names", "--parts", "--answers",
                    "--moodle", "snr", "listen", "--coder", "--level", "--input", "uniform12" })
                QVERIFY2(run.Out.contains(QLatin1String(word)), word);
            QVERIFY(run.Out.contains(QStringLiteral("Команды:")));
            QVERIFY(run.Out.contains(QStringLiteral("от 1 до 99")));
            QVERIFY(run.Out.contains(QStringLiteral("Пределы от -60 до 3 дБ")));
            // "Usage" and "Options" are headings in the help that QCommandLineParser generates;
            // finding either would mean that English text has slipped through.
            QVERIFY(!run.Out.contains(QLatin1String("Usage")) && !run.Out.contains(QLatin1String("Options")));
        }
    }

    // The table as it always was: the reference page's finer curve does not change it.
    void SnrPrintsTheTableBehindThePicture()
    {
        // Columns are separated by tabs and use decimal points, not the comma of the listen
        // command. The first is the level; of the two ratios after it, the first stays between
        // about 34 and 39 dB down to -40, while the second drops roughly with the level. The
        // figures are literals, so a change in the calculation shows up here even if program and
        // library still agree.
        const Run run = Workbook({ QStringLiteral("snr") });
        QCOMPARE(run.Status, 0);
        QCOMPARE(run.Out,
            QStringLiteral("0\t39.0\t49.9\n-5\t36.0\t44.8\n-10\t36.4\t40.0\n-15\t37.8\t35.2\n-20\t38.4\t30.2\n"
                           "-25\t38.9\t24.4\n-30\t36.7\t19.0\n-35\t35.5\t14.5\n-40\t34.2\t9.3\n-45\t29.3\t7.1\n"
                           "-50\t24.4\t0.4\n-55\t19.9\t-7.0\n-60\t12.8\t-13.3\n"));
    }

    // The PDF holds every card's tasks and the key's answers as text, and the CSV the same answers;
    // the same seed makes the same set, another seed another one.
    void VariantsPdfAndCsv_data()
    {
        QTest::addColumn<int>("count");
        QTest::newRow("small") << 3;
        // The largest count allowed, so two-digit numbers and many pages are covered as well.
        QTest::newRow("large") << 99;
    }
    void VariantsPdfAndCsv()
    {
        QFETCH(int, count);
        QTemporaryDir scratch;
        QVERIFY(scratch.isValid());
        // Makes one PDF and one CSV under the given name and returns the PDF's text. A failed run
        // gives an empty string, which is why the first result is checked for content before the
        // others are compared with it.
        const auto make = [&](const QString& name, const QString& seed) {
            const QString pdf = scratch.filePath(name + QStringLiteral(".pdf"));
            const Run run = Workbook({ QStringLiteral("variants"), QStringLiteral("--count"), QString::number(count),
                QStringLiteral("--seed"), seed, QStringLiteral("--group"), QStringLiteral("Группа ИКС-21"),
                QStringLiteral("-o"), pdf, QStringLiteral("--answers"),
                scratch.filePath(name + QStringLiteral(".csv")) });
            return run.Status == 0 ? PdfText(pdf) : QString();
        };
        const QString text = make(QStringLiteral("first"), QStringLiteral("2026"));
        QVERIFY(!text.isEmpty());
        // Compares the extracted text and not the files' bytes, as a PDF also carries details such
        // as its creation time.
        QCOMPARE(make(QStringLiteral("again"), QStringLiteral("2026")), text);
        QVERIFY(make(QStringLiteral("other"), QStringLiteral("2027")) != text);

        const QStringList rows = CsvRows(scratch.filePath(QStringLiteral("first.csv")));
        QCOMPARE(rows.size(), count + 1);
        QCOMPARE(rows[0],
            QStringLiteral("вариант,комбинация,полярность,сегмент,основной эталон,величина,отсчет,комбинация "
                           "отсчета,уровень,ошибка"));

        // The first "Ответы" is where the cards end and the key begins. This works only as long as
        // no card contains the word, which Parts() confirms by printing the cards alone.
        const qsizetype key = text.indexOf(QStringLiteral("Ответы"));
        QVERIFY(key > 0);
        const QString cards = text.left(key);
        const QString answers = text.mid(key);
        // The group typed with its word is printed with it once.
        QCOMPARE(cards.count(QStringLiteral("Группа ИКС-21, набор 2026")), count);
        QVERIFY(!text.contains(QStringLiteral("Группа Группа")));
        QCOMPARE(cards.count(QStringLiteral("ФИО:")), count);
        QCOMPARE(cards.count(QStringLiteral("Дата:")), count);
        for (int i = 1; i <= count; ++i) {
            // A plain split is enough because no field holds a comma; the check for ten fields
            // would catch one that did.
            const QStringList f = rows[i].split(u',');
            QCOMPARE(f.size(), 10);
            QCOMPARE(f[0], QString::number(i));
            const QString& combination = f[1];
            const int sample = f[6].toInt();
            // The CSV agrees with the model, in ASCII.
            const DecodedCombination decoded = DecodeCombination(combination);
            const EncodedSample encoded = EncodeSample(sample);
            QCOMPARE(f[2], decoded.Polarity == Polarity::PositivePolarity ? QStringLiteral("+") : QStringLiteral("-"));
            QCOMPARE(f[3], decoded.Row.SegmentNumberText);
            QCOMPARE(f[4].toInt(), decoded.Row.MainReference);
            QCOMPARE(f[5].toInt(), decoded.SampleValue);
            QCOMPARE(f[7], encoded.Combination);
            // encoded.Level is a magnitude, so the sign is taken from the sample: for -690 the
            // field is "-672". The error in the next field has no sign.
            QCOMPARE(f[8], QString::number(sample < 0 ? -encoded.Level : encoded.Level));
            QCOMPARE(f[9].toInt(), encoded.Error);

            // The card and the key in the PDF, with the printed minus.
            QVERIFY2(cards.contains(QStringLiteral("Вариант %1\n").arg(i)), qPrintable(QString::number(i)));
            QVERIFY(cards.contains(QStringLiteral("кодовую комбинацию %1.").arg(combination)));
            QVERIFY(cards.contains(QStringLiteral("Закодируйте отсчет %1 ").arg(Printed(sample))));
            const QString formula = FormatValueFormula(decoded).trimmed();
            // The formula is built with the dot operator U+22C5, while the text taken from the PDF
            // is searched for the middle dot U+00B7, so one is swapped for the other before the
            // search.
            QVERIFY2(answers.contains(QString(formula).replace(QChar(0x22C5), QChar(0x00B7))), qPrintable(formula));
        }
        // Everything after the first "Ответы" is in this string, so the headings of the reference
        // page, which follows the key, are looked for here too.
        QVERIFY(answers.contains(QStringLiteral("Характеристика компрессии: 13 сегментов")));
        QVERIFY(answers.contains(QStringLiteral("Отношение сигнал/шум квантования")));
    }

    // The answers as a workbook, chosen by the extension in any letter case; no CSV beside it.
    void AnswersAsAWorkbook()
    {
        // Uses --answers without -o, which must be enough for a run: no PDF is asked for and none
        // may appear.
        QTemporaryDir scratch;
        QVERIFY(scratch.isValid());
        const QString path = scratch.filePath(QStringLiteral("Ответы.XLSX"));
        const Run run = Workbook({ "variants", "--count", "3", "--seed", "5", "--answers", path });
        QCOMPARE(run.Status, 0);
        QCOMPARE(run.Err, QString());
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The four bytes that open a zip archive, which is what an .xlsx file is. CSV text under
        // this name would fail here.
        QVERIFY(file.readAll().startsWith("PK\x03\x04"));
        // The complete list of files shows that the name keeps its letter case and that no
        // temporary file is left beside it.
        QCOMPARE(QDir(scratch.path()).entryList(QDir::Files), QStringList { QStringLiteral("Ответы.XLSX") });

        const QString missing = scratch.filePath(QStringLiteral("нет/ответы.xlsx"));
        const Run failed = Workbook({ "variants", "--count", "3", "--seed", "5", "--answers", missing });
        QCOMPARE(failed.Status, 1);
        QCOMPARE(failed.Err,
            QStringLiteral("Не удалось записать файл %1: нет такой папки.\n").arg(QDir::toNativeSeparators(missing)));
    }

    // Russian print: the minus sign and the dashes, never an ASCII hyphen in their place (a hyphen
    // stays in words like "ИКМ-30" and "8-разрядный").
    void PagesUseRussianTypography()
    {
        QTemporaryDir scratch;
        QVERIFY(scratch.isValid());
        const QString pdf = scratch.filePath(QStringLiteral("варианты.pdf"));
        QCOMPARE(Workbook({ "variants", "--count", "25", "--seed", "2026", "--group", "ИКС-21", "-o", pdf }).Status, 0);
        const QString text = PdfText(pdf);
        // Four wrong uses of the hyphen: as a minus before a number, between two numbers as in a
        // range, between spaces as a dash, and as a dash at the end of a line. The first pattern
        // skips a hyphen after a letter or digit, so "ИКМ-30" and the group "ИКС-21" pass; none of
        // them matches "8-разрядный". The multiline option lets "$" match at each line's end and
        // not just at the end of the text.
        for (const char* misuse : { R"((?<![\p{L}\d])-\d)", R"(\d-\d)", R"(\s-\s)", R"(\s-$)" }) {
            const QRegularExpression pattern(QString::fromUtf8(misuse), QRegularExpression::MultilineOption);
            const QRegularExpressionMatch match = pattern.match(text);
            // On a failure the message shows 60 characters around the match. The start is held at
            // 0 or above for a match near the beginning of the text.
            QVERIFY2(!match.hasMatch(),
                qPrintable(
                    misuse + QStringLiteral(": ") + text.mid(std::max<qsizetype>(0, match.capturedStart() - 30), 60)));
        }
        // The same count and seed as on the command line, so this set holds the very samples that
        // were printed.
        const VariantSet set = MakeVariantSet(25, 2026);
        int negative = 0;
        for (const Variant& variant : set.Variants) {
            if (variant.Sample < 0) {
                QVERIFY(text.contains(Printed(variant.Sample)));
                ++negative;
            }
        }
        // Without a negative sample in the set, the loop above would pass without having checked
        // anything.
        QVERIFY(negative > 0);
        QVERIFY(text.contains(QChar(0x2014)) && text.contains(QChar(0x2013)));
    }

    // The text is set in the regular face, headings and labels in the bold one, and both are
    // embedded. (A font engine that finds only one face of the family draws every line in it: on
    // Windows, Qt's GDI engine under Wine embedded Liberation Sans Bold alone.)
    void PagesEmbedTheRegularAndTheBoldFace()
    {
        QTemporaryDir scratch;
        QVERIFY(scratch.isValid());
        const QString pdf = scratch.filePath(QStringLiteral("варианты.pdf"));
        QCOMPARE(Workbook({ "variants", "--count", "2", "--seed", "5", "-o", pdf }).Status, 0);
        const QString fonts = QString::fromUtf8(
            testing::HostProgramOutput(QStringLiteral(PDFFONTS_PROGRAM), { testing::HostPath(pdf) }));
        bool regular = false;
        bool bold = false;
        for (const QString& line : fonts.split(u'\n')) {
            // Drops the heading lines of the pdffonts listing as well as fonts of other families.
            if (!line.startsWith(QLatin1String("LiberationSans")))
                continue;
            // The name is the first column, up to the first space. The expression after it picks
            // one of the two flags and sets it: "Bold" in the name or the weight 700 at its end
            // marks the bold face, and any other name counts as regular.
            const QString name = line.section(u' ', 0, 0);
            (name.contains(QLatin1String("Bold")) || name.endsWith(QLatin1String("-700")) ? bold : regular) = true;
        }
        QVERIFY2(regular && bold, qPrintable(fonts));
    }

    // A class list in Windows-1251: the count is its length, every card and the key name their
    // student, the CSV gains a column after the variant's number.
    void ClassList()
    {
        // Gives no --count, so the number of variants has to come from the list.
        QTemporaryDir scratch;
        QVERIFY(scratch.isValid());
        const QString pdf = scratch.filePath(QStringLiteral("варианты.pdf"));
        const QString csv = scratch.filePath(QStringLiteral("ответы.csv"));
        const Run run
            = Workbook({ QStringLiteral("variants"), QStringLiteral("--names"), NamesFile(), QStringLiteral("--seed"),
                QStringLiteral("5"), QStringLiteral("-o"), pdf, QStringLiteral("--answers"), csv });
        QCOMPARE(run.Status, 0);
        const QStringList rows = CsvRows(csv);
        QCOMPARE(rows.size(), 4);
        QVERIFY(rows[0].startsWith(QStringLiteral("вариант,студент,комбинация,")));
        // Must use the list's length and the seed from the command line; with either of them
        // changed, the combinations would no longer match those in the CSV.
        const VariantSet set = MakeVariantSet(3, 5);
        const QString text = PdfText(pdf);
        const qsizetype key = text.indexOf(QStringLiteral("Ответы"));
        for (int i = 0; i < 3; ++i) {
            // Students receive variants in the order of the list: the first line gets variant 1,
            // and its combination follows the name.
            QVERIFY(rows[i + 1].startsWith(
                QStringLiteral("%1,%2,%3,").arg(i + 1).arg(ThreeStudents[i], set.Variants[i].Combination)));
            QVERIFY(text.left(key).contains(QStringLiteral("Студент: ") + ThreeStudents[i]));
            QVERIFY(text.mid(key).contains(ThreeStudents[i]));
        }
        // The empty field for a name gives way to the printed one. Without a list,
        // VariantsPdfAndCsv() expects that field on each card.
        QVERIFY(!text.contains(QStringLiteral("ФИО:")));
    }

    // A CSV saved from a spreadsheet serves as the list; a name that repeats is told on stderr and
    // the set is written all the same, each of its students named with their line.
    void ClassListFromASpreadsheet()
    {
        QTemporaryDir scratch;
        QVERIFY(scratch.isValid());
        const QString list = scratch.filePath(QStringLiteral("группа.csv"));
        QFile file(list);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QStringLiteral("\xEF\xBB\xBF№;ФИО;Группа\r\n1;Иванов Иван;ИКС-21\r\n2;Петрова Анна;ИКС-21\r\n"
                                  "3;Иванов Иван;ИКС-21\r\n")
                       .toUtf8());
        file.close();
        const QString csv = scratch.filePath(QStringLiteral("ответы.csv"));
        const Run run = Workbook({ "variants", "--names", list, "--seed", "5", "--answers", csv });
        QCOMPARE(run.Status, 0);
        QCOMPARE(run.Err,
            QStringLiteral("В списке группы повторяется Иванов Иван (строки 2 и 4): у каждой строки свой вариант\n"));
        const QStringList rows = CsvRows(csv);
        QCOMPARE(rows.size(), 4);
        const QStringList students { QStringLiteral("Иванов Иван (строка 2)"), QStringLiteral("Петрова Анна"),
            QStringLiteral("Иванов Иван (строка 4)") };
        // Only the name reaches the answers, without the number and the group from the
        // neighbouring columns. The line is added just to the names that repeat, so Петрова Анна
        // stays as she is.
        for (int i = 0; i < 3; ++i) {
            QVERIFY2(
                rows[i + 1].startsWith(QStringLiteral("%1,%2,").arg(i + 1).arg(students[i])), qPrintable(rows[i + 1]));
        }
    }

    // Each part alone, and two together; every part starts on a page of its own.
    void Parts_data()
    {
        QTest::addColumn<QString>("parts");
        QTest::addColumn<int>("pages");
        QTest::addColumn<bool>("cards");
        QTest::addColumn<bool>("key");
        QTest::addColumn<bool>("reference");
        // Two cards share a page, so five variants need three. The key and the reference take one
        // page each, which gives 3 + 1 + 1 = 5 for the complete set.
        QTest::newRow("cards") << QStringLiteral("cards") << 3 << true << false << false;
        QTest::newRow("key") << QStringLiteral("key") << 1 << false << true << false;
        QTest::newRow("reference") << QStringLiteral("reference") << 1 << false << false << true;
        QTest::newRow("key and reference") << QStringLiteral("key,reference") << 2 << false << true << true;
        QTest::newRow("all, as by default") << QStringLiteral("reference,cards,key") << 5 << true << true << true;
    }
    void Parts()
    {
        QFETCH(QString, parts);
        QFETCH(int, pages);
        QFETCH(bool, cards);
        QFETCH(bool, key);
        QFETCH(bool, reference);
        QTemporaryDir scratch;
        QVERIFY(scratch.isValid());
        const QString pdf = scratch.filePath(QStringLiteral("части.pdf"));
        QCOMPARE(Workbook({ "variants", "--count", "5", "--seed", "9", "--parts", parts, "-o", pdf }).Status, 0);
        const QString text = PdfText(pdf);
        QCOMPARE(PdfPages(text), pages);
        // Each phrase stands for one part and is compared in both directions, so a part that was
        // not asked for must be absent as well.
        QCOMPARE(text.contains(QStringLiteral("Декодируйте кодовую комбинацию")), cards);
        QCOMPARE(text.contains(QStringLiteral("Ответы")), key);
        QCOMPARE(text.contains(QStringLiteral("Характеристика компрессии")), reference);
    }

    // Without a runtime folder (root in a plain shell, a cron job) the commands still say only
    // their own words; Qt, asked for that folder, would warn on stderr and make one in /tmp.
    void NoRuntimeFolderNoStrayWords()
    {
        QTemporaryDir scratch;
        QVERIFY(scratch.isValid());
        QProcessEnvironment bare = QProcessEnvironment::systemEnvironment();
        bare.remove(QStringLiteral("XDG_RUNTIME_DIR"));
        const QString pdf = scratch.filePath(QStringLiteral("варианты.pdf"));
        Run run = Workbook({ "variants", "--count", "2", "--seed", "1", "-o", pdf, "--moodle",
                               scratch.filePath(QStringLiteral("moodle.xml")) },
            scratch.path(), bare);
        // Checked before the status, since the first failed comparison ends the test and the stray
        // words tell more than a number would.
        QCOMPARE(run.Err, QString());
        QCOMPARE(run.Status, 0);
        // Two cards on one page, then a page each for the key and the reference.
        QCOMPARE(PdfPages(PdfText(pdf)), 3);
        run = Workbook(
            { "variants", "--count", "2", "--seed", "1", "-o", pdf, "--group", "<веч>" }, scratch.path(), bare);
        QCOMPARE(run.Status, 2);
        QVERIFY2(run.Err.startsWith(QStringLiteral("В названии группы есть знак < или >")), qPrintable(run.Err));
        // Splitting at the space turns each string into the argument list, so these commands must
        // not need an argument with a space in it.
        for (const QString& command : { QStringLiteral("decode 10110011"), QStringLiteral("snr") }) {
            run = Workbook(command.split(u' '), scratch.path(), bare);
            QCOMPARE(run.Status, 0);
            QCOMPARE(run.Err, QString());
        }
    }

    // The Moodle file alone: no PDF needed.
    void MoodleFile()
    {
        QTemporaryDir scratch;
        QVERIFY(scratch.isValid());
        const QString xml = scratch.filePath(QStringLiteral("moodle.xml"));
        QCOMPARE(
            Workbook({ "variants", "--count", "4", "--seed", "11", "--group", "ИКС-21", "--moodle", xml }).Status, 0);
        QFile file(xml);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(file.readAll());
        QVERIFY(text.startsWith(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>")));
        // One question for each variant, so four in all; the next check finds the last of them by
        // its number and seed.
        QCOMPARE(text.count(QStringLiteral("<question type=\"cloze\">")), 4);
        QVERIFY(text.contains(QStringLiteral("ИКМ-30, вариант 4 (набор 11)")));
        QCOMPARE(QDir(scratch.path()).entryList(QDir::Files), QStringList { QStringLiteral("moodle.xml") });
    }

    // A file that cannot be written: a message in Russian, status 1, and nothing under the asked
    // name or beside it.
    void WriteFailureLeavesNothing()
    {
        QTemporaryDir scratch;
        QVERIFY(scratch.isValid());
        const QString missing = scratch.filePath(QStringLiteral("нет/варианты.pdf"));
        Run run = Workbook({ QStringLiteral("variants"), QStringLiteral("--count"), QStringLiteral("3"),
            QStringLiteral("--seed"), QStringLiteral("1"), QStringLiteral("-o"), missing });
        QCOMPARE(run.Status, 1);
        QVERIFY2(run.Err.contains(QStringLiteral("Не удалось записать файл %1: нет такой папки.\n")
                                      .arg(QDir::toNativeSeparators(missing))),
            qPrintable(run.Err));
        QVERIFY(QDir(scratch.path()).isEmpty());

        // The PDF's folder is fine but the CSV's is not.
        const QString pdf = scratch.filePath(QStringLiteral("варианты.pdf"));
        // The files are not written as one unit: a PDF finished before the CSV fails is kept,
        // though the status is 1. The listing that follows includes folders, so the program must
        // not have created "нет" either, nor left a partial file.
        run = Workbook({ QStringLiteral("variants"), QStringLiteral("--count"), QStringLiteral("3"),
            QStringLiteral("--seed"), QStringLiteral("1"), QStringLiteral("-o"), pdf, QStringLiteral("--answers"),
            scratch.filePath(QStringLiteral("нет/ответы.csv")) });
        QCOMPARE(run.Status, 1);
        QVERIFY(run.Err.contains(QStringLiteral("ответы.csv: нет такой папки.")));
        QCOMPARE(QDir(scratch.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
            QStringList { QStringLiteral("варианты.pdf") });
    }
};

// Creates a QCoreApplication and no graphical one, as the test opens no window; the pages are
// painted in the child process. The moc file is included below because the Q_OBJECT class is
// declared in this source and not in a header.
QTEST_GUILESS_MAIN(TestWorkbookCommandLine)
#include "tst_workbook_command_line.moc"

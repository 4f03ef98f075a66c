// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors

#include "support/host_programs.h"
#include "workbook/card_layout.h"
#include "workbook/key_layout.h"
#include "workbook/page_measures.h"
#include "workbook/pdf_output.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>

using namespace workbook::content;
using namespace workbook;

namespace {

// One word of a PDF page as pdftotext -bbox reports it, in points.
struct Word
{
    QString Text;
    double Left, Top, Right, Bottom;
};

// The words of every page of a PDF file.
QList<QList<Word>> PdfWords(const QString& path)
{
    const QString html = QString::fromUtf8(testing::HostProgramOutput(
        QStringLiteral(PDFTOTEXT_PROGRAM), { QStringLiteral("-bbox"), testing::HostPath(path), QStringLiteral("-") }));
    QList<QList<Word>> pages;
    const QRegularExpression word(QStringLiteral(
        R"re(<page |<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
    for (QRegularExpressionMatchIterator matches = word.globalMatch(html); matches.hasNext();) {
        const QRegularExpressionMatch match = matches.next();
        if (match.captured(0).startsWith(QLatin1String("<page"))) {
            pages.append(QList<Word>());
            continue;
        }
        pages.last().append({ match.captured(5), match.captured(1).toDouble(), match.captured(2).toDouble(),
            match.captured(3).toDouble(), match.captured(4).toDouble() });
    }
    return pages;
}

constexpr double PointsPerMm = 72.0 / 25.4;

// A page's words joined into lines: words whose baselines lie within a point of each other, from
// left to right.
QStringList LineTexts(QList<Word> words)
{
    std::sort(words.begin(), words.end(), [](const Word& a, const Word& b) {
        return std::abs(a.Bottom - b.Bottom) > 1 ? a.Bottom < b.Bottom : a.Left < b.Left;
    });
    QStringList lines;
    double baseline = -100;
    for (const Word& word : words) {
        if (std::abs(word.Bottom - baseline) > 1) {
            lines.append(word.Text);
            baseline = word.Bottom;
        } else {
            lines.last() += u' ' + word.Text;
        }
    }
    return lines;
}

// The longest answer a student writes on each line, by the line's label: the line must take it
// in handwriting.
const QHash<QString, QString> LongestAnswers {
    { QStringLiteral("ФИО:"), QStringLiteral("Константинопольский К. К.") },
    { QStringLiteral("Дата:"), QStringLiteral("12.09.2026") },
    { QStringLiteral("Полярность:"), QStringLiteral("отрицательная") },
    { QStringLiteral("Сегмент и его код:"), QStringLiteral("7, код 111") },
    { QStringLiteral("Основной эталон:"), QStringLiteral("1024") },
    { QStringLiteral("Дополнительные эталоны:"), QStringLiteral("512, 256, 128, 64") },
    { QStringLiteral("Величина отсчета ="), card::LongestFormula },
    { QStringLiteral("Комбинация:"), QStringLiteral("01111111") },
    { QStringLiteral("Уровень квантования:"), QStringLiteral("-1984") },
    { QStringLiteral("Ошибка квантования:"), QStringLiteral("63") },
};

} // namespace

// The printed pages' measures: what a student writes on, and what a teacher reads in the key.
class TestWorkbookPages : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Every card, whatever its variant, name and group: lines far enough apart and long enough for
    // their answers, the frame tall enough for the tallest bars, nothing past the card's edges.
    void CardLayout_data()
    {
        QTest::addColumn<QString>("student");
        QTest::addColumn<QString>("group");
        QTest::addColumn<QString>("combination");
        QTest::addColumn<int>("sample");
        QTest::newRow("no list, no group") << QString() << QString() << QStringLiteral("00100011") << 690;
        QTest::newRow("the longest group, the largest value, the longest sample")
            << QString() << QString(MaxGroupLength, u'Ш') << QStringLiteral("11111111") << -2047;
        QTest::newRow("the longest name")
            << QString(MaxNameLength, u'Ж') << QStringLiteral("ИКС-21") << QStringLiteral("00000001") << -1;
    }
    void CardLayout()
    {
        QFETCH(QString, student);
        QFETCH(QString, group);
        QFETCH(QString, combination);
        QFETCH(int, sample);
        const VariantSet set { group, MaxSeed, { { MaxVariantCount, student, combination, sample } } };
        const QRectF area(0, Mm(277) / card::PerPage, Mm(190), Mm(277) / card::PerPage);
        const workbook::CardLayout layout = LayOutCard(area, set, set.Variants.first());
        const QRectF inner = area.adjusted(card::Padding, card::Padding, -card::Padding, -card::Padding);

        QList<double> rows;
        for (const AnswerLine& line : layout.Lines) {
            const QString& label = line.Label.Text;
            QVERIFY2(LongestAnswers.contains(label), qPrintable(label));
            QVERIFY2(line.LineRight - line.LineLeft >= LongestAnswers[label].size() * card::HandwrittenCharacter,
                qPrintable(label));
            QVERIFY2(line.LineRight <= inner.right() + 0.01, qPrintable(label));
            // The lines beside the frame end before it.
            const double baseline = line.Label.Baseline.y();
            if (baseline > layout.DrawingBox.top() && baseline < layout.DrawingBox.bottom() + Mm(2))
                QVERIFY2(line.LineRight < layout.DrawingBox.left(), qPrintable(label));
            if (!rows.contains(line.Label.Baseline.y()))
                rows.append(line.Label.Baseline.y());
        }
        QCOMPARE(layout.Lines[layout.ValueLine].Label.Text, QStringLiteral("Величина отсчета ="));
        std::sort(rows.begin(), rows.end());
        for (int i = 1; i < rows.size(); ++i)
            QVERIFY2(rows[i] - rows[i - 1] >= card::LeastAnswerLinePitch, qPrintable(QString::number(i)));
        QCOMPARE(layout.Lines.first().Label.Text, student.isEmpty() ? QStringLiteral("ФИО:") : QStringLiteral("Дата:"));

        for (const TextRun& run : layout.Runs) {
            QVERIFY2(
                run.Baseline.x() >= inner.left() - 0.01 && RunEnd(run) <= inner.right() + 0.01, qPrintable(run.Text));
            QVERIFY2(run.Font.pixelSize() >= TextPixels(7), qPrintable(run.Text));
        }
        QVERIFY(inner.contains(layout.DrawingBox));
        QVERIFY(layout.DrawingBox.top() < layout.RulerZeroY - Mm(2 * MainReferenceBarMm));
        QVERIFY(layout.Bottom <= inner.bottom());
        for (const TextBlock& block : layout.Blocks)
            QVERIFY2(block.Area.bottom() <= inner.bottom(), qPrintable(block.Text));
    }

    // The key's columns hold every entry of a large set with the longest names, and its second
    // line holds the formula and the bars side by side.
    void KeyColumnsHoldTheirEntries()
    {
        QStringList students;
        for (int i = 0; i < MaxVariantCount; ++i)
            students << QStringLiteral("Константинопольская-Щедрина Анастасия Вячеславовна %1").arg(i);
        for (const QStringList& names : { QStringList(), students }) {
            const VariantSet set = MakeVariantSet(MaxVariantCount, 4242, QStringLiteral("ИКС-21"), names);
            const KeyLayout key = LayOutKey(set, QSizeF(Mm(190), Mm(277)));
            QVERIFY(key.TextPoints >= key::LeastTextPoints);
            QCOMPARE(key.Left[KeyLayout::Error] + key.Width[KeyLayout::Error], Mm(190));
            if (!names.isEmpty())
                QVERIFY(key.Width[KeyLayout::Student] >= key::LeastNameWidth);
            for (const Variant& variant : set.Variants) {
                const VariantAnswers answers = AnswersFor(variant);
                const QStringList cells = KeyCells(variant, answers);
                for (int column = 0; column < KeyLayout::ColumnCount; ++column) {
                    if (column != KeyLayout::Student)
                        QVERIFY2(TextWidth(key.Text, cells[column]) <= key.Width[column] - 2 * key::CellPadding,
                            qPrintable(cells[column]));
                }
                const double task1 = key.Left[KeyLayout::Sample] - key.Left[KeyLayout::Combination];
                QVERIFY(TextWidth(key.Text, KeyFormula(answers.Decoding))
                        + TextWidth(key.Text, KeyBars(answers.Decoding)) + Mm(2)
                    <= task1 - 2 * key::CellPadding);
            }
        }
    }

    // In the PDF itself: the answer lines of every card at least 8 mm apart, the key's text at
    // least 9 points high, the key of 25 variants on two pages at the most.
    void MeasuresInThePdf_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("names");
        QTest::newRow("25, no list") << 25 << false;
        QTest::newRow("25, a list") << 25 << true;
        QTest::newRow("99, a list") << 99 << true;
    }
    void MeasuresInThePdf()
    {
        QFETCH(int, count);
        QFETCH(bool, names);
        QStringList students;
        for (int i = 1; names && i <= count; ++i)
            students << QStringLiteral("Студентова Анастасия Вячеславовна %1").arg(i);
        const VariantSet set = MakeVariantSet(count, 2026, QStringLiteral("ИКС-21"), students);
        QTemporaryDir scratch;
        QVERIFY(scratch.isValid());
        const QString cardsPdf = scratch.filePath(QStringLiteral("cards.pdf"));
        const QString keyPdf = scratch.filePath(QStringLiteral("key.pdf"));
        QCOMPARE(WriteVariantPdf(set, cardsPdf, { true, false, false }), QString());
        QCOMPARE(WriteVariantPdf(set, keyPdf, { false, true, false }), QString());

        const QList<QList<Word>> cards = PdfWords(cardsPdf);
        QCOMPARE(cards.size(), (count + 1) / 2);
        const QStringList labels { QStringLiteral("Полярность:"), QStringLiteral("Сегмент"), QStringLiteral("Основной"),
            QStringLiteral("Дополнительные"), QStringLiteral("Величина") };
        // The labels at the cards' left edge (15 mm, 42.5 points, from the paper's), one of each
        // on every card.
        for (const QList<Word>& page : cards) {
            QList<double> baselines;
            int cardsOnPage = 0;
            for (const Word& word : page) {
                if (word.Left < 50 && labels.contains(word.Text))
                    baselines.append(word.Bottom);
                if (word.Left < 50 && word.Text == QStringLiteral("Вариант"))
                    ++cardsOnPage;
            }
            QCOMPARE(baselines.size(), labels.size() * cardsOnPage);
            std::sort(baselines.begin(), baselines.end());
            for (int i = 1; i < baselines.size(); ++i) {
                QVERIFY2(baselines[i] - baselines[i - 1] >= 8 * PointsPerMm - 0.01,
                    qPrintable(QString::number(baselines[i] - baselines[i - 1])));
            }
        }

        const QList<QList<Word>> key = PdfWords(keyPdf);
        if (count <= 25)
            QVERIFY(key.size() <= 2);
        QStringList found;
        for (const QList<Word>& page : key) {
            // Every page says whose key it is, so that a page that comes loose is still of use.
            const QString pageText = LineTexts(page).join(u'\n');
            QVERIFY2(pageText.contains(QStringLiteral("Ответы")), qPrintable(pageText.left(200)));
            QVERIFY2(pageText.contains(QStringLiteral("Группа ИКС-21")), qPrintable(pageText.left(200)));
            QVERIFY2(pageText.contains(QStringLiteral("число набора 2026")), qPrintable(pageText.left(200)));
            for (const Word& word : page) {
                // Liberation Sans stands 1.117 of its size high from its descent to its ascent.
                QVERIFY2(word.Bottom - word.Top >= 9 * 1.1, qPrintable(word.Text));
                found << word.Text;
            }
        }
        for (const Variant& variant : set.Variants)
            QVERIFY(found.contains(variant.Combination));
    }

    // Paper that stands alone: a student decodes and encodes with the cards and the reference page
    // alone, so they hold the segment table and the combination's layout, name the unit as the
    // course does and speak of nothing that is only on the program's screens.
    void PaperStandsAlone()
    {
        const VariantSet set = MakeVariantSet(4, 7, QStringLiteral("ИКС-21"), {});
        QTemporaryDir scratch;
        QVERIFY(scratch.isValid());
        const QString pdf = scratch.filePath(QStringLiteral("all.pdf"));
        QCOMPARE(WriteVariantPdf(set, pdf, { true, true, true }), QString());
        const QList<QList<Word>> pages = PdfWords(pdf);
        // Two pages of cards, one of the key, the reference page.
        QCOMPARE(pages.size(), 4);

        QString everything;
        for (const QList<Word>& page : pages) {
            everything += LineTexts(page).join(u'\n') + u'\n';
            // Nothing runs off the printable area (10 mm margins on A4, 595 x 842 points).
            for (const Word& word : page) {
                QVERIFY2(word.Left >= 10 * PointsPerMm - 1 && word.Right <= 595 - 10 * PointsPerMm + 1,
                    qPrintable(word.Text));
                QVERIFY2(word.Top >= 10 * PointsPerMm - 1 && word.Bottom <= 842 - 10 * PointsPerMm + 1,
                    qPrintable(word.Text));
            }
        }
        for (const QString& screenWords :
            { QStringLiteral("шага 4"), QStringLiteral("лабораторной работы"), QStringLiteral("единицах") })
            QVERIFY2(!everything.contains(screenWords), qPrintable(screenWords));
        // The text left of the drawing frame, which stands beside the statement of task 1.
        QList<Word> leftColumn;
        std::copy_if(pages[0].cbegin(), pages[0].cend(), std::back_inserter(leftColumn),
            [](const Word& word) { return word.Right < 395; });
        const QString cards = LineTexts(leftColumn).join(u' ');
        QVERIFY(everything.contains(QStringLiteral("Δ (Δ — наименьший шаг квантования)")));
        QVERIFY2(cards.contains(QStringLiteral("все четыре дополнительных эталона")), qPrintable(cards.left(400)));

        // The segment table, a row a segment: segment, its code, main reference, step, the
        // additional references.
        const QStringList reference = LineTexts(pages[3]);
        const QStringList rows { QStringLiteral("0 000 0 1 8 4 2 1"), QStringLiteral("1 001 16 1 8 4 2 1"),
            QStringLiteral("2 010 32 2 16 8 4 2"), QStringLiteral("3 011 64 4 32 16 8 4"),
            QStringLiteral("4 100 128 8 64 32 16 8"), QStringLiteral("5 101 256 16 128 64 32 16"),
            QStringLiteral("6 110 512 32 256 128 64 32"), QStringLiteral("7 111 1024 64 512 256 128 64") };
        int found = 0;
        for (const QString& line : reference) {
            for (const QString& row : rows) {
                if (line.startsWith(row + u' ') || line == row)
                    ++found;
            }
        }
        QCOMPARE(found, rows.size());
        const QString referenceText = reference.join(u' ');
        for (const QString& words : { QStringLiteral("Символ 1 — полярность: 1 — «+»"),
                 QStringLiteral("Символы 2–4 — код сегмента"), QStringLiteral("Символы 5–8 включают") })
            QVERIFY2(referenceText.contains(words), qPrintable(words));
    }
};

QTEST_MAIN(TestWorkbookPages)
#include "tst_workbook_pages.moc"

// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors

#include "decoding/model/combination_model.h"
#include "workbook/content/answer_texts.h"
#include "workbook/content/moodle_export.h"

#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <QXmlStreamReader>
#include <algorithm>

using namespace decoding::model;
using namespace workbook::content;

namespace {

// One embedded answer as Moodle reads it: its text, unescaped, and the share of the gap's mark it
// gives ("=" is 100 %, "%N%" is N %, nothing is 0 %).
struct ClozeAnswer
{
    QString Text;
    int Percent;
    bool Right() const { return Percent == 100; }
};

// One gap: {POINTS:TYPE:ANSWERS}.
struct ClozeGap
{
    QString Type;
    QList<ClozeAnswer> Answers;
};

// Splits text at unescaped separator characters, removing the backslashes of escaped ones.
QStringList SplitUnescaped(const QString& text, QChar separator)
{
    QStringList parts { QString() };
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) == u'\\' && i + 1 < text.size())
            parts.last() += text.at(++i);
        else if (text.at(i) == separator)
            parts.append(QString());
        else
            parts.last() += text.at(i);
    }
    return parts;
}

// The gaps of a question text by the embedded-answers syntax: a gap runs from "{" to the first
// "}" that is not escaped.
QList<ClozeGap> Gaps(const QString& text)
{
    QList<ClozeGap> gaps;
    const QRegularExpression gap(QStringLiteral(R"(\{(\d+):([A-Z_]+):((?:\\.|[^\\}])*)\})"));
    for (QRegularExpressionMatchIterator matches = gap.globalMatch(text); matches.hasNext();) {
        const QRegularExpressionMatch match = matches.next();
        ClozeGap found { match.captured(2), {} };
        // The alternatives are split first, at unescaped "~", still escaped inside.
        QStringList alternatives { QString() };
        const QString answers = match.captured(3);
        for (qsizetype i = 0; i < answers.size(); ++i) {
            if (answers.at(i) == u'\\' && i + 1 < answers.size())
                alternatives.last() += answers.mid(i++, 2);
            else if (answers.at(i) == u'~')
                alternatives.append(QString());
            else
                alternatives.last() += answers.at(i);
        }
        const QRegularExpression fraction(QStringLiteral("^(?:=|%(\\d+)%)"));
        for (QString alternative : alternatives) {
            const QRegularExpressionMatch given = fraction.match(alternative);
            const int percent = !given.hasMatch() ? 0 : given.capturedLength(1) > 0 ? given.captured(1).toInt() : 100;
            alternative.remove(0, given.capturedLength());
            found.Answers.append({ SplitUnescaped(alternative, u'#').first(), percent });
        }
        gaps.append(found);
    }
    return gaps;
}

struct Question
{
    QString Type;
    QString Name;
    QString Category;
    QString Text;
    QString Feedback;
    QStringList Hints;
};

// PHP's trim() set: what Moodle's reader counts as whitespace.
bool IsPhpWhitespace(const QString& piece)
{
    return std::all_of(piece.begin(), piece.end(),
        [](QChar c) { return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\0' || c == u'\v'; });
}

// One run of character data as Moodle's XML reader (lib/xmlize.php) keeps it. The parser hands the
// run over in pieces, split at each entity reference and each line break, and the reader drops
// every piece that is only whitespace: "А&quot; &quot;Б" comes back as "А""Б". A CDATA section
// is split at its line breaks alone. The reader stands on the run, which starts at start in source.
QString AsMoodleReadsIt(const QXmlStreamReader& reader, const QString& source, qint64 start)
{
    QStringList pieces { QString() };
    const auto piece = [&pieces](const QString& text) {
        pieces.append(text);
        pieces.append(QString());
    };
    if (reader.isCDATA()) {
        for (const QChar c : reader.text()) {
            if (c == u'\n')
                piece(QString(c));
            else
                pieces.last() += c;
        }
    } else {
        const QString raw = source.mid(start, source.indexOf(u'<', start) - start);
        for (qsizetype i = 0; i < raw.size(); ++i) {
            if (raw.at(i) == u'&') {
                // The reference alone, resolved by an XML reader of its own.
                const qsizetype end = raw.indexOf(u';', i);
                QXmlStreamReader reference(QStringLiteral("<e>%1</e>").arg(raw.mid(i, end - i + 1)));
                reference.readNextStartElement();
                piece(reference.readElementText());
                i = end;
            } else if (raw.at(i) == u'\n') {
                piece(QStringLiteral("\n"));
            } else {
                pieces.last() += raw.at(i);
            }
        }
    }
    QString kept;
    for (const QString& text : pieces)
        kept += IsPhpWhitespace(text) ? QString() : text;
    return kept;
}

QList<Question> ReadQuestions(const QByteArray& xml, QString* error)
{
    QList<Question> questions;
    const QString source = QString::fromUtf8(xml);
    QXmlStreamReader reader(source);
    QStringList path;
    while (!reader.atEnd()) {
        const qint64 start = reader.characterOffset();
        reader.readNext();
        if (reader.isStartElement()) {
            path.append(reader.name().toString());
            if (reader.name() == QLatin1String("question"))
                questions.append({ reader.attributes().value(QLatin1String("type")).toString(), {}, {}, {}, {}, {} });
            else if (reader.name() == QLatin1String("hint"))
                questions.last().Hints.append(QString());
        } else if (reader.isEndElement()) {
            path.removeLast();
        } else if (reader.isCharacters() && path.size() >= 2 && path.last() == QLatin1String("text")) {
            const QString text = AsMoodleReadsIt(reader, source, start);
            const QString field = path.at(path.size() - 2);
            Question& question = questions.last();
            if (field == QLatin1String("name"))
                question.Name += text;
            else if (field == QLatin1String("category"))
                question.Category += text;
            else if (field == QLatin1String("questiontext"))
                question.Text += text;
            else if (field == QLatin1String("generalfeedback"))
                question.Feedback += text;
            else if (field == QLatin1String("hint"))
                question.Hints.last() += text;
        }
    }
    *error = reader.hasError() ? reader.errorString() : QString();
    return questions;
}

} // namespace

// The Moodle file read back as Moodle reads it: every embedded answer against the model.
class TestMoodleExport : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void EveryAnswerAgreesWithTheModel_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<quint32>("seed");
        QTest::addColumn<QString>("group");
        QTest::addColumn<QString>("category");
        QTest::addColumn<QString>("firstName");
        QTest::newRow("25, a group") << 25 << 2026u << QStringLiteral("ИКС-21")
                                     << QStringLiteral("$course$/top/ИКМ-30, группа ИКС-21, набор 2026")
                                     << QStringLiteral("ИКМ-30, вариант 01 (набор 2026)");
        QTest::newRow("99, no group") << 99 << 7u << QString() << QStringLiteral("$course$/top/ИКМ-30, набор 7")
                                      << QStringLiteral("ИКМ-30, вариант 01 (набор 7)");
        QTest::newRow("3, a group with a slash and XML's characters")
            << 3 << MaxSeed << QStringLiteral("ИКС-21/2 <&>")
            << QStringLiteral("$course$/top/ИКМ-30, группа ИКС-21//2 <&>, набор 2147483647")
            << QStringLiteral("ИКМ-30, вариант 1 (набор 2147483647)");
        // Only a space between two quoted parts: as an entity's neighbour it would be lost.
        QTest::newRow("9, a group with quoted parts")
            << 9 << 5u << QStringLiteral("ИКС \"А\" \"Б\" & 'В'")
            << QStringLiteral("$course$/top/ИКМ-30, группа ИКС \"А\" \"Б\" & 'В', набор 5")
            << QStringLiteral("ИКМ-30, вариант 1 (набор 5)");
    }
    void EveryAnswerAgreesWithTheModel()
    {
        QFETCH(int, count);
        QFETCH(quint32, seed);
        QFETCH(QString, group);
        QFETCH(QString, category);
        QFETCH(QString, firstName);
        const VariantSet set = MakeVariantSet(count, seed, group);
        const QByteArray xml = MoodleXml(set);
        QVERIFY(xml.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
        QCOMPARE(QString::fromUtf8(xml).toUtf8(), xml);

        QString error;
        const QList<Question> questions = ReadQuestions(xml, &error);
        QCOMPARE(error, QString());
        QCOMPARE(questions.size(), count + 1);
        QCOMPARE(questions[0].Type, QStringLiteral("category"));
        QCOMPARE(questions[0].Category, category);
        QCOMPARE(questions[1].Name, firstName);

        QStringList names;
        // The width of each numerical box as Moodle's renderer sizes it before an answer is typed.
        QSet<qsizetype> boxWidths;
        for (int i = 0; i < count; ++i) {
            const Variant& variant = set.Variants[i];
            const Question& question = questions[i + 1];
            QCOMPARE(question.Type, QStringLiteral("cloze"));
            QVERIFY(question.Name.contains(QStringLiteral(" (набор %1)").arg(seed)));
            names.append(question.Name);
            // The tasks as text, the answers in the gaps.
            QVERIFY(question.Text.contains(QStringLiteral("<strong>%1</strong>").arg(variant.Combination)));
            // The sample in the card's unit, named as the card names it.
            QVERIFY(question.Text.contains(
                QStringLiteral("<strong>%1</strong> Δ (Δ — наименьший шаг квантования)").arg(variant.Sample)));

            const DecodedCombination decoded = DecodeCombination(variant.Combination);
            const EncodedSample encoded = EncodeSample(variant.Sample);
            const QList<ClozeGap> gaps = Gaps(question.Text);
            QCOMPARE(gaps.size(), 7);
            QCOMPARE(gaps[0].Type, QStringLiteral("MULTICHOICE"));
            QCOMPARE(gaps[0].Answers.size(), 2);
            for (const ClozeAnswer& answer : gaps[0].Answers)
                QCOMPARE(answer.Right(), answer.Text == PolarityWord(decoded.Polarity));
            const QList<int> numbers { decoded.Row.SegmentNumberText.toInt(), decoded.Row.MainReference,
                decoded.SampleValue, 0, variant.Sample < 0 ? -encoded.Level : encoded.Level, encoded.Error };
            for (int g = 1; g < 7; ++g) {
                const QList<ClozeAnswer>& answers = gaps[g].Answers;
                if (g == 4) {
                    // The code as written, with a space between its halves, or grouped as the
                    // reference page groups it.
                    const QString& code = encoded.Combination;
                    QCOMPARE(gaps[g].Type, QStringLiteral("SHORTANSWER"));
                    QCOMPARE(answers.size(), 3);
                    QCOMPARE(answers[0].Text, code);
                    QCOMPARE(answers[1].Text, code.left(4) + u' ' + code.mid(4));
                    QCOMPARE(answers[2].Text, code.left(1) + u' ' + code.mid(1, 3) + u' ' + code.mid(4));
                    QVERIFY(answers[0].Right() && answers[1].Right() && answers[2].Right());
                    continue;
                }
                QCOMPARE(gaps[g].Type, QStringLiteral("NUMERICAL"));
                // value:tolerance, the right value first with the tolerance 0; whatever else the
                // gap holds gives no marks and is no right answer.
                qsizetype width = 0;
                for (int a = 0; a < answers.size(); ++a) {
                    const QStringList valueAndTolerance = answers[a].Text.split(u':');
                    QCOMPARE(valueAndTolerance.size(), 2);
                    QCOMPARE(valueAndTolerance[1], QStringLiteral("0"));
                    bool number = false;
                    const int value = valueAndTolerance[0].toInt(&number);
                    QVERIFY(number);
                    QCOMPARE(answers[a].Percent, a == 0 ? 100 : 0);
                    QCOMPARE(value == numbers[g - 1], a == 0);
                    width = std::max<qsizetype>(width, valueAndTolerance[0].size());
                }
                // Typing the longest answer there is does not widen the box either.
                QVERIFY(width > QString::number(-LargestSampleMagnitude).size());
                boxWidths.insert(width);
            }
            // The feedback shows the formula and the rule.
            QVERIFY(question.Feedback.contains(FormatValueFormula(decoded).trimmed()));
            QVERIFY(question.Feedback.contains(QStringLiteral("нижняя граница шага")));
            QVERIFY(question.Feedback.contains(QStringLiteral("= %1;").arg(encoded.Error)));
            // A hint for a second try: the rules, the same for every variant, so no variant's answer.
            QVERIFY(!question.Hints.isEmpty());
            QCOMPARE(question.Hints, questions[1].Hints);
            for (const QString& hint : question.Hints) {
                QVERIFY(hint.contains(QStringLiteral("нижняя граница шага")));
                QVERIFY(!hint.contains(variant.Combination) && !hint.contains(encoded.Combination));
            }
        }
        // No box tells how many digits its answer has.
        QCOMPARE(boxWidths.size(), 1);
        // The question bank sorts by name as text: that is the variants' order.
        QStringList sorted = names;
        sorted.sort();
        QCOMPARE(sorted, names);
    }

    // What the syntax reserves is escaped, and the reading above gets the text back.
    void ReservedCharactersAreEscaped_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("escaped");
        QTest::newRow("plain") << QStringLiteral("-672") << QStringLiteral("-672");
        QTest::newRow("every reserved one")
            << QStringLiteral("a}b#c~d/e\"f\\g") << QStringLiteral("a\\}b\\#c\\~d\\/e\\\"f\\\\g");
        QTest::newRow("a backslash at the end") << QStringLiteral("x\\") << QStringLiteral("x\\\\");
    }
    void ReservedCharactersAreEscaped()
    {
        QFETCH(QString, answer);
        QFETCH(QString, escaped);
        QCOMPARE(EscapeClozeAnswer(answer), escaped);
        const QList<ClozeGap> gaps = Gaps(QStringLiteral("{1:SHORTANSWER:=%1~wrong}").arg(EscapeClozeAnswer(answer)));
        QCOMPARE(gaps.size(), 1);
        QCOMPARE(gaps[0].Answers.size(), 2);
        QCOMPARE(gaps[0].Answers[0].Text, answer);
        QVERIFY(gaps[0].Answers[0].Right());
    }
};

QTEST_GUILESS_MAIN(TestMoodleExport)
#include "tst_moodle_export.moc"

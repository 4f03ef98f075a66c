// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors

#include "decoding/combination_model.h"
#include "workbook/answer_texts.h"
#include "workbook/moodle_export.h"

#include <QRegularExpression>
#include <QTest>
#include <QXmlStreamReader>

using namespace decoding;
using namespace workbook;

namespace {

// One embedded answer as Moodle reads it: its text, unescaped, and whether it is marked right.
struct ClozeAnswer
{
    QString Text;
    bool Right;
};

// One gap: {POINTS:TYPE:ANSWERS}.
struct ClozeGap
{
    // The capitals between the two colons, such as NUMERICAL.
    QString Type;
    QList<ClozeAnswer> Answers;
};

// Splits text at unescaped separator characters, removing the backslashes of escaped ones.
QStringList SplitUnescaped(const QString& text, QChar separator)
{
    // Starts with one empty part, so last() is valid from the outset and an empty text gives one
    // empty part, not none.
    QStringList parts { QString() };
    for (qsizetype i = 0; i < text.size(); ++i) {
        // The character after a backslash is taken literally, even when it is the separator:
        // "a\#b#c" split at "#" gives "a#b" and "c". A backslash at the very end has nothing to
        // escape and is kept.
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
    // The body is made of escaped pairs or of characters other than a backslash and "}". In
    // {1:SHORTANSWER:=a\}b} the pair "\}" is consumed whole, so the gap ends at the last brace and
    // the body is "=a\}b".
    const QRegularExpression gap(QStringLiteral(R"(\{(\d+):([A-Z_]+):((?:\\.|[^\\}])*)\})"));
    for (QRegularExpressionMatchIterator matches = gap.globalMatch(text); matches.hasNext();) {
        const QRegularExpressionMatch match = matches.next();
        ClozeGap found { match.captured(2), {} };
        // The alternatives are split first, at unescaped "~", still escaped inside.
        QStringList alternatives { QString() };
        const QString answers = match.captured(3);
        for (qsizetype i = 0; i < answers.size(); ++i) {
            // Keeps the backslash together with its character, unlike SplitUnescaped. Removing it
            // here would make an escaped "#" look like the start of feedback in the next step.
            if (answers.at(i) == u'\\' && i + 1 < answers.size())
                alternatives.last() += answers.mid(i++, 2);
            else if (answers.at(i) == u'~')
                alternatives.append(QString());
            else
                alternatives.last() += answers.at(i);
        }
        for (QString alternative : alternatives) {
            // Either mark means full credit. An answer with any other percentage loses its mark
            // below and counts as not right.
            const bool right = alternative.startsWith(u'=') || alternative.startsWith(QLatin1String("%100%"));
            alternative.remove(QRegularExpression(QStringLiteral("^(=|%\\d+%)")));
            // An unescaped "#" starts the feedback for the answer, so only the part before it is
            // the answer; this split also removes the remaining backslashes.
            found.Answers.append({ SplitUnescaped(alternative, u'#').first(), right });
        }
        gaps.append(found);
    }
    return gaps;
}

// One question element as ReadQuestions collects it. A field whose element does not occur in the
// question stays empty.
struct Question
{
    QString Type;
    QString Name;
    QString Category;
    QString Text;
    QString Feedback;
};

// Walks the XML with a stack of open element names, since each field keeps its content in a child
// called text and only the parent tells which field it is. Sets error to an empty string when the
// XML is well formed; otherwise the returned list may be incomplete.
QList<Question> ReadQuestions(const QByteArray& xml, QString* error)
{
    QList<Question> questions;
    QXmlStreamReader reader(xml);
    QStringList path;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement()) {
            path.append(reader.name().toString());
            if (reader.name() == QLatin1String("question"))
                questions.append({ reader.attributes().value(QLatin1String("type")).toString(), {}, {}, {}, {} });
        } else if (reader.isEndElement()) {
            path.removeLast();
        } else if (reader.isCharacters() && !reader.isWhitespace() && path.size() >= 2
            && path.last() == QLatin1String("text")) {
            // For the path quiz, question, name, text this gives "name".
            const QString field = path.at(path.size() - 2);
            Question& question = questions.last();
            // Appended and not assigned, because the reader may deliver one text in several
            // pieces.
            if (field == QLatin1String("name"))
                question.Name += reader.text();
            else if (field == QLatin1String("category"))
                question.Category += reader.text();
            else if (field == QLatin1String("questiontext"))
                question.Text += reader.text();
            else if (field == QLatin1String("generalfeedback"))
                question.Feedback += reader.text();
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
        QTest::newRow("25, a group") << 25 << 2026u << QStringLiteral("ИКС-21")
                                     << QStringLiteral("$course$/top/ИКМ-30, группа ИКС-21, набор 2026");
        QTest::newRow("99, no group") << 99 << 7u << QString() << QStringLiteral("$course$/top/ИКМ-30, набор 7");
        // The slash in the group's name is doubled, since a single one would begin a subcategory.
        // The other special characters must come back unchanged once the XML is read.
        QTest::newRow("3, a group with a slash and XML's characters")
            << 3 << MaxSeed << QStringLiteral("ИКС-21/2 <&>")
            << QStringLiteral("$course$/top/ИКМ-30, группа ИКС-21//2 <&>, набор 2147483647");
    }
    void EveryAnswerAgreesWithTheModel()
    {
        QFETCH(int, count);
        QFETCH(quint32, seed);
        QFETCH(QString, group);
        QFETCH(QString, category);
        const VariantSet set = MakeVariantSet(count, seed, group);
        const QByteArray xml = MoodleXml(set);
        QVERIFY(xml.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
        // Bytes that are not valid UTF-8 would turn into replacement characters, and the round
        // trip would then differ.
        QCOMPARE(QString::fromUtf8(xml).toUtf8(), xml);

        QString error;
        const QList<Question> questions = ReadQuestions(xml, &error);
        QCOMPARE(error, QString());
        // The category entry comes first and the variants follow, which is why variant i is found
        // at questions[i + 1].
        QCOMPARE(questions.size(), count + 1);
        QCOMPARE(questions[0].Type, QStringLiteral("category"));
        QCOMPARE(questions[0].Category, category);

        for (int i = 0; i < count; ++i) {
            const Variant& variant = set.Variants[i];
            const Question& question = questions[i + 1];
            QCOMPARE(question.Type, QStringLiteral("cloze"));
            QCOMPARE(question.Name, QStringLiteral("ИКМ-30, вариант %1 (набор %2)").arg(i + 1).arg(seed));
            // The tasks as text, the answers in the gaps.
            QVERIFY(question.Text.contains(QStringLiteral("<strong>%1</strong>").arg(variant.Combination)));
            QVERIFY(question.Text.contains(QStringLiteral("<strong>%1</strong>").arg(variant.Sample)));

            const DecodedCombination decoded = DecodeCombination(variant.Combination);
            const EncodedSample encoded = EncodeSample(variant.Sample);
            const QList<ClozeGap> gaps = Gaps(question.Text);
            // In order: polarity, segment, main reference, value, combination of the sample,
            // signed level, error. The first three after the polarity come from decoding, the last
            // three from encoding.
            QCOMPARE(gaps.size(), 7);
            QCOMPARE(gaps[0].Type, QStringLiteral("MULTICHOICE"));
            QCOMPARE(gaps[0].Answers.size(), 2);
            // Both choices are checked, so the wrong word must also be marked as wrong.
            for (const ClozeAnswer& answer : gaps[0].Answers)
                QCOMPARE(answer.Right, answer.Text == PolarityWord(decoded.Polarity));
            // Expected numbers for gaps 1 to 6, at index g - 1. The 0 only holds the place of gap
            // 4, which is text and is compared separately.
            const QList<int> numbers { decoded.Row.SegmentNumberText.toInt(), decoded.Row.MainReference,
                decoded.SampleValue, 0, SignedLevel(variant.Sample), encoded.Error };
            for (int g = 1; g < 7; ++g) {
                QCOMPARE(gaps[g].Answers.size(), 1);
                QVERIFY(gaps[g].Answers[0].Right);
                // A combination is matched as text, since its leading zeros count and a number
                // would lose them.
                if (g == 4) {
                    QCOMPARE(gaps[g].Type, QStringLiteral("SHORTANSWER"));
                    QCOMPARE(gaps[g].Answers[0].Text, encoded.Combination);
                    continue;
                }
                QCOMPARE(gaps[g].Type, QStringLiteral("NUMERICAL"));
                // value:tolerance, the tolerance 0.
                const QStringList valueAndTolerance = gaps[g].Answers[0].Text.split(u':');
                // An answer such as "-672:0" splits into the value "-672" and the tolerance "0".
                QCOMPARE(valueAndTolerance.size(), 2);
                QCOMPARE(valueAndTolerance[0], QString::number(numbers[g - 1]));
                QCOMPARE(valueAndTolerance[1], QStringLiteral("0"));
            }
            // The feedback shows the formula and the rule.
            QVERIFY(question.Feedback.contains(ValueFormula(decoded)));
            QVERIFY(question.Feedback.contains(QStringLiteral("нижняя граница шага")));
            // The equals sign and the semicolon bound the number, so an error of 7 is not found
            // inside 17 or 70.
            QVERIFY(question.Feedback.contains(QStringLiteral("= %1;").arg(encoded.Error)));
        }
    }

    // What the syntax reserves is escaped, and the reading above gets the text back.
    void ReservedCharactersAreEscaped_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("escaped");
        QTest::newRow("plain") << QStringLiteral("-672") << QStringLiteral("-672");
        // Six characters are reserved here, and each gets one backslash in front, the backslash
        // itself included.
        QTest::newRow("every reserved one")
            << QStringLiteral("a}b#c~d/e\"f\\g") << QStringLiteral("a\\}b\\#c\\~d\\/e\\\"f\\\\g");
        // Left single, this backslash would escape the "~" that follows the answer and merge two
        // alternatives into one.
        QTest::newRow("a backslash at the end") << QStringLiteral("x\\") << QStringLiteral("x\\\\");
    }
    void ReservedCharactersAreEscaped()
    {
        QFETCH(QString, answer);
        QFETCH(QString, escaped);
        QCOMPARE(EscapeClozeAnswer(answer), escaped);
        // The second alternative stands directly behind the answer, so a character left unescaped
        // would change the number of alternatives or cut the text short.
        const QList<ClozeGap> gaps = Gaps(QStringLiteral("{1:SHORTANSWER:=%1~wrong}").arg(EscapeClozeAnswer(answer)));
        QCOMPARE(gaps.size(), 1);
        QCOMPARE(gaps[0].Answers.size(), 2);
        QCOMPARE(gaps[0].Answers[0].Text, answer);
        QVERIFY(gaps[0].Answers[0].Right);
    }
};

QTEST_GUILESS_MAIN(TestMoodleExport)
#include "tst_moodle_export.moc"

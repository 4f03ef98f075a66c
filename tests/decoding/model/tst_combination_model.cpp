// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors

#include "decoding/model/combination_model.h"
#include "support/lab_test_main.h"
#include "support/qt_test_compat.h"

#include <QStringList>
#include <cstdlib>
#include <limits>

using namespace decoding::model;

// Checks the model of the 8-bit code in both directions: text is validated, decoded to a sample
// value and formatted, and sample values are encoded back. Hand-written rows fix the exact texts
// and the edges, while loops over all 256 combinations and the whole sample range check the rules
// that tie the functions together. A combination is one polarity character, three of segment code
// and four bits that select additional references. The declaration lets the check result travel as
// a column of a data table.
Q_DECLARE_METATYPE(CombinationCheck)

namespace {

// Compared character by character, so the leading space counts; the message below has none.
const QString WrongLengthMessage = QStringLiteral(" Кодовая комбинация должна содержать 8 символов !");
const QString NotBinaryMessage = QStringLiteral("Кодовая комбинация должна содержать только 0 и 1 !");
const QString Prompt = QStringLiteral(" Введите комбинацию снова");
// The multiplication dot of the value formula, used to split its terms when they are read back.
const QChar Dot(0x22C5);

// The combination of the given polarity character, segment code and k = 8*b5 + 4*b6 + 2*b7 + b8.
QString Combination(QChar polarity, const QString& segmentCode, int k)
{
    // Polarity '1', segment "011" and k = 3 give "1" + "011" + "0011" = "10110011". k must stay
    // within 0 to 15, or the result grows past eight characters.
    return polarity + segmentCode + QString::number(k, 2).rightJustified(4, u'0');
}

} // namespace

class TestCombinationModel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Edge cases of the check and the decoding. The decoding columns apply to accepted rows only.
    void EdgeCases_data()
    {
        // The rows below stream their values in exactly this order, so a column added here needs a
        // value at the same place in both lambdas.
        QTest::addColumn<QString>("text");
        QTest::addColumn<CombinationCheck>("check");
        QTest::addColumn<QString>("trimmed");
        QTest::addColumn<QString>("detail");
        QTest::addColumn<QString>("prompt");
        QTest::addColumn<bool>("positive");
        QTest::addColumn<QString>("segment");
        QTest::addColumn<QString>("main");
        QTest::addColumn<QString>("upper");
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("sentence");
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("formula");

        // Every row must fill all the columns, so a rejected one gets placeholders for the
        // decoding; EdgeCases returns before it reads them.
        const auto rejected = [](const char* name, const QString& text, CombinationCheck check, const QString& trimmed,
                                  const QString& detail) {
            QTest::newRow(name) << text << check << trimmed << detail << Prompt << false << QString() << QString()
                                << QString() << 0 << QString() << QString() << QString();
        };
        // Only the ends are trimmed: the inner space stays and makes nine characters.
        rejected("inner space", QStringLiteral("1011 0011"), CombinationCheck::WrongLength, QStringLiteral("1011 0011"),
            WrongLengthMessage);
        rejected("empty", QString(), CombinationCheck::WrongLength, QString(), WrongLengthMessage);
        rejected("spaces only", QStringLiteral("    "), CombinationCheck::WrongLength, QString(), WrongLengthMessage);
        // Both wrong in length and not binary; the length decides which message is shown.
        rejected("abc: length first", QStringLiteral("abc"), CombinationCheck::WrongLength, QStringLiteral("abc"),
            WrongLengthMessage);
        // Nine characters as typed but seven after trimming, so the length is taken from the
        // trimmed text.
        rejected("seven digits", QStringLiteral(" 1011001 "), CombinationCheck::WrongLength, QStringLiteral("1011001"),
            WrongLengthMessage);
        // QString::trimmed would strip this space and leave a valid combination. The check must
        // keep it, which makes nine characters.
        rejected("no-break space is kept", QStringLiteral("\u00A010110011"), CombinationCheck::WrongLength,
            QStringLiteral("\u00A010110011"), WrongLengthMessage);
        rejected("1011001x", QStringLiteral("1011001x"), CombinationCheck::NotBinary, QStringLiteral("1011001x"),
            NotBinaryMessage);
        rejected("12345678", QStringLiteral("12345678"), CombinationCheck::NotBinary, QStringLiteral("12345678"),
            NotBinaryMessage);
        // Characters are counted, not UTF-16 units: one outside the Basic Multilingual Plane is one.
        rejected("seven digits and a mathematical one", QStringLiteral("1011001\U0001D7D9"),
            CombinationCheck::NotBinary, QStringLiteral("1011001\U0001D7D9"), NotBinaryMessage);
        // Nine characters but ten UTF-16 units. The row above has eight characters in nine units,
        // so it passes the length check and fails on content: Unicode calls the last one a digit,
        // yet only '0' and '1' count.
        rejected("eight digits and a mathematical one", QStringLiteral("10110011\U0001D7D9"),
            CombinationCheck::WrongLength, QStringLiteral("10110011\U0001D7D9"), WrongLengthMessage);

        // The expected sentence is built from the main reference text, so a row cannot contradict
        // itself there.
        const auto accepted = [](const char* name, const QString& text, const QString& combination, bool positive,
                                  const QString& segment, const QString& main, const QString& upper, int value,
                                  const QString& list, const QString& formula) {
            QTest::newRow(name) << text << CombinationCheck::Accepted << combination << QString() << QString()
                                << positive << segment << main << upper << value
                                << main + QStringLiteral(" - основной эталонный сигнал.") << list << formula;
        };
        // Segment 011 has the main reference 64 and the additions 32, 16, 8 and 4; the bits 0011
        // take the last two: 64 + 8 + 4 = 76. The main reference keeps its padding in the formula,
        // the other numbers have none.
        accepted("spaces around 10110011", QStringLiteral(" 10110011 "), QStringLiteral("10110011"), true,
            QStringLiteral("3"), QStringLiteral("  64"), QStringLiteral(" 128"), 76, QStringLiteral("32,  16,  8,  4."),
            QStringLiteral("  64 + 32⋅0 + 16⋅0 + 8⋅1 + 4⋅1 = 76"));
        // Control characters up to U+001F are trimmed like spaces. The rest is negative, and its
        // value is given without the sign: 256 + 128 + 32 = 416.
        accepted("control characters around", QStringLiteral("\t\r\n01011010\x01\x1f"), QStringLiteral("01011010"),
            false, QStringLiteral("5"), QStringLiteral(" 256"), QStringLiteral(" 512"), 416,
            QStringLiteral("128,  64,  32,  16."), QStringLiteral(" 256 + 128⋅1 + 64⋅0 + 32⋅1 + 16⋅0 = 416"));
        // Zero with negative polarity: the polarity is kept apart from the value, so it is not
        // lost at 0.
        accepted("00000000", QStringLiteral("00000000"), QStringLiteral("00000000"), false, QStringLiteral("0"),
            QStringLiteral("   0"), QStringLiteral("  16"), 0, QStringLiteral("8,  4,  2,  1."),
            QStringLiteral("   0 + 8⋅0 + 4⋅0 + 2⋅0 + 1⋅0 = 0"));
        // The largest value, 1024 + 960 = 1984, and the one case where a value reaches the upper
        // bound of its segment.
        accepted("11111111", QStringLiteral("11111111"), QStringLiteral("11111111"), true, QStringLiteral("7"),
            QStringLiteral("1024"), QStringLiteral("1984"), 1984, QStringLiteral("512,  256,  128,  64."),
            QStringLiteral("1024 + 512⋅1 + 256⋅1 + 128⋅1 + 64⋅1 = 1984"));
        // Segment 1 has the same additions as segment 0 and differs in its main reference alone:
        // 16 + 15 = 31 here, 0 + 15 = 15 in the next row.
        accepted("00011111", QStringLiteral("00011111"), QStringLiteral("00011111"), false, QStringLiteral("1"),
            QStringLiteral("  16"), QStringLiteral("  32"), 31, QStringLiteral("8,  4,  2,  1."),
            QStringLiteral("  16 + 8⋅1 + 4⋅1 + 2⋅1 + 1⋅1 = 31"));
        accepted("10001111", QStringLiteral("10001111"), QStringLiteral("10001111"), true, QStringLiteral("0"),
            QStringLiteral("   0"), QStringLiteral("  16"), 15, QStringLiteral("8,  4,  2,  1."),
            QStringLiteral("   0 + 8⋅1 + 4⋅1 + 2⋅1 + 1⋅1 = 15"));
    }
    void EdgeCases()
    {
        QFETCH(QString, text);
        QFETCH(CombinationCheck, check);
        QFETCH(QString, trimmed);
        QFETCH(QString, detail);
        QFETCH(QString, prompt);

        const CombinationValidation validation = ValidateCombination(text);
        QCOMPARE(validation.check, check);
        QCOMPARE(validation.combination, trimmed);
        QCOMPARE(CheckDetailMessage(validation.check), detail);
        QCOMPARE(CheckPrompt(validation.check), prompt);
        if (check != CombinationCheck::Accepted)
            return;

        QFETCH(bool, positive);
        QFETCH(QString, segment);
        QFETCH(QString, main);
        QFETCH(QString, upper);
        QFETCH(int, value);
        QFETCH(QString, sentence);
        QFETCH(QString, list);
        QFETCH(QString, formula);
        // The trimmed text is decoded, not the typed one, because DecodeCombination throws on
        // outer spaces.
        const DecodedCombination decoded = DecodeCombination(validation.combination);
        QCOMPARE(decoded.Polarity, positive ? Polarity::PositivePolarity : Polarity::NegativePolarity);
        QCOMPARE(decoded.Row.SegmentNumberText, segment);
        QCOMPARE(decoded.Row.MainReferenceText, main);
        QCOMPARE(decoded.Row.UpperBoundText, upper);
        QCOMPARE(decoded.SampleValue, value);
        QCOMPARE(FormatMainReferenceSentence(decoded), sentence);
        QCOMPARE(FormatAdditionalReferences(decoded), list);
        QCOMPARE(FormatValueFormula(decoded), formula);
    }

    void MessagesOfEachOutcome()
    {
        // An accepted text has neither a detail nor a prompt; both rejections share one prompt and
        // differ in the detail.
        QCOMPARE(CheckDetailMessage(CombinationCheck::Accepted), QString());
        QCOMPARE(CheckPrompt(CombinationCheck::Accepted), QString());
        QCOMPARE(CheckDetailMessage(CombinationCheck::WrongLength), WrongLengthMessage);
        QCOMPARE(CheckDetailMessage(CombinationCheck::NotBinary), NotBinaryMessage);
        QCOMPARE(CheckPrompt(CombinationCheck::WrongLength), Prompt);
        QCOMPARE(CheckPrompt(CombinationCheck::NotBinary), Prompt);
    }

    // The segment table's rows follow their pattern: from segment 1 on the main reference
    // doubles, each upper bound is the next main reference (1984, the largest value, for the
    // last), the additional references halve from half the main reference (segment 0 shares
    // those of segment 1), and every text is its number, right-aligned in 4 characters.
    void SegmentTableFollowsItsPattern()
    {
        const auto& table = SegmentTable();
        for (int i = 0; i < 8; ++i) {
            const SegmentRow& row = table[std::size_t(i)];
            const QByteArray where = QByteArray::number(i);
            QVERIFY2(row.SegmentCode == QString::number(i, 2).rightJustified(3, u'0'), where);
            QVERIFY2(row.SegmentNumberText == QString::number(i), where);
            // Segment 4 gives 16 << 3 = 128. Segment 0 stands apart because its reference is 0 and
            // a shift by -1 is undefined.
            QVERIFY2(row.MainReference == (i == 0 ? 0 : 16 << (i - 1)), where);
            // The test on i also keeps the look at the next row inside the table when i is 7.
            const int upper = i < 7 ? table[std::size_t(i + 1)].MainReference : 1024 + 512 + 256 + 128 + 64;
            QVERIFY2(row.UpperBound == upper, where);
            // Segment 3 gives 64 / 2 = 32 and so 32, 16, 8, 4. Segment 0 has no reference to halve
            // and takes the 8 that segment 1 gets from 16 / 2.
            const int first = i == 0 ? 8 : row.MainReference / 2;
            QVERIFY2(
                (row.AdditionalReferences == std::array<int, 4> { first, first / 2, first / 4, first / 8 }), where);
            for (const auto& [text, number] : { std::pair { row.MainReferenceText, row.MainReference },
                     std::pair { row.UpperBoundText, row.UpperBound } }) {
                // Four characters, the right number once trimmed and no space at the end: together
                // they leave padding on the left only, as in "  64".
                QVERIFY2(text.size() == 4 && text.trimmed() == QString::number(number) && !text.endsWith(u' '), where);
            }
        }
    }

    void DecodingRejectsATextThatIsNotAnAcceptedCombination()
    {
        // The decoder neither trims nor repairs its input. Callers have to validate first and pass
        // on the combination that the validation returns.
        LAB_VERIFY_THROWS(std::invalid_argument, DecodeCombination(QStringLiteral("1011001x")));
        LAB_VERIFY_THROWS(std::invalid_argument, DecodeCombination(QStringLiteral(" 10110011")));
        LAB_VERIFY_THROWS(std::invalid_argument, DecodeCombination(QString()));
    }

    // The bars in parts of the main reference's bar: the additions are k sixteenths in every
    // segment, on a main reference bar of 1, or of 0 in segment "000".
    void BarFractionsDependOnlyOnK_data()
    {
        QTest::addColumn<int>("k");
        for (int k = 0; k < 16; ++k)
            QTest::addRow("k=%d", k) << k;
    }
    void BarFractionsDependOnlyOnK()
    {
        QFETCH(int, k);
        // Segment "000" is the special case, with a main reference of 0; the others sample the
        // rest of the table.
        for (const QString segment : { "000", "001", "011", "110", "111" }) {
            for (const QChar polarity : { u'0', u'1' }) {
                const QString combination = Combination(polarity, segment, k);
                const BarFractions bars = ValueBars(DecodeCombination(combination));
                // For k = 3 in segment "011" the additions are 8 + 4 = 12 of 64, which is 3/16; in
                // segment "000" they are 2 + 1 = 3, taken of 16. Sixteenths are exact in binary,
                // so comparing with == is sound.
                QVERIFY2(bars.Additions == k / 16.0, qPrintable(combination));
                QVERIFY2(bars.MainReference == (segment == QLatin1String("000") ? 0.0 : 1.0), qPrintable(combination));
            }
        }
    }

    // What holds for every one of the 256 combinations.
    void EveryCombinationDecodesConsistently()
    {
        for (int n = 0; n < 256; ++n) {
            // Counting n through eight binary digits visits each combination once; 179, for
            // example, is "10110011".
            const QString combination = QString::number(n, 2).rightJustified(8, u'0');
            // The bytes need a name of their own: the pointer below points into them and is used
            // until the end of the loop body.
            const QByteArray whereText = combination.toLatin1();
            const char* where = whereText.constData();
            const CombinationValidation validation = ValidateCombination(combination);
            QVERIFY2(validation.check == CombinationCheck::Accepted, where);
            QVERIFY2(validation.combination == combination, where);

            const DecodedCombination decoded = DecodeCombination(combination);
            const SegmentRow& row = decoded.Row;
            QVERIFY2(
                decoded.Polarity == (combination[0] == u'1' ? Polarity::PositivePolarity : Polarity::NegativePolarity),
                where);
            QVERIFY2(decoded.SegmentCode == combination.mid(1, 3), where);
            QVERIFY2(row.SegmentCode == combination.mid(1, 3), where);

            // The value is added up again from the table row and the bits, apart from the
            // decoder's own sum.
            int value = row.MainReference;
            for (int i = 0; i < 4; ++i) {
                // Bits[0] is the fifth character and goes with the largest addition, Bits[3] is
                // the last and goes with the smallest.
                QVERIFY2(decoded.Bits[i] == combination[4 + i].digitValue(), where);
                value += decoded.Bits[i] * row.AdditionalReferences[i];
            }
            QVERIFY2(decoded.SampleValue == value, where);
            QVERIFY2(row.MainReference <= decoded.SampleValue && decoded.SampleValue <= row.UpperBound, where);
            // Below the last segment the upper bound already belongs to the next one: segment 3
            // ends at 64 + 60 = 124, short of 128.
            if (row.SegmentCode != QStringLiteral("111"))
                QVERIFY2(decoded.SampleValue < row.UpperBound, where);

            // The formula, parsed back: "MAIN + w1⋅b5 + w2⋅b6 + w3⋅b7 + w4⋅b8 = VALUE".
            const QStringList sides = FormatValueFormula(decoded).split(QStringLiteral(" = "));
            // The sizes are checked before any element is read, so a malformed formula fails with
            // its combination named instead of reading past the list.
            QVERIFY2(sides.size() == 2, where);
            QVERIFY2(sides[1] == QString::number(decoded.SampleValue), where);
            const QStringList terms = sides[0].split(QStringLiteral(" + "));
            QVERIFY2(terms.size() == 5, where);
            // The first term keeps the padding of the table text; splitting at " + " does not
            // touch the leading spaces.
            QVERIFY2(terms[0] == row.MainReferenceText, where);
            for (int i = 0; i < 4; ++i) {
                const QStringList factors = terms[1 + i].split(Dot);
                QVERIFY2(factors.size() == 2, where);
                QVERIFY2(factors[0] == QString::number(row.AdditionalReferences[i]), where);
                QVERIFY2(factors[1] == QString::number(decoded.Bits[i]), where);
            }

            QVERIFY2(FormatMainReferenceSentence(decoded).startsWith(row.MainReferenceText + u' '), where);
            // The list ends with the smallest addition and a full stop, so a wrong order or a lost
            // ending shows up here.
            QVERIFY2(FormatAdditionalReferences(decoded).endsWith(QString::number(row.AdditionalReferences[3]) + u'.'),
                where);
        }
    }

    // The encoder at the ends of the range and of the segments.
    void EncodeSampleExamples_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("combination");
        QTest::addColumn<int>("level");
        QTest::addColumn<int>("error");
        // The level and the error are magnitudes, and the sign lives in the first character: 100 =
        // 64 + 32 + 4 gives "0", "011" and "1001".
        QTest::newRow("-100 lies on a level") << -100 << QStringLiteral("00111001") << 100 << 0;
        // The encoder rounds down to a level. The next one in this segment is 80, and 77 - 76 = 1
        // is left as the error.
        QTest::newRow("77 lies above 76") << 77 << QStringLiteral("10110011") << 76 << 1;
        QTest::newRow("zero counts as positive") << 0 << QStringLiteral("10000000") << 0 << 0;
        QTest::newRow("-1") << -1 << QStringLiteral("00000001") << 1 << 0;
        QTest::newRow("15: the last of segment 0") << 15 << QStringLiteral("10001111") << 15 << 0;
        QTest::newRow("16: the first of segment 1") << 16 << QStringLiteral("10010000") << 16 << 0;
        // The top level of segment 6 is 512 + 480 = 992 and its step is 32, so 31 is the largest
        // error possible there.
        QTest::newRow("-1023: the last step of segment 6") << -1023 << QStringLiteral("01101111") << 992 << 31;
        QTest::newRow("1024: the first of segment 7") << 1024 << QStringLiteral("11110000") << 1024 << 0;
        // The top level is 1984 and its step 64, so the range ends one below 2048 and the error
        // reaches 63.
        QTest::newRow("2047: the top level and its step") << 2047 << QStringLiteral("11111111") << 1984 << 63;
        QTest::newRow("-2047") << -2047 << QStringLiteral("01111111") << 1984 << 63;
    }
    void EncodeSampleExamples()
    {
        QFETCH(int, value);
        QFETCH(QString, combination);
        QFETCH(int, level);
        QFETCH(int, error);
        const EncodedSample sample = EncodeSample(value);
        QCOMPARE(sample.Combination, combination);
        QCOMPARE(sample.Level, level);
        QCOMPARE(sample.Error, error);
    }

    void EncodeSampleRejectsValuesOutsideTheRange()
    {
        // 2048 and -2048 are the first values outside. The smallest int has no positive
        // counterpart, so its magnitude cannot be taken before the range is checked.
        for (const int value : { 2048, -2048, 4096, std::numeric_limits<int>::max(), std::numeric_limits<int>::min() })
            LAB_VERIFY_THROWS(std::out_of_range, EncodeSample(value));
    }

    // Encoding the decoded value of a combination, with its sign, gives the combination back; the
    // negative zero "00000000" comes back as the positive zero.
    void EncodingUndoesDecodingForEveryCombination()
    {
        for (int n = 0; n < 256; ++n) {
            const QString combination = QString::number(n, 2).rightJustified(8, u'0');
            const DecodedCombination decoded = DecodeCombination(combination);
            // The decoded value carries no sign, so it is restored from the polarity before
            // encoding.
            const int value
                = decoded.Polarity == Polarity::NegativePolarity ? -decoded.SampleValue : decoded.SampleValue;
            const EncodedSample sample = EncodeSample(value);
            // Both "00000000" and "10000000" give the value 0, and both are expected back as the
            // second.
            const QString expected = value == 0 ? QStringLiteral("10000000") : combination;
            QVERIFY2(sample.Combination == expected, qPrintable(combination + u' ' + sample.Combination));
            // A decoded value is itself a level, so nothing is left over as an error.
            QVERIFY2(sample.Level == decoded.SampleValue && sample.Error == 0, qPrintable(combination));
        }
    }

    // Every value of the range falls into the step of its level: level <= |value| < level + w4.
    void EveryValueLiesInTheStepOfItsLevel()
    {
        // Both ends are included, so the last, partly filled steps of both polarities are covered
        // as well.
        for (int value = -LargestSampleMagnitude; value <= LargestSampleMagnitude; ++value) {
            const QByteArray where = QByteArray::number(value);
            const EncodedSample sample = EncodeSample(value);
            const DecodedCombination decoded = DecodeCombination(sample.Combination);
            const int magnitude = std::abs(value);
            // The smallest addition is the distance between neighbouring levels of a segment. For
            // 77 it is 4, and 76 <= 77 < 80 holds.
            const int step = decoded.Row.AdditionalReferences[3];
            QVERIFY2(decoded.SampleValue == sample.Level, where);
            // Zero falls on the positive side, in line with its encoding "10000000".
            QVERIFY2(decoded.Polarity == (value < 0 ? Polarity::NegativePolarity : Polarity::PositivePolarity), where);
            QVERIFY2(sample.Level <= magnitude && magnitude < sample.Level + step, where);
            QVERIFY2(sample.Error == magnitude - sample.Level, where);
        }
    }
};

// The class has Q_OBJECT and is defined in a source file, so the generated moc code is included
// after it.
LAB_TEST_MAIN(TestCombinationModel)
#include "tst_combination_model.moc"

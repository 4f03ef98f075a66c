// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors

#include "workbook/content/variant_answers.h"

#include <QTest>

using namespace decoding::model;
using namespace workbook::content;

// QTest passes table cells through the metatype system, so the record has to be declared at global
// scope, before the first addColumn or QFETCH that uses it.
Q_DECLARE_METATYPE(VariantAnswers)

// The answers every output of a variant shows, worked out once: the key, the CSV, the workbook,
// Moodle and the commands print what this record holds.
class TestVariantAnswers : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // QTest finds this table by the _data suffix and runs AnswersOfAVariant once for each row. A
    // row's two inputs are separate tasks: the combination gives the Decoding half, the sample the
    // Encoding half.
    void AnswersOfAVariant_data()
    {
        QTest::addColumn<QString>("combination");
        QTest::addColumn<int>("sample");
        QTest::addColumn<VariantAnswers>("expected");
        constexpr Polarity negative = Polarity::NegativePolarity;
        constexpr Polarity positive = Polarity::PositivePolarity;
        // Segment 0 has no main reference: one bar, the value against 16.
        QTest::newRow("segment 0, a negative sample")
            << QStringLiteral("00000101") << -690
            << VariantAnswers { { negative, 0, QStringLiteral("000"), 0, { 8, 4, 2, 1 }, { 0, 1, 0, 1 }, 5,
                                    QStringLiteral("0 + 8⋅0 + 4⋅1 + 2⋅0 + 1⋅1 = 5"), { 0.0, 6.25 } },
                   { QStringLiteral("01100101"), -672, 18, 6, 32 } };
        // A sample of segment 0 is a level of its own.
        QTest::newRow("segment 3, a sample of segment 0")
            << QStringLiteral("10110011") << 5
            << VariantAnswers { { positive, 3, QStringLiteral("011"), 64, { 32, 16, 8, 4 }, { 0, 0, 1, 1 }, 76,
                                    QStringLiteral("64 + 32⋅0 + 16⋅0 + 8⋅1 + 4⋅1 = 76"), { 20.0, 3.75 } },
                   { QStringLiteral("10000101"), 5, 0, 0, 1 } };
        // Decoding: 16 + 8 + 2 + 1 = 27. Encoding: 100 = 64 + 9⋅4, so segment 3 with step bits
        // 1001 leaves no error.
        QTest::newRow("segment 1, a negative sample on a level")
            << QStringLiteral("00011011") << -100
            << VariantAnswers { { negative, 1, QStringLiteral("001"), 16, { 8, 4, 2, 1 }, { 1, 0, 1, 1 }, 27,
                                    QStringLiteral("16 + 8⋅1 + 4⋅0 + 2⋅1 + 1⋅1 = 27"), { 20.0, 13.75 } },
                   { QStringLiteral("00111001"), -100, 0, 3, 4 } };
        // The level is the lower edge of the step: 1024 + 15⋅64 = 1984, which leaves 2047 - 1984 =
        // 63, one short of a whole step.
        QTest::newRow("the top of the scale")
            << QStringLiteral("11111111") << 2047
            << VariantAnswers { { positive, 7, QStringLiteral("111"), 1024, { 512, 256, 128, 64 }, { 1, 1, 1, 1 }, 1984,
                                    QStringLiteral("1024 + 512⋅1 + 256⋅1 + 128⋅1 + 64⋅1 = 1984"), { 20.0, 18.75 } },
                   { QStringLiteral("11111111"), 1984, 63, 7, 64 } };
    }
    void AnswersOfAVariant()
    {
        QFETCH(QString, combination);
        QFETCH(int, sample);
        QFETCH(VariantAnswers, expected);
        const auto [decoding, encoding] = AnswersFor(Variant { 1, QString(), combination, sample });
        // Comparing field by field lets a failure name the field; the first mismatch ends the row.
        QCOMPARE(decoding.Polarity, expected.Decoding.Polarity);
        QCOMPARE(decoding.Segment, expected.Decoding.Segment);
        QCOMPARE(decoding.SegmentCode, expected.Decoding.SegmentCode);
        QCOMPARE(decoding.MainReference, expected.Decoding.MainReference);
        // Largest weight first, in the order of the combination's last four bits, which SwitchedOn
        // repeats.
        QCOMPARE(decoding.AdditionalReferences, expected.Decoding.AdditionalReferences);
        QCOMPARE(decoding.SwitchedOn, expected.Decoding.SwitchedOn);
        QCOMPARE(decoding.Value, expected.Decoding.Value);
        QCOMPARE(decoding.ValueFormula, expected.Decoding.ValueFormula);
        // The bars share one scale: 20 mm stands for the main reference, so 11 above 16 gives
        // 20⋅11/16 = 13.75. In segment 0 the main bar must be exactly zero, as a fuzzy comparison
        // with 0.0 allows no tolerance.
        QCOMPARE(decoding.Bars.MainMm, expected.Decoding.Bars.MainMm);
        QCOMPARE(decoding.Bars.AdditionMm, expected.Decoding.Bars.AdditionMm);
        QCOMPARE(encoding.Combination, expected.Encoding.Combination);
        QCOMPARE(encoding.Level, expected.Encoding.Level);
        // The error is a magnitude: -690 coded as -672 gives 18, not -18.
        QCOMPARE(encoding.Error, expected.Encoding.Error);
        QCOMPARE(encoding.StepSegment, expected.Encoding.StepSegment);
        QCOMPARE(encoding.StepWidth, expected.Encoding.StepWidth);
    }
};

QTEST_GUILESS_MAIN(TestVariantAnswers)
#include "tst_variant_answers.moc"

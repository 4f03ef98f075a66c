// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors

#include "decoding/combination_model.h"
#include "workbook/variant_set.h"

#include <QSet>
#include <QTest>
#include <algorithm>
#include <array>

using namespace decoding;

using namespace workbook;

namespace {

// True when the counts differ by at most one.
template <std::size_t N> bool Even(const std::array<int, N>& counts)
{
    const auto [low, high] = std::minmax_element(counts.begin(), counts.end());
    return *high - *low <= 1;
}

// Encodes the sample and decodes the result, so the segment comes from the model and is not worked
// out again here. The code is read as binary: "101" gives 5.
int SegmentOf(int sample)
{
    return DecodeCombination(EncodeSample(sample).Combination).SegmentCode.toInt(nullptr, 2);
}

} // namespace

// Checks the promises of MakeVariantSet: balanced and distinct tasks, the same set for the same
// seed, and a limited count.
class TestVariantSet : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void SetHoldsWhatTheCardsNeed_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<quint32>("seed");
        // The counts lie at and around multiples of the eight segments, where an uneven spread
        // would show, and include both ends of the allowed range.
        for (const int count : { 1, 2, 7, 8, 9, 16, 25, 99 })
            for (const quint32 seed : { 0u, 1u, 20260901u, MaxSeed })
                QTest::addRow("%d variants, seed %u", count, seed) << count << seed;
    }
    void SetHoldsWhatTheCardsNeed()
    {
        QFETCH(int, count);
        QFETCH(quint32, seed);
        const VariantSet set = MakeVariantSet(count, seed, QStringLiteral("ИКС-21"));
        QCOMPARE(set.Variants.size(), count);
        QCOMPARE(set.Group, QStringLiteral("ИКС-21"));

        QSet<QString> combinations;
        QSet<int> samples;
        std::array<int, 8> decodeSegments {}, encodeSegments {};
        std::array<int, 2> decodeSigns {}, encodeSigns {};
        int onLevel = 0;
        for (int i = 0; i < count; ++i) {
            const Variant& variant = set.Variants[i];
            QCOMPARE(variant.Number, i + 1);
            QCOMPARE(ValidateCombination(variant.Combination).check, CombinationCheck::Accepted);
            combinations.insert(variant.Combination);
            samples.insert(variant.Sample);
            // Zero has to be excluded: it has no sign of its own, and the count below would take
            // it for a negative sample.
            QVERIFY(variant.Sample != 0 && std::abs(variant.Sample) <= LargestSampleMagnitude);
            // Characters 1 to 3 are the segment and character 0 the sign, with 1 for plus:
            // "11001100" is positive and in segment 4.
            ++decodeSegments[variant.Combination.mid(1, 3).toInt(nullptr, 2)];
            ++decodeSigns[variant.Combination[0] == u'1' ? 1 : 0];
            ++encodeSegments[SegmentOf(variant.Sample)];
            ++encodeSigns[variant.Sample > 0 ? 1 : 0];
            if (EncodeSample(variant.Sample).Error == 0)
                ++onLevel;
        }
        // The sets drop duplicates, so a full size proves that no task occurs twice.
        QCOMPARE(combinations.size(), count);
        QCOMPARE(samples.size(), count);
        // With 9 variants, for example, one segment occurs twice and the other seven once.
        QVERIFY(Even(decodeSegments));
        QVERIFY(Even(decodeSigns));
        QVERIFY(Even(encodeSegments));
        QVERIFY(Even(encodeSigns));
        // Only in segments 0 and 1, whose step is 1, does every sample lie on a level.
        const int smallStep = encodeSegments[0] + encodeSegments[1];
        // Equality also means that every sample in the other segments misses its level, so those
        // tasks have an error to find.
        QCOMPARE(onLevel, smallStep);
        // In a smaller set the two fine segments may make up half of the tasks or more; a single
        // variant may lie in one of them.
        if (count >= 8)
            QVERIFY(onLevel < count / 2);
    }

    void SameSeedSameSetOtherSeedOtherSet()
    {
        // Flattens a set into two strings per variant, combination and sample, so 10 variants take
        // up the first 20 entries.
        const auto key = [](const VariantSet& set) {
            QStringList parts;
            for (const Variant& variant : set.Variants)
                parts << variant.Combination << QString::number(variant.Sample);
            return parts;
        };
        QCOMPARE(key(MakeVariantSet(25, 12345)), key(MakeVariantSet(25, 12345)));
        // Neighbouring seeds must already give different sets.
        QVERIFY(key(MakeVariantSet(25, 12345)) != key(MakeVariantSet(25, 12346)));
        // A smaller set from the same seed is the start of the larger one: a late student gets the next card.
        QCOMPARE(key(MakeVariantSet(10, 777)), key(MakeVariantSet(25, 777)).mid(0, 20));
        // The generator is our own arithmetic, so a seed makes this set on every machine and library.
        QCOMPARE(key(MakeVariantSet(3, 42)), QStringList({ "01110000", "45", "11101101", "-1798", "01000001", "844" }));
    }

    void CountOutsideTheRangeIsRejected()
    {
        // The nearest counts outside the range on either side; 1 and 99 are accepted above.
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, MakeVariantSet(0, 1));
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, MakeVariantSet(100, 1));
    }
};

QTEST_GUILESS_MAIN(TestVariantSet)
#include "tst_variant_set.moc"

// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors

#include "decoding/model/combination_model.h"
#include "support/qt_test_compat.h"
#include "workbook/content/variant_set.h"

#include <QSet>
#include <QTest>
#include <algorithm>
#include <array>
#include <numeric>

using namespace decoding::model;

using namespace workbook::content;

namespace {

// True when the counts differ by at most one.
template <std::size_t N> bool Even(const std::array<int, N>& counts)
{
    const auto [low, high] = std::minmax_element(counts.begin(), counts.end());
    return *high - *low <= 1;
}

int SegmentOf(int sample)
{
    return DecodeCombination(EncodeSample(sample).Combination).SegmentCode.toInt(nullptr, 2);
}

QStringList Tasks(const VariantSet& set)
{
    QStringList parts;
    for (const Variant& variant : set.Variants)
        parts << variant.Combination << QString::number(variant.Sample);
    return parts;
}

// Checks the rules of a set's samples on every start of it, since every start is a smaller set
// from the same seed; returns an empty string or what is broken.
QString SampleRulesBroken(const VariantSet& set)
{
    int small = 0;
    for (int i = 0; i < set.Variants.size(); ++i) {
        const int sample = set.Variants[i].Sample;
        if (sample == 0)
            return QStringLiteral("variant %1: sample 0").arg(i + 1);
        if (SegmentOf(sample) <= 1)
            ++small;
        else if (EncodeSample(sample).Error == 0)
            return QStringLiteral("variant %1: %2 lies on a level").arg(i + 1).arg(sample);
        // At most one in eight of the first i + 1 in segments 0 and 1.
        if (small * 8 > i + 1)
            return QStringLiteral("%1 of the first %2 samples in segments 0 and 1").arg(small).arg(i + 1);
    }
    return QString();
}

} // namespace

class TestVariantSet : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void SetHoldsWhatTheCardsNeed_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<quint32>("seed");
        for (const int count : { 1, 2, 7, 8, 9, 15, 16, 25, 99 })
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
        QVERIFY(!HasStudents(set));

        QSet<QString> combinations;
        QSet<int> samples;
        std::array<int, 8> decodeSegments {};
        std::array<int, 6> encodeSegments {};
        std::array<int, 2> decodeSigns {}, encodeSigns {};
        for (int i = 0; i < count; ++i) {
            const Variant& variant = set.Variants[i];
            QCOMPARE(variant.Number, i + 1);
            QVERIFY(variant.Student.isEmpty());
            QCOMPARE(ValidateCombination(variant.Combination).check, CombinationCheck::Accepted);
            combinations.insert(variant.Combination);
            samples.insert(variant.Sample);
            QVERIFY(std::abs(variant.Sample) <= LargestSampleMagnitude);
            ++decodeSegments[variant.Combination.mid(1, 3).toInt(nullptr, 2)];
            ++decodeSigns[variant.Combination[0] == u'1' ? 1 : 0];
            if (SegmentOf(variant.Sample) >= 2)
                ++encodeSegments[SegmentOf(variant.Sample) - 2];
            ++encodeSigns[variant.Sample > 0 ? 1 : 0];
        }
        QCOMPARE(combinations.size(), count);
        QCOMPARE(samples.size(), count);
        QVERIFY(Even(decodeSegments));
        QVERIFY(Even(decodeSigns));
        QVERIFY(Even(encodeSegments));
        QVERIFY(std::abs(encodeSigns[0] - encodeSigns[1]) <= 2);
        const QString broken = SampleRulesBroken(set);
        QVERIFY2(broken.isEmpty(), qPrintable(broken));
        // Later runs of eight each hold one sample of segment 0 or 1: the easy case is not left out.
        if (count >= 16)
            QVERIFY(count - std::accumulate(encodeSegments.begin(), encodeSegments.end(), 0) >= 1);
    }

    // The rules of the samples hold for the sets of a thousand seeds and every count.
    void SampleRulesHoldForManySeeds()
    {
        for (quint32 seed = 0; seed < 1000; ++seed) {
            const VariantSet set = MakeVariantSet(MaxVariantCount, seed * 2654435761u);
            const QString broken = SampleRulesBroken(set);
            QVERIFY2(broken.isEmpty(), qPrintable(QStringLiteral("seed %1: ").arg(seed * 2654435761u) + broken));
        }
    }

    void SameSeedSameSetOtherSeedOtherSet()
    {
        QCOMPARE(Tasks(MakeVariantSet(25, 12345)), Tasks(MakeVariantSet(25, 12345)));
        QVERIFY(Tasks(MakeVariantSet(25, 12345)) != Tasks(MakeVariantSet(25, 12346)));
        // A smaller set from the same seed is the start of the larger one: a late student gets the next card.
        for (const int count : { 1, 7, 8, 10, 24 })
            QCOMPARE(Tasks(MakeVariantSet(count, 777)), Tasks(MakeVariantSet(25, 777)).mid(0, 2 * count));
        // The generator is our own arithmetic, so a seed makes this set on every machine and library.
        QCOMPARE(
            Tasks(MakeVariantSet(3, 42)), QStringList({ "01110000", "-1413", "11101101", "57", "01000001", "-106" }));
    }

    // A class list names the students and changes none of their tasks.
    void StudentsGetTheTasksOfTheSameSeed()
    {
        const QStringList students { QStringLiteral("Иванов Иван"), QStringLiteral("Петрова Анна"),
            QStringLiteral("Сидоров Петр") };
        const VariantSet named = MakeVariantSet(3, 2026, QString(), students);
        QVERIFY(HasStudents(named));
        for (int i = 0; i < 3; ++i)
            QCOMPARE(named.Variants[i].Student, students[i]);
        QCOMPARE(Tasks(named), Tasks(MakeVariantSet(3, 2026)));
    }

    void CountOutsideTheRangeOrUnlikeTheListIsRejected()
    {
        LAB_VERIFY_THROWS(std::out_of_range, MakeVariantSet(0, 1));
        LAB_VERIFY_THROWS(std::out_of_range, MakeVariantSet(100, 1));
        LAB_VERIFY_THROWS(std::invalid_argument, MakeVariantSet(3, 1, QString(), { QStringLiteral("А") }));
    }
};

QTEST_GUILESS_MAIN(TestVariantSet)
#include "tst_variant_set.moc"

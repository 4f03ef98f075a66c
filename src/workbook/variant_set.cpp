// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors

#include "workbook/variant_set.h"

#include "decoding/combination_model.h"
#include "workbook/seeded_generator.h"

#include <QSet>
#include <array>
#include <stdexcept>

using namespace decoding;

namespace workbook {

namespace {

struct Cell
{
    bool Positive;
    int Segment;
};

// count (polarity, segment) cells: every run of eight holds each segment once, alternating the
// polarities, and the next run gives each segment the other polarity. So any count spreads the
// segments and the polarities as evenly as it can, and each segment gets both signs.
QList<Cell> SpreadCells(int count, SeededGenerator& generator)
{
    QList<Cell> cells;
    std::array<int, 8> segments { 0, 1, 2, 3, 4, 5, 6, 7 };
    for (int run = 0; cells.size() < count; ++run) {
        if (run % 2 == 0)
            generator.Shuffle(segments);
        std::array<int, 4> positive {}, negative {};
        for (int i = 0; i < 4; ++i) {
            positive[i] = segments[run % 2 == 0 ? i : i + 4];
            negative[i] = segments[run % 2 == 0 ? i + 4 : i];
        }
        generator.Shuffle(positive);
        generator.Shuffle(negative);
        const bool positiveFirst = generator.Below(2) == 0;
        for (int i = 0; i < 4; ++i) {
            cells.append({ positiveFirst, positiveFirst ? positive[i] : negative[i] });
            cells.append({ !positiveFirst, positiveFirst ? negative[i] : positive[i] });
        }
    }
    cells.resize(count);
    return cells;
}

QString CombinationIn(const Cell& cell, int k)
{
    return (cell.Positive ? QStringLiteral("1") : QStringLiteral("0")) + SegmentTable()[cell.Segment].SegmentCode
        + QString::number(k, 2).rightJustified(4, u'0');
}

// A magnitude in the cell's segment: off the quantization levels where the step allows it, and not 0
// (a zero sample has no sign to find).
int MagnitudeIn(const Cell& cell, SeededGenerator& generator)
{
    const SegmentRow& row = SegmentTable()[cell.Segment];
    const int step = row.AdditionalReferences[3];
    const int level = row.MainReference + generator.Below(16) * step;
    if (step == 1)
        return level == 0 ? 1 + generator.Below(15) : level;
    return level + 1 + generator.Below(step - 1);
}

} // namespace

VariantSet MakeVariantSet(int count, std::uint32_t seed, const QString& group)
{
    if (count < MinVariantCount || count > MaxVariantCount)
        throw std::out_of_range("MakeVariantSet: the count lies outside 1 to 99");

    // One generator per stream, so that a smaller set from a seed is the start of a larger one.
    SeededGenerator decodeCellGenerator(seed);
    SeededGenerator encodeCellGenerator(seed ^ 0x5EED0000'00000001ULL);
    SeededGenerator generator(seed ^ 0x5EED0000'00000002ULL);
    const QList<Cell> decodeCells = SpreadCells(count, decodeCellGenerator);
    const QList<Cell> encodeCells = SpreadCells(count, encodeCellGenerator);

    VariantSet set { group, seed, {} };
    QSet<QString> combinations;
    QSet<int> samples;
    for (int i = 0; i < count; ++i) {
        // A cell is used at most 7 times among 99 variants and holds 16 combinations and more than
        // 7 samples of each sign, so both draws end.
        QString combination;
        do
            combination = CombinationIn(decodeCells[i], generator.Below(16));
        while (combinations.contains(combination));
        combinations.insert(combination);

        int sample = 0;
        do {
            const int magnitude = MagnitudeIn(encodeCells[i], generator);
            sample = encodeCells[i].Positive ? magnitude : -magnitude;
        } while (samples.contains(sample));
        samples.insert(sample);

        set.Variants.append({ i + 1, combination, sample });
    }
    return set;
}

} // namespace workbook

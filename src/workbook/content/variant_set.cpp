// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors

#include "workbook/content/variant_set.h"

#include "decoding/model/combination_model.h"
#include "workbook/content/seeded_generator.h"

#include <QSet>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

using namespace decoding::model;

namespace workbook::content {

namespace {

struct Cell
{
    bool Positive;
    int Segment;
};

// An endless sequence of (polarity, segment) cells over the given segments: every run of
// segments.size() cells holds each segment once, half of them of each polarity, the polarities
// alternating, and the next run gives each segment the other polarity. So any number of cells
// taken from the start spreads the segments and the polarities as evenly as it can, and each
// segment gets both signs.
class CellSpread
{
public:
    CellSpread(std::vector<int> segments, std::uint64_t seed)
        : m_segments(std::move(segments))
        , m_generator(seed)
    { }

    Cell Next()
    {
        if (m_next == m_run.size())
            MakeRun();
        return m_run[m_next++];
    }

private:
    void MakeRun()
    {
        const std::size_t half = m_segments.size() / 2;
        if (m_runNumber % 2 == 0)
            m_generator.Shuffle(m_segments);
        std::vector<int> positive, negative;
        for (std::size_t i = 0; i < m_segments.size(); ++i)
            ((i < half) == (m_runNumber % 2 == 0) ? positive : negative).push_back(m_segments[i]);
        m_generator.Shuffle(positive);
        m_generator.Shuffle(negative);
        const bool positiveFirst = m_generator.Below(2) == 0;
        m_run.clear();
        for (std::size_t i = 0; i < half; ++i) {
            m_run.push_back({ positiveFirst, positiveFirst ? positive[i] : negative[i] });
            m_run.push_back({ !positiveFirst, positiveFirst ? negative[i] : positive[i] });
        }
        m_next = 0;
        ++m_runNumber;
    }

    std::vector<int> m_segments;
    SeededGenerator m_generator;
    std::vector<Cell> m_run;
    std::size_t m_next = 0;
    int m_runNumber = 0;
};

// Where the samples of segments 0 and 1 go: the j-th (j from 1) at a random place among variants
// 8j to 8j + 7 (counted from 1). So any first n variants hold at most n / 8 of them, and each
// later run of eight holds one.
class SmallSamplePlaces
{
public:
    static constexpr int Spacing = 8;

    explicit SmallSamplePlaces(std::uint64_t seed)
        : m_generator(seed)
    {
        m_firstSegment = m_generator.Below(2);
        m_firstPositive = m_generator.Below(2) == 0;
        Advance();
    }

    // The cell of the variant at index (from 0), when a small sample goes there. Asked for every
    // index in turn.
    std::optional<Cell> At(int index)
    {
        if (index != m_place)
            return std::nullopt;
        // The signs alternate, and the segments change after every second one, so that the four
        // cells take turns.
        const Cell cell { (m_count % 2 == 0) == m_firstPositive, (m_firstSegment + (m_count + 1) / 2) % 2 };
        ++m_count;
        Advance();
        return cell;
    }

private:
    void Advance() { m_place = Spacing * (m_count + 1) - 1 + m_generator.Below(Spacing); }

    SeededGenerator m_generator;
    int m_firstSegment = 0;
    bool m_firstPositive = true;
    int m_count = 0;
    int m_place = 0;
};

QString CombinationIn(const Cell& cell, int k)
{
    return (cell.Positive ? QStringLiteral("1") : QStringLiteral("0")) + SegmentTable()[cell.Segment].SegmentCode
        + QString::number(k, 2).rightJustified(4, u'0');
}

// A magnitude in the cell's segment: between two quantization levels where the step is larger
// than 1; in segments 0 and 1 any one but 0, which has no sign to find.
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

bool HasStudents(const VariantSet& set)
{
    return !set.Variants.isEmpty() && !set.Variants.first().Student.isEmpty();
}

VariantSet MakeVariantSet(int count, std::uint32_t seed, const QString& group, const QStringList& students)
{
    if (count < MinVariantCount || count > MaxVariantCount) {
        throw std::out_of_range("MakeVariantSet: the count lies outside " + std::to_string(MinVariantCount) + " to "
            + std::to_string(MaxVariantCount));
    }
    if (!students.isEmpty() && students.size() != count)
        throw std::invalid_argument("MakeVariantSet: the class list's length differs from the count");

    // One generator per stream, each drawn from in the order of the variants, so that a smaller
    // set from a seed is the start of a larger one.
    CellSpread decodeCells({ 0, 1, 2, 3, 4, 5, 6, 7 }, seed);
    CellSpread encodeCells({ 2, 3, 4, 5, 6, 7 }, seed ^ 0x5EED0000'00000001ULL);
    SeededGenerator generator(seed ^ 0x5EED0000'00000002ULL);
    SmallSamplePlaces smallSamples(seed ^ 0x5EED0000'00000003ULL);

    VariantSet set { group, seed, {} };
    QSet<QString> combinations;
    QSet<int> samples;
    for (int i = 0; i < count; ++i) {
        // A cell is used at most 7 times among 99 variants and holds 16 combinations; a sample's
        // cell at most 8 times while it holds at least 15 samples, so both draws end.
        const Cell decodeCell = decodeCells.Next();
        QString combination;
        do
            combination = CombinationIn(decodeCell, generator.Below(16));
        while (combinations.contains(combination));
        combinations.insert(combination);

        const std::optional<Cell> small = smallSamples.At(i);
        const Cell encodeCell = small ? *small : encodeCells.Next();
        int sample = 0;
        do {
            const int magnitude = MagnitudeIn(encodeCell, generator);
            sample = encodeCell.Positive ? magnitude : -magnitude;
        } while (samples.contains(sample));
        samples.insert(sample);

        set.Variants.append({ i + 1, students.isEmpty() ? QString() : students[i], combination, sample });
    }
    return set;
}

} // namespace workbook::content

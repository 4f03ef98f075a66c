// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors
#pragma once

#include <QList>
#include <QString>
#include <cstdint>

namespace workbook {

constexpr int MinVariantCount = 1;
constexpr int MaxVariantCount = 99;
constexpr std::uint32_t MaxSeed = 2147483647;
// Longer group names would not fit the card's header line.
constexpr int MaxGroupLength = 40;

// The two tasks of one student.
struct Variant
{
    int Number;
    // Task 1: the combination to decode.
    QString Combination;
    // Task 2: the sample to encode, in the walkthrough's units, with its sign.
    int Sample;
};

// The variants of one group, made from one seed.
struct VariantSet
{
    QString Group;
    std::uint32_t Seed;
    QList<Variant> Variants;
};

// Makes count variants (MinVariantCount to MaxVariantCount) from seed: the combinations differ, their
// segments and polarities are spread evenly, and the samples differ, are spread over the segments and,
// wherever a segment's step is larger than 1, lie between two quantization levels.
VariantSet MakeVariantSet(int count, std::uint32_t seed, const QString& group = QString());

} // namespace workbook

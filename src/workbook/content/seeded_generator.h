// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors
#pragma once

#include <QtGlobal>
#include <cstdint>
#include <utility>

namespace workbook::content {

// A small pseudo-random generator (SplitMix64) whose output depends only on its seed, so that a
// variant set made from one seed is the same on every machine and with every standard library.
class SeededGenerator
{
public:
    explicit SeededGenerator(std::uint64_t seed)
        : m_state(seed)
    { }

    std::uint64_t Next()
    {
        std::uint64_t z = (m_state += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }

    // A number from 0 to bound - 1; bound is positive.
    int Below(int bound) { return static_cast<int>(Next() % static_cast<std::uint64_t>(bound)); }

    // Fisher-Yates, spelled out: std::shuffle's order differs between standard libraries.
    template <typename Container> void Shuffle(Container& items)
    {
        for (int i = static_cast<int>(items.size()) - 1; i > 0; --i)
            std::swap(items[i], items[Below(i + 1)]);
    }

private:
    std::uint64_t m_state;
};

} // namespace workbook::content

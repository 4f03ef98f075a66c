// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors

#include "workbook/content/coders.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

using namespace decoding::model;

namespace workbook::content {

namespace {

// The middle of the A-law step of every whole magnitude the encoder takes, found once: the
// encoder works on texts, and the reference page's curves and a minute of speech call it millions
// of times.
const std::array<double, LargestSampleMagnitude + 1>& ALawMiddles()
{
    static const std::array<double, LargestSampleMagnitude + 1> middles = [] {
        std::array<double, LargestSampleMagnitude + 1> table {};
        for (int magnitude = 0; magnitude <= LargestSampleMagnitude; ++magnitude) {
            const EncodedSample sample = EncodeSample(magnitude);
            const double step = DecodeCombination(sample.Combination).Row.AdditionalReferences[3];
            table[magnitude] = sample.Level + step / 2.0;
        }
        return table;
    }();
    return middles;
}

double ALawDecoded(double x)
{
    // The step boundaries are whole numbers, so the whole part of |x| falls into the step of |x|;
    // beyond the top the encoder stays in its top step.
    const double whole = std::floor(std::abs(x));
    const std::size_t magnitude = whole < LargestSampleMagnitude ? std::size_t(whole) : LargestSampleMagnitude;
    const double middle = ALawMiddles()[magnitude];
    return x < 0 ? -middle : middle;
}

double UniformDecoded(double x, int bits)
{
    const double step = 4096.0 / double(1 << bits);
    const double top = 2048.0 - step / 2.0;
    return std::clamp((std::floor(x / step) + 0.5) * step, -top, top);
}

} // namespace

double Decoded(Coder coder, double x)
{
    switch (coder) {
    case Coder::ALaw:
        return ALawDecoded(x);
    case Coder::Uniform8:
        return UniformDecoded(x, 8);
    case Coder::Uniform12:
        return UniformDecoded(x, 12);
    }
    return x;
}

double NoiseMeter::SnrDb() const
{
    return m_noise > 0.0 ? 10.0 * std::log10(m_signal / m_noise) : std::numeric_limits<double>::infinity();
}

} // namespace workbook::content

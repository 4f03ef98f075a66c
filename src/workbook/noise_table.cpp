// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors

#include "workbook/noise_table.h"

#include "decoding/combination_model.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

using namespace decoding;

namespace workbook {

namespace {

// One period, sampled at the middle of equal phase intervals: the result does not depend on where
// the samples happen to fall.
constexpr int SineSamples = 8000;

// The uniform quantizer: 256 steps over -2048 to 2048, reconstructed in the middle of each step.
constexpr double UniformStep = 4096.0 / 256.0;
constexpr double UniformTop = 2048.0 - UniformStep / 2.0;

// The middle of the A-law step of every whole magnitude the encoder takes, found once: the
// encoder works on texts and would be called half a million times for the reference page.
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

template <typename Reconstruct> double SnrDb(double amplitude, Reconstruct reconstruct)
{
    double signal = 0.0;
    double noise = 0.0;
    for (int n = 0; n < SineSamples; ++n) {
        const double x = amplitude * std::sin(2.0 * std::numbers::pi * (n + 0.5) / SineSamples);
        const double error = x - reconstruct(x);
        signal += x * x;
        noise += error * error;
    }
    return 10.0 * std::log10(signal / noise);
}

QList<NoisePoint> PointsFrom(int highestDb, int lowestDb, int stepDb)
{
    QList<NoisePoint> table;
    for (int level = highestDb; level >= lowestDb; level -= stepDb) {
        const double amplitude = LargestSampleMagnitude * std::pow(10.0, level / 20.0);
        table.append({ level, ALawSnrDb(amplitude), UniformSnrDb(amplitude) });
    }
    return table;
}

} // namespace

double ALawSnrDb(double amplitude)
{
    const auto& middles = ALawMiddles();
    return SnrDb(amplitude, [&middles](double x) {
        // The step boundaries are whole numbers, so the whole part of |x| falls into the step of
        // |x|; beyond the top the encoder stays in its top step.
        const int whole = std::min(static_cast<int>(std::floor(std::abs(x))), LargestSampleMagnitude);
        return x < 0 ? -middles[whole] : middles[whole];
    });
}

double UniformSnrDb(double amplitude)
{
    return SnrDb(amplitude, [](double x) {
        return std::clamp((std::floor(x / UniformStep) + 0.5) * UniformStep, -UniformTop, UniformTop);
    });
}

QList<NoisePoint> NoiseTable()
{
    return PointsFrom(0, -60, 5);
}

QList<NoisePoint> NoiseCurve()
{
    return PointsFrom(3, -60, 1);
}

QStringList FormatNoiseTable(const QList<NoisePoint>& table)
{
    QStringList lines;
    for (const NoisePoint& point : table) {
        lines.append(QStringLiteral("%1\t%2\t%3")
                         .arg(point.LevelDb)
                         .arg(point.ALawDb, 0, 'f', 1)
                         .arg(point.UniformDb, 0, 'f', 1));
    }
    return lines;
}

} // namespace workbook

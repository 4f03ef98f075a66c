// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors

#include "workbook/noise_table.h"

#include "decoding/combination_model.h"

#include <algorithm>
#include <cmath>
#include <functional>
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

double SnrDb(double amplitude, const std::function<double(double)>& reconstruct)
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

} // namespace

double ALawSnrDb(double amplitude)
{
    return SnrDb(amplitude, [](double x) {
        // The step boundaries are whole numbers, so the whole part of |x| falls into the step of |x|.
        const int whole = static_cast<int>(std::floor(std::abs(x)));
        const EncodedSample sample = EncodeSample(whole);
        const double step = DecodeCombination(sample.Combination).Row.AdditionalReferences[3];
        const double middle = sample.Level + step / 2.0;
        return x < 0 ? -middle : middle;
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
    QList<NoisePoint> table;
    for (int level = 0; level >= -60; level -= 5) {
        const double amplitude = LargestSampleMagnitude * std::pow(10.0, level / 20.0);
        table.append({ level, ALawSnrDb(amplitude), UniformSnrDb(amplitude) });
    }
    return table;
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

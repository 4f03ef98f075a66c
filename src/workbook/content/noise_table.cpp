// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors

#include "workbook/content/noise_table.h"

#include <cmath>
#include <numbers>

namespace workbook::content {

namespace {

// One period, sampled at the middle of equal phase intervals: the result does not depend on where
// the samples happen to fall.
constexpr int SineSamples = 8000;

QList<NoisePoint> PointsFrom(int highestDb, int lowestDb, int stepDb)
{
    QList<NoisePoint> table;
    for (int level = highestDb; level >= lowestDb; level -= stepDb) {
        const double amplitude = OverloadPoint * std::pow(10.0, level / 20.0);
        table.append({ level, SineSnrDb(Coder::ALaw, amplitude), SineSnrDb(Coder::Uniform8, amplitude) });
    }
    return table;
}

} // namespace

double SineSnrDb(Coder coder, double amplitude)
{
    NoiseMeter meter(coder);
    for (int n = 0; n < SineSamples; ++n)
        meter.Code(amplitude * std::sin(2.0 * std::numbers::pi * (n + 0.5) / SineSamples));
    return meter.SnrDb();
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

} // namespace workbook::content

// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors
#pragma once

#include "workbook/content/coders.h"

#include <QList>
#include <QString>

// The signal-to-quantization-noise ratio of the decoder's 8-bit A-law scale against an 8-bit
// uniform scale of the same range, for a sine at falling levels.

namespace workbook::content {

struct NoisePoint
{
    // The sine's level in dB relative to the largest sine that does not overload (amplitude 2047).
    int LevelDb;
    double ALawDb;
    double UniformDb;
};

// The SNR of a sine of the given amplitude (walkthrough units) through the coder, in dB. Above
// OverloadPoint the sine overloads the coder, and what it cuts off counts as noise.
double SineSnrDb(Coder coder, double amplitude);

// 0 dB down to -60 dB in steps of 5: the table of the "snr" command.
QList<NoisePoint> NoiseTable();
// +3 dB down to -60 dB in steps of 1, overload included: the curves of the reference page.
QList<NoisePoint> NoiseCurve();
// One line per point: level, A-law SNR and uniform SNR, separated by tabs, one decimal.
QStringList FormatNoiseTable(const QList<NoisePoint>& table);

} // namespace workbook::content

// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors
#pragma once

#include <QString>
#include <vector>

// Sound files for the companding demonstration: read with libsndfile as the lab's clips are, and
// the coded sound written as a WAV a teacher can take away.

namespace workbook::content {

struct Sound
{
    // Mono, full scale at +-1: the mean of the file's channels.
    std::vector<float> Samples;
    int Rate = 0;
    // Why the file cannot be listened to, in Russian; empty when it can.
    QString Problem;
};

// Reads a sound file in any format libsndfile knows (WAV above all), its channels mixed to one.
// A sample that is not a number (a float file may hold one) counts as silence. Refused with a
// problem: a missing or unreadable file, anything but a regular file, a file libsndfile does not
// read as sound, one without samples, longer than MaxListenSeconds, at a rate above
// MaxListenRate, or silent throughout (it has no peak to set a level by).
Sound ReadSound(const QString& path);

// Writes mono samples as a 16-bit PCM WAV at the rate, clipped to full scale, through WriteWhole:
// a failed write leaves nothing under the path. Returns WriteWhole's message; empty when written.
QString WriteSound(const std::vector<float>& samples, int rate, const QString& path);

} // namespace workbook::content

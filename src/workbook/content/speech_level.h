// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors
#pragma once

#include <vector>

// The level of speech as telephony measures it: the active speech level of ITU-T P.56 (method B),
// the power of the speech while it is spoken, its pauses left out; and which samples are speech.

namespace workbook::content {

struct ActiveSpeech
{
    // The active speech level as a mean square, in the samples' own units: the whole sound's
    // energy over the number of active samples. A steady tone is active throughout, so this is
    // its power.
    double MeanSquare = 0.0;
    // One mark a sample: true where the envelope stands at the activity threshold (15.9 dB below
    // the level) or above it, the speech as it is spoken. The hangover that counts 0.2 s after
    // each syllable into the level is left out here: in a recording's digital silence a coder's
    // idle step would count as noise of the speech.
    std::vector<bool> Active;
};

// Measures samples at the rate: an envelope of |x| smoothed twice with a time constant of 0.03 s,
// thresholds every 2 dB down from the peak, a sample active at a threshold while the envelope is
// at or above it and for 0.2 s after, and the level where it stands 15.9 dB above its threshold,
// found between two thresholds by interpolation. Unlike P.56's own start from silence, the envelope
// starts at the sound's first moments, so that a tone cut in the middle is active from its first
// sample. Silence throughout has no level: MeanSquare 0 and no sample active.
ActiveSpeech MeasureActiveSpeech(const std::vector<float>& samples, int rate);

} // namespace workbook::content

// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors
#pragma once

#include "workbook/content/coders.h"
#include "workbook/content/speech_level.h"

#include <QString>
#include <vector>

// The companding demonstration: speech sent through one of the coders at a chosen level, to hear
// what the coder's quantization noise does to it.

namespace workbook::content {

// Sound coded and decoded by one coder and scaled back to the loudness it came with.
struct CodedSound
{
    // Mono, full scale at +-1. Where the coder's steps are coarse against a loud input, a sample
    // may come back up to half a step beyond full scale: the player and the WAV clip it.
    std::vector<float> Samples;
    // Signal to quantization noise over the active speech (its pauses left out; a steady tone is
    // active throughout), in dB, measured before the scaling back.
    double SnrDb = 0.0;
    // Some sample lay beyond the overload point: the coder cut its peak off.
    bool Overloaded = false;
    // Less than 1 where the noise, scaled back with the speech, would have made the sound louder
    // than speech and as much noise (3 dB above the input's power): the whole sound is turned down
    // by this factor, speech and noise alike, so that what is heard keeps their ratio without a
    // leap in loudness. (At the lowest levels the 8-bit uniform coder gives back a half step for
    // every quiet sample, which scaled back by as much is a full-scale buzz, and a full-scale DC
    // in the pauses.)
    double Attenuation = 1.0;
};

// Scales `samples` (mono, at `rate`; not silent throughout: throws std::invalid_argument then) so
// that their active speech level (ITU-T P.56) lies `levelDb` decibels against the power of a sine
// whose peaks reach the coders' overload point: a sine at 0 dB just reaches it, and at any level
// a sine's peak lies `levelDb` against it; speech, whose peaks stand some 15 to 25 dB above its
// active level, reaches it near -20 dB. Sends every sample through the coder, and scales what the
// decoder gives back by the same number of decibels the other way, so that only the noise is new;
// the whole is turned down where the noise would outweigh the speech (Attenuation).
CodedSound CodeThrough(const std::vector<float>& samples, int rate, Coder coder, double levelDb);
// The same with the samples' activity measured beforehand (MeasureActiveSpeech(samples, rate)): a
// window that codes one sound at every level and coder chosen measures it once.
CodedSound CodeThrough(const std::vector<float>& samples, const ActiveSpeech& speech, Coder coder, double levelDb);

// "ОСШ: 37,8 дБ": one decimal with a decimal comma and an ASCII minus, as the command prints it.
QString FormatSnr(double snrDb);

// What the window and the stream on the sound server call a coder: "A-закон, 8 разрядов".
QString CoderTitle(Coder coder);
// What the sound server calls the sound of a coder at a level: "A-закон, 8 разрядов, -30 дБ".
QString SoundTitle(Coder coder, int levelDb);

// What the command and the window say when the sound could not be heard to its end.
QString NotPlayedText();

// The speech sample installed with the program (Russian, a few seconds, with a quiet passage):
// found from the program's own folder, where it lies both as built and as installed.
QString SpeechSamplePath();

} // namespace workbook::content

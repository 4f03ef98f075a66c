// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors
#pragma once

#include "decoding/model/combination_model.h"

#include <QtGlobal>
#include <cstdint>

// The limits of what a teacher asks for, named once: the command line's parser and messages, the
// window's controls and the content check against the same values. The samples' limit is the
// encoder's, decoding::model::LargestSampleMagnitude.

namespace workbook::content {

// A variant for every student of a group.
constexpr int MinVariantCount = 1;
constexpr int MaxVariantCount = 99;
// What the window offers at start: a usual group, whose key fits on two pages.
constexpr int DefaultVariantCount = 25;

// A seed is a number short enough to note down; the upper end fits the window's spin box.
constexpr std::uint32_t MinSeed = 0;
constexpr std::uint32_t MaxSeed = 2147483647;

// Longer group names would not fit the card's header line.
constexpr int MaxGroupLength = 40;

// A longer line of a class list would not fit a card's name line.
constexpr int MaxNameLength = 60;

// A list of MaxVariantCount names is a few kilobytes; a file larger than this is something else,
// and is not read into memory.
constexpr qint64 MaxClassListBytes = 1024 * 1024;

// The level of the companding demonstration: the active speech level in dB against the power of
// a sine whose peaks reach the coders' overload point (a sine's level is its peak against that
// point). The range is the reference page's noise curve: at the top the coder overloads (speech,
// whose peaks stand some 20 dB above its level, from about -20 dB), at the bottom even A-law
// gives speech back in a few steps.
constexpr int MinListenLevelDb = -60;
constexpr int MaxListenLevelDb = 3;
// Where the shipped sample makes the lesson plain: A-law keeps both sentences, 37 dB for the loud
// ones, while the 8-bit uniform coder gives 19 dB and the quiet sentence, 30 dB lower, becomes a
// buzz of a few steps.
constexpr int DefaultListenLevelDb = -30;

// A sound to listen to is held in memory whole, as one float a sample: at most ten minutes of it,
// at the rates the sound server takes (as the lab's clips), which bounds what a file can ask for.
constexpr int MaxListenSeconds = 10 * 60;
constexpr int MaxListenRate = 384000;

} // namespace workbook::content

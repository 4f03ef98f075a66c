// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors
#pragma once

#include "narration/clip_player.h"

namespace narration {

// Where a clip's stream on the sound output is, whichever output plays it.
enum class ClipPhase {
    Flowing, // the clip's sound is handed over as the output asks for it
    Draining, // all of it has been handed over; the rest plays out
    Ended, // played to its end
    Lost, // the output refused the stream, or the server or device went away
};

// The player's state while its stream is in `phase`.
inline ClipPlayer::State StateOf(ClipPhase phase)
{
    switch (phase) {
    case ClipPhase::Flowing:
        return ClipPlayer::State::Active;
    case ClipPhase::Draining:
        return ClipPlayer::State::Idle;
    default:
        return ClipPlayer::State::Stopped;
    }
}

} // namespace narration

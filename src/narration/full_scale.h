// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors
#pragma once

namespace narration {

// A float sample as the sound server is handed it. Samples beyond full scale would be passed on
// as they are: they are clipped to +-1, and a sample that is not a number becomes silence.
inline float ClampToFullScale(float sample)
{
    if (!(sample >= -1.0f))
        return sample < 0.0f ? -1.0f : 0.0f;
    return sample > 1.0f ? 1.0f : sample;
}

} // namespace narration

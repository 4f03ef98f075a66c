// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors
#pragma once

#include <QString>
#include <cstdint>

namespace lab {

// The values that one window leaves for another during a run; nothing of it is ever saved.
struct LabState
{
    // The last accepted code combination: empty, or 8 characters of '0' and '1'.
    QString CodeCombination;
    // Whether the last "Продолжить" of the entry dialog accepted its text.
    bool CombinationAccepted = false;
    // Answers of the current test attempt.
    std::int32_t CorrectAnswerCount = 0;
    std::int32_t AnsweredCount = 0;
    // Set once by the main window after an attempt with at least 4 correct answers; never cleared.
    bool AdmissionGranted = false;
};

} // namespace lab

// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors
#pragma once

#include <QString>
#include <cstdint>

// The group's name as the pages, the Moodle category and the file names show it.

namespace workbook::content {

// The name as typed, trimmed, with runs of spaces made one, and without a leading word "Группа"
// (every place that shows the name puts that word itself).
QString NormalizedGroup(const QString& typed);

// "Группа ИКС-21"; empty for an empty group.
QString GroupTitle(const QString& group);

// What is wrong with a normalized group name for the pages and files (Moodle's category among
// them), or an empty string.
QString GroupProblem(const QString& group);

// The group and the seed as a piece of a file name: "ИКС-21-2026", or "2026" without a group;
// characters that file systems or shells treat specially become "_".
QString FileNamePart(const QString& group, std::uint32_t seed);

} // namespace workbook::content

// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors
#pragma once

#include "workbook/content/workbook_limits.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>

namespace workbook::content {

// The two tasks of one student.
struct Variant
{
    int Number;
    // The student's name from the class list; empty without a list.
    QString Student;
    // Task 1: the combination to decode.
    QString Combination;
    // Task 2: the sample to encode, in the walkthrough's units, with its sign.
    int Sample;
};

// The variants of one group, made from one seed.
struct VariantSet
{
    QString Group;
    std::uint32_t Seed;
    QList<Variant> Variants;
};

// Whether the set was made for a class list: its cards and key name the students.
bool HasStudents(const VariantSet& set);

// Makes count variants (MinVariantCount to MaxVariantCount) from seed, the i-th for students[i]
// when a list is given (then count is its length). The combinations differ, their segments and
// polarities are spread evenly. The samples differ and are not 0; at most one in eight lies in
// segments 0 and 1, where the step is 1 and every sample is a level, so their errors are 0; the
// others are spread evenly over segments 2 to 7 and both signs and never lie on a level.
// A smaller set from a seed is the start of a larger one from the same seed.
VariantSet MakeVariantSet(
    int count, std::uint32_t seed, const QString& group = QString(), const QStringList& students = QStringList());

} // namespace workbook::content

// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors
#pragma once

#include "workbook/content/variant_set.h"

#include <QByteArray>
#include <QString>

// The set as Moodle XML for a test with individual variants: one question of type "cloze"
// (embedded answers) a variant, in a category named after the group and the seed.

namespace workbook::content {

// "ИКМ-30, вариант 7 (набор 2026)".
QString MoodleQuestionName(const VariantSet& set, const Variant& variant);
// The category's path as Moodle's import reads it: "$course$/top/" and the category's name, a "/"
// in the name doubled so that it does not open a subcategory.
QString MoodleCategoryPath(const VariantSet& set);

// An answer of an embedded question with the characters that the syntax reserves (} # ~ / " \)
// escaped by a backslash.
QString EscapeClozeAnswer(const QString& answer);

// The whole file: well-formed UTF-8 XML that Moodle 4 imports as it stands.
QByteArray MoodleXml(const VariantSet& set);

// Returns an empty string when the file is written, else the message to show.
QString WriteMoodleXml(const VariantSet& set, const QString& path);

} // namespace workbook::content

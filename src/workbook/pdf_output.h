// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors
#pragma once

#include "workbook/variant_set.h"

#include <QString>

namespace workbook::pages {

// Writes the set's pages as a PDF file; returns an empty string when the file is written, else
// the message to show.
QString WriteVariantPdf(const VariantSet& set, const QString& path);

} // namespace workbook::pages

// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors
#pragma once

#include "workbook/workbook_document.h"

#include <QString>

namespace workbook {

// Writes the chosen parts of the set as a PDF file; returns an empty string when the file is
// written, else the message to show.
QString WriteVariantPdf(const content::VariantSet& set, const QString& path, PrintParts parts = PrintParts());

} // namespace workbook

// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors
#pragma once

#include "workbook/content/variant_set.h"

class QPagedPaintDevice;

namespace workbook {

// Which parts of a set to put on paper: the students' cards, the teacher's key and the reference page.
struct PrintParts
{
    bool Cards = true;
    bool Key = true;
    bool Reference = true;

    bool Any() const { return Cards || Key || Reference; }
    bool operator==(const PrintParts&) const = default;
};

// Paints the chosen parts of a variant set on a paged device, so that the PDF file, the print
// preview and the printer get the same pages: the cards two to an A4 page, to cut, the answer key
// as a table, the reference page.
class WorkbookDocument
{
public:
    explicit WorkbookDocument(content::VariantSet set, PrintParts parts = PrintParts());

    // Sets A4 with 10 mm margins on the device and paints every page; false when the device
    // cannot be painted on or no part is chosen.
    bool Paint(QPagedPaintDevice& device) const;

private:
    content::VariantSet m_set;
    PrintParts m_parts;
};

} // namespace workbook

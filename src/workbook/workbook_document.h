// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors
#pragma once

#include "workbook/variant_set.h"

#include <QRectF>

class QPagedPaintDevice;
class QPainter;

namespace workbook::pages {

// Paints a variant set - the cards to cut, the answer key and the reference page - on a paged
// device, so that the PDF file, the print preview and the printer get the same pages.
class WorkbookDocument
{
public:
    explicit WorkbookDocument(VariantSet set);

    // Sets A4 with 10 mm margins on the device and paints every page; false when the device
    // cannot be painted on.
    bool Paint(QPagedPaintDevice& device) const;

    static constexpr int CardsPerPage = 3;

private:
    // Coordinates are tenths of a millimetre from the top left of the printable area.
    void PaintCard(QPainter& painter, const QRectF& card, const Variant& variant) const;
    void PaintAnswerKey(QPainter& painter, QPagedPaintDevice& device, const QSizeF& page) const;
    void PaintKeyEntry(QPainter& painter, const QRectF& entry, const Variant& variant, int textSize) const;
    void PaintReferencePage(QPainter& painter, const QSizeF& page) const;
    void PaintCharacteristic(QPainter& painter, const QRectF& area) const;
    void PaintNoise(QPainter& painter, const QRectF& area) const;

    VariantSet m_set;
};

} // namespace workbook::pages

// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors

#include "workbook/workbook_document.h"

#include "workbook/card_layout.h"
#include "workbook/key_layout.h"
#include "workbook/page_measures.h"
#include "workbook/reference_page.h"

#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>

using namespace workbook::content;

namespace workbook {

// The document keeps a set of its own, so every Paint gives the same pages.
WorkbookDocument::WorkbookDocument(VariantSet set, PrintParts parts)
    : m_set(std::move(set))
    , m_parts(parts)
{ }

bool WorkbookDocument::Paint(QPagedPaintDevice& device) const
{
    // Tested before the painter begins, so that no output is started for nothing.
    if (!m_parts.Any())
        return false;
    // Has to precede begin, which opens the first page with the layout then in force.
    device.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
        QMarginsF(page::MarginMm, page::MarginMm, page::MarginMm, page::MarginMm), QPageLayout::Millimeter));
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    painter.setRenderHint(QPainter::Antialiasing);
    // Dots per layout unit: a 254 dpi device has 10 dots to a millimetre, so the scale is 10 /
    // UnitsPerMm.
    const double scale = device.logicalDpiX() / (25.4 * UnitsPerMm);
    painter.scale(scale, scale);
    const QSizeF page(device.width() / scale, device.height() / scale);

    // Every part starts on a page of its own; the device starts with one open.
    bool pageUsed = false;
    // The first call only sets the flag; advancing there would leave a blank sheet in front.
    const auto newPage = [&] {
        if (pageUsed)
            device.newPage();
        pageUsed = true;
    };

    if (m_parts.Cards) {
        const double cardHeight = page.height() / card::PerPage;
        for (int i = 0; i < m_set.Variants.size(); ++i) {
            // With two cards to a page, variant index 3 gets slot 1, the lower half of the second
            // page.
            const int slot = i % card::PerPage;
            if (slot == 0)
                newPage();
            const QRectF area(0, slot * cardHeight, page.width(), cardHeight);
            PaintCard(painter, LayOutCard(area, m_set, m_set.Variants[i]));
            // The line to cut along, under every card that has another below it on the page.
            if (slot < card::PerPage - 1 && i + 1 < m_set.Variants.size()) {
                painter.setPen(QPen(colour::CutLine, stroke::Thin, Qt::DashLine));
                painter.drawLine(QPointF(0, area.bottom()), QPointF(page.width(), area.bottom()));
            }
        }
    }
    if (m_parts.Key) {
        const KeyLayout key = LayOutKey(m_set, page);
        // The table is laid out once for all its pages; each entry of PageStarts is one page.
        for (int p = 0; p < key.PageStarts.size(); ++p) {
            newPage();
            PaintKeyPage(painter, key, m_set, p, page.width());
        }
    }
    if (m_parts.Reference) {
        newPage();
        PaintReferencePage(painter, page);
    }
    // Ending the painter finishes the output, and its failure is reported too.
    return painter.end();
}

} // namespace workbook

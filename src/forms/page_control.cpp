// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors
#include "forms/page_control.h"

#include "forms/qt_compat.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionTabWidgetFrame>

namespace forms {

HotTrackTabBar::HotTrackTabBar(QWidget* parent)
    : QTabBar(parent)
{
    setMouseTracking(true);
    setDrawBase(true);
}

void HotTrackTabBar::mouseMoveEvent(QMouseEvent* event)
{
    SetHotTab(tabAt(EventPoint(event)));
    QTabBar::mouseMoveEvent(event);
}

void HotTrackTabBar::leaveEvent(QEvent* event)
{
    SetHotTab(-1);
    QTabBar::leaveEvent(event);
}

void HotTrackTabBar::SetHotTab(int index)
{
    if (index == m_hotTab)
        return;
    if (m_hotTab >= 0 && m_hotTab < count())
        setTabTextColor(m_hotTab, QColor());
    m_hotTab = index;
    if (m_hotTab >= 0)
        setTabTextColor(m_hotTab, palette().color(QPalette::Highlight));
}

PageControl::PageControl(QWidget* parent)
    : QTabWidget(parent)
    , m_tabs(new HotTrackTabBar(this))
{
    setTabBar(m_tabs);
}

void PageControl::paintEvent(QPaintEvent* event)
{
    // As a tab control, the pane under the tabs is filled in the button face colour: round the
    // page, nothing beneath the page control shows through.
    QStyleOptionTabWidgetFrame option;
    initStyleOption(&option);
    QPainter(this).fillRect(
        style()->subElementRect(QStyle::SE_TabWidgetTabPane, &option, this), palette().color(QPalette::Button));
    QTabWidget::paintEvent(event);
}

} // namespace forms

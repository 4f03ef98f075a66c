// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors
#pragma once

#include <QTabBar>
#include <QTabWidget>

namespace forms {

// A tab bar whose tab under the mouse pointer is highlighted.
class HotTrackTabBar : public QTabBar
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(HotTrackTabBar)

public:
    explicit HotTrackTabBar(QWidget* parent);

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void SetHotTab(int index);

    int m_hotTab = -1;
};

// A page control: a row of hot-tracking tabs along its top edge and one tab page under it.
class PageControl : public QTabWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PageControl)

public:
    explicit PageControl(QWidget* parent);

    HotTrackTabBar* Tabs() const { return m_tabs; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    HotTrackTabBar* m_tabs;
};

} // namespace forms

// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors

#include "workbook/slider_scale.h"

#include <QPainter>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionSlider>
#include <algorithm>
#include <utility>

namespace workbook {

namespace {

// Space kept between two numbers, so that they read as two.
constexpr int NumberGap = 8;

} // namespace

// Draws numbers under a slider by asking the slider anew for its range, tick interval, width and
// style on each call, so no geometry is cached here. The slider is dereferenced throughout and not
// owned, so it must be non-null and outlive any use of this widget.
SliderScale::SliderScale(QSlider* slider, std::function<QString(int)> label, QWidget* parent)
    : QWidget(parent)
    , m_slider(slider)
    , m_label(std::move(label))
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QList<int> SliderScale::TickValues() const
{
    QList<int> values;
    // An interval of 0 becomes 1, since a zero step would never end the loop. The maximum is
    // listed only if a step lands on it: 0 to 10 by 4 gives 0, 4, 8.
    const int interval = std::max(m_slider->tickInterval(), 1);
    for (int value = m_slider->minimum(); value <= m_slider->maximum(); value += interval)
        values.append(value);
    return values;
}

int SliderScale::WidestText() const
{
    int widest = 0;
    for (const int value : TickValues())
        widest = std::max(widest, fontMetrics().horizontalAdvance(m_label(value)));
    return widest;
}

QStyleOptionSlider SliderScale::SliderOption() const
{
    // The option QSlider gives its style, as far as the ticks' places depend on it.
    QStyleOptionSlider option;
    option.initFrom(m_slider);
    option.orientation = m_slider->orientation();
    option.minimum = m_slider->minimum();
    option.maximum = m_slider->maximum();
    option.sliderPosition = option.sliderValue = m_slider->value();
    option.singleStep = m_slider->singleStep();
    option.pageStep = m_slider->pageStep();
    option.tickPosition = m_slider->tickPosition();
    option.tickInterval = m_slider->tickInterval();
    // Right-to-left layout and inverted appearance each mirror the scale, so both together cancel
    // out.
    option.upsideDown = m_slider->invertedAppearance() != (option.direction == Qt::RightToLeft);
    return option;
}

int SliderScale::HandleLength() const
{
    const QStyleOptionSlider option = SliderOption();
    return m_slider->style()->pixelMetric(QStyle::PM_SliderLength, &option, m_slider);
}

int SliderScale::TickX(int value) const
{
    // Where the handle's middle stands at the value, as QStyle draws the ticks.
    const int length = HandleLength();
    // The handle's left edge travels the width less the handle's length; half a length more gives
    // its middle. With width 200, handle 20 and range 0 to 10, value 5 gives 90 + 10 = 100.
    const int x = QStyle::sliderPositionFromValue(m_slider->minimum(), m_slider->maximum(), value,
                      m_slider->width() - length, SliderOption().upsideDown)
        + length / 2;
    // Going through the window needs no parent relation between the two widgets, but both must be
    // in the same window.
    return mapFrom(window(), m_slider->mapTo(window(), QPoint(x, 0))).x();
}

QList<SliderScale::Mark> SliderScale::Marks() const
{
    QList<Mark> marks;
    for (const int value : TickValues()) {
        const QString text = m_label(value);
        const int width = fontMetrics().horizontalAdvance(text);
        marks.append({ value, text, QRect(TickX(value) - width / 2, 0, width, height()) });
    }
    return marks;
}

int SliderScale::Overhang() const
{
    // Half the text is rounded up, so a width of 31 with a handle of 20 gives 16 - 10 = 6.
    return std::max(0, (WidestText() + 1) / 2 - HandleLength() / 2);
}

QSize SliderScale::sizeHint() const
{
    return minimumSizeHint();
}

QSize SliderScale::minimumSizeHint() const
{
    // Wide enough that neighbouring numbers keep a gap between them.
    const int range = std::max(m_slider->maximum() - m_slider->minimum(), 1);
    const int interval = std::max(m_slider->tickInterval(), 1);
    // Solves available * interval / range >= widest + gap, rounding up: widest 20, range 10 and
    // interval 4 need 70 pixels of handle travel.
    const int available = ((WidestText() + NumberGap) * range + interval - 1) / interval;
    return { available + HandleLength() + 2 * Overhang(), fontMetrics().height() };
}

void SliderScale::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    for (const Mark& mark : Marks())
        painter.drawText(mark.Rect, Qt::AlignHCenter | Qt::AlignTop, mark.Text);
}

} // namespace workbook

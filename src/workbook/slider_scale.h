// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors
#pragma once

#include <QList>
#include <QRect>
#include <QWidget>
#include <functional>

class QSlider;
class QStyleOptionSlider;

namespace workbook {

// The numbers of a horizontal slider's scale, drawn under its ticks: QSlider draws the marks
// alone. It lies under the slider and reaches past its ends by Overhang(), so that the numbers at
// the ends are whole.
class SliderScale : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SliderScale)

public:
    // Numbers every tick of slider (its minimum, then every tickInterval), each as label gives it.
    SliderScale(QSlider* slider, std::function<QString(int)> label, QWidget* parent);

    struct Mark
    {
        int Value;
        QString Text;
        // Where the number is drawn, in this widget's coordinates.
        QRect Rect;
    };
    QList<Mark> Marks() const;

    // How far the widest number reaches past the slider's end when centred on its end tick.
    int Overhang() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QList<int> TickValues() const;
    int WidestText() const;
    QStyleOptionSlider SliderOption() const;
    int HandleLength() const;
    // The tick of value in this widget's coordinates, as the slider's style places it.
    int TickX(int value) const;

    QSlider* m_slider;
    std::function<QString(int)> m_label;
};

} // namespace workbook

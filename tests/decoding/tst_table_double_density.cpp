// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors

#include "decoding/quantization_table_view.h"
#include "decoding/table_window.h"
#include "support/lab_test_main.h"

#include <QIcon>
#include <QImage>
#include <QPixmap>

using decoding::QuantizationTableView;

// The quantization table on a screen of twice the density (QT_SCALE_FACTOR=2): it is drawn
// with twice the pixels, not enlarged from the plain drawing.
class TestTableDoubleDensity : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void TableIsDrawnWithTwiceThePixels()
    {
        QCOMPARE(qApp->devicePixelRatio(), 2.0);
        QWidget window;
        auto* table = new QuantizationTableView(&window);
        table->resize(QuantizationTableView::PictureWidth, QuantizationTableView::PictureHeight);
        window.resize(table->size());
        window.show();
        const QImage grabbed = table->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QImage sharp = QuantizationTableView::DrawPicture(2.0).toImage().convertToFormat(QImage::Format_RGB32);
        const QImage enlarged = QuantizationTableView::DrawPicture(1.0)
                                    .toImage()
                                    .scaled(sharp.size())
                                    .convertToFormat(QImage::Format_RGB32);
        QCOMPARE(grabbed.size(), sharp.size());
        QVERIFY(grabbed == sharp);
        QVERIFY(grabbed != enlarged);
    }

    // The table window's icon comes with the decoding library itself (this test links no other
    // window library), drawn from its double-density rendering.
    void TableWindowHasItsIconAtTwiceTheDensity()
    {
        const decoding::TTable table;
        const QPixmap icon = table.windowIcon().pixmap(QSize(32, 32));
        QVERIFY(!icon.isNull());
        QCOMPARE(icon.devicePixelRatio(), 2.0);
    }
};

LAB_TEST_MAIN(TestTableDoubleDensity)
#include "tst_table_double_density.moc"

// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors

#include "forms/jpeg_region_decoder.h"
#include "forms/picture_control.h"
#include "support/lab_test_main.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

namespace {

// A gallery-sized picture: red left of x 400, blue right of it, green below y 500.
QByteArray GalleryPicture()
{
    QImage image(959, 719, QImage::Format_RGB32);
    image.fill(QColor(0, 0, 255));
    QPainter painter(&image);
    painter.fillRect(0, 0, 400, 500, QColor(255, 0, 0));
    painter.fillRect(0, 500, 959, 219, QColor(0, 255, 0));
    painter.end();
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 95);
    return data;
}

bool Near(QRgb pixel, QColor expected)
{
    return qAbs(qRed(pixel) - expected.red()) < 24 && qAbs(qGreen(pixel) - expected.green()) < 24
        && qAbs(qBlue(pixel) - expected.blue()) < 24;
}

} // namespace

class TestPictureControl : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    QString m_jpeg;

private Q_SLOTS:
    void initTestCase()
    {
        m_jpeg = m_dir.filePath(QStringLiteral("picture.jpg"));
        QFile file(m_jpeg);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(GalleryPicture());
    }

    void NeverShownIsNeverDecoded()
    {
        QWidget window;
        auto* shown = new forms::PictureControl(&window);
        auto* hidden = new forms::PictureControl(&window);
        shown->setGeometry(0, 0, 100, 100);
        hidden->setGeometry(0, 0, 713, 405);
        shown->SetPicture(m_jpeg);
        hidden->SetPicture(m_jpeg);
        hidden->hide();
        forms::PictureControl unparented(nullptr);
        unparented.SetPicture(m_jpeg);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTRY_VERIFY(shown->IsDecoded());
        QVERIFY(!hidden->IsDecoded());
        QVERIFY(!unparented.IsDecoded());
    }

    // Only the columns and rows the control can show are decoded, once, and kept for repaints.
    void DecodesTheVisibleRegionOnceOnFirstPaint()
    {
        forms::PictureControl control(nullptr);
        control.resize(713, 405);
        control.SetPicture(m_jpeg);
        QVERIFY(!control.IsDecoded());
        control.show();
        QVERIFY(QTest::qWaitForWindowExposed(&control));
        QTRY_COMPARE(control.DecodeCount(), 1);
        QCOMPARE(control.DecodedSize(), QSize(713, 405));

        control.repaint();
        control.hide();
        control.show();
        QVERIFY(QTest::qWaitForWindowExposed(&control));
        control.repaint();
        QCOMPARE(control.DecodeCount(), 1);

        const QImage shot = control.grab().toImage();
        QVERIFY(Near(shot.pixel(10, 10), QColor(255, 0, 0)));
        QVERIFY(Near(shot.pixel(600, 10), QColor(0, 0, 255)));
        QVERIFY(Near(shot.pixel(700, 400), QColor(0, 0, 255))); // clipped, not scaled
    }

    // A released picture is drawn again from a fresh decode, whole and in its place.
    void ReleasedPictureIsDecodedAgainWhenNextDrawn()
    {
        forms::PictureControl control(nullptr);
        control.resize(713, 405);
        control.SetPicture(m_jpeg);
        control.show();
        QVERIFY(QTest::qWaitForWindowExposed(&control));
        QTRY_COMPARE(control.DecodeCount(), 1);
        control.hide();
        control.Release();
        QVERIFY(!control.IsDecoded());
        QVERIFY(control.DecodedSize().isEmpty());

        control.show();
        QVERIFY(QTest::qWaitForWindowExposed(&control));
        QTRY_COMPARE(control.DecodeCount(), 2);
        QCOMPARE(control.DecodedSize(), QSize(713, 405));
        const QImage shot = control.grab().toImage();
        QVERIFY(Near(shot.pixel(10, 10), QColor(255, 0, 0)));
        QVERIFY(Near(shot.pixel(600, 10), QColor(0, 0, 255)));
    }

    void LargerControlShowsTheWholePictureUnscaled()
    {
        forms::PictureControl control(nullptr);
        control.resize(1000, 800);
        control.SetPicture(m_jpeg);
        control.show();
        QVERIFY(QTest::qWaitForWindowExposed(&control));
        QTRY_VERIFY(control.IsDecoded());
        QCOMPARE(control.DecodedSize(), QSize(959, 719));
        const QImage shot = control.grab().toImage();
        QVERIFY(Near(shot.pixel(10, 600), QColor(0, 255, 0)));
    }

    void RegionDecoderRejectsBrokenData_data()
    {
        QTest::addColumn<QByteArray>("data");
        const QByteArray whole = GalleryPicture();
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("not a jpeg") << QByteArray("GIF89a and more bytes");
        QTest::newRow("header only") << whole.left(64);
        QTest::newRow("start marker then garbage") << (QByteArray("\xFF\xD8\xFF\xE0", 4) + QByteArray(200, '\x55'));
    }
    void RegionDecoderRejectsBrokenData()
    {
        QFETCH(QByteArray, data);
        QVERIFY(forms::DecodeJpegRegion(data, QSize(713, 405)).isNull());
    }

    // A picture cut off after its header decodes as far as it goes without crashing.
    void TruncatedPictureDoesNotCrash()
    {
        const QByteArray whole = GalleryPicture();
        const QImage partial = forms::DecodeJpegRegion(whole.left(whole.size() / 3), QSize(713, 405));
        QVERIFY(partial.isNull() || partial.size() == QSize(713, 405));
    }
};

LAB_TEST_MAIN(TestPictureControl)
#include "tst_picture_control.moc"

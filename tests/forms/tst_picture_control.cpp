// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors

#include "forms/jpeg_region_decoder.h"
#include "forms/picture_control.h"
#include "support/lab_test_main.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdio>
#include <cstdlib>

#include <jpeglib.h>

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

// A picture whose colour changes from pixel to pixel, so that a row decoded from the wrong
// context shows.
QImage SpeckledPicture(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    QRandomGenerator colours(11);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            image.setPixel(x, y, qRgb(x * 255 / size.width(), int(colours.bounded(256)), y * 255 / size.height()));
    return image;
}

enum class Sampling { Yuv420, Yuv422, Yuv444, Grey, Progressive420 };

// The picture as libjpeg writes it, with a restart marker after every `restartRows` rows of
// MCUs (none for 0).
QByteArray Encode(const QImage& picture, Sampling sampling, int restartRows)
{
    const bool grey = sampling == Sampling::Grey;
    const QImage rows = picture.convertToFormat(grey ? QImage::Format_Grayscale8 : QImage::Format_RGB888);
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* bytes = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &bytes, &size);
    info.image_width = JDIMENSION(rows.width());
    info.image_height = JDIMENSION(rows.height());
    info.input_components = grey ? 1 : 3;
    info.in_color_space = grey ? JCS_GRAYSCALE : JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 90, TRUE);
    info.restart_in_rows = restartRows;
    if (sampling == Sampling::Yuv422)
        info.comp_info[0].v_samp_factor = 1;
    if (sampling == Sampling::Yuv444)
        info.comp_info[0].h_samp_factor = info.comp_info[0].v_samp_factor = 1;
    if (sampling == Sampling::Progressive420)
        jpeg_simple_progression(&info);
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        JSAMPROW row = const_cast<uchar*>(rows.constScanLine(int(info.next_scanline)));
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    const QByteArray data(reinterpret_cast<const char*>(bytes), qsizetype(size));
    std::free(bytes);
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

    // A picture with a restart marker after every row of MCUs has the rows of the region cut
    // between two decoders; the pixels are those one decoder gives, at the cut too.
    void RowsCutInTwoDecodeAsOne_data()
    {
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<Sampling>("sampling");
        QTest::addColumn<int>("restartRows");
        QTest::addColumn<QSize>("region");
        QTest::addColumn<bool>("cut");
        const QSize gallery(959, 719);
        QTest::newRow("gallery page, 4:2:0") << gallery << Sampling::Yuv420 << 1 << QSize(713, 405) << true;
        QTest::newRow("whole picture") << gallery << Sampling::Yuv420 << 1 << gallery << true;
        QTest::newRow("region beyond the picture") << QSize(300, 100) << Sampling::Yuv420 << 1 << QSize(500, 500) << true;
        QTest::newRow("4:2:2") << QSize(400, 300) << Sampling::Yuv422 << 1 << QSize(333, 251) << true;
        QTest::newRow("4:4:4") << QSize(400, 300) << Sampling::Yuv444 << 1 << QSize(333, 251) << true;
        QTest::newRow("grey") << QSize(400, 300) << Sampling::Grey << 1 << QSize(333, 251) << true;
        QTest::newRow("no restart markers") << gallery << Sampling::Yuv420 << 0 << QSize(713, 405) << false;
        QTest::newRow("a marker every two rows") << gallery << Sampling::Yuv420 << 2 << QSize(713, 405) << false;
        QTest::newRow("progressive") << gallery << Sampling::Progressive420 << 1 << QSize(713, 405) << false;
        QTest::newRow("three rows of MCUs shown") << gallery << Sampling::Yuv420 << 1 << QSize(713, 48) << false;
    }
    void RowsCutInTwoDecodeAsOne()
    {
        QFETCH(QSize, picture);
        QFETCH(Sampling, sampling);
        QFETCH(int, restartRows);
        QFETCH(QSize, region);
        QFETCH(bool, cut);
        const QByteArray data = Encode(SpeckledPicture(picture), sampling, restartRows);
        QCOMPARE(forms::CanSplitJpegRows(data, region), cut);
        const QImage single = forms::DecodeJpegRegion(data, region, forms::RowSplit::Never);
        QCOMPARE(single.size(), region.boundedTo(picture));
        QCOMPARE(forms::DecodeJpegRegion(data, region), single);
    }

    // Damage in the rows of the lower decoder, or in the markers the rows are cut by.
    void DamagedRowsDoNotCrash_data()
    {
        QTest::addColumn<QByteArray>("data");
        const QByteArray whole = Encode(SpeckledPicture(QSize(959, 719)), Sampling::Yuv420, 1);
        const qsizetype lower = whole.size() * 2 / 5; // within the rows of the lower decoder
        QByteArray garbage = whole;
        garbage.replace(lower, 400, QByteArray(400, '\x5A'));
        QByteArray marker = whole;
        marker.replace(lower, 2, QByteArray("\xFF\xC4", 2));
        QByteArray swapped = whole;
        const qsizetype restart = swapped.indexOf(QByteArray("\xFF\xD3", 2), lower);
        QVERIFY(restart > 0);
        swapped[restart + 1] = '\xD5';
        QTest::newRow("garbage bytes") << garbage;
        QTest::newRow("a marker in the data") << marker;
        QTest::newRow("restart markers out of order") << swapped;
        QTest::newRow("cut off in the lower rows") << whole.left(lower);
    }
    void DamagedRowsDoNotCrash()
    {
        QFETCH(QByteArray, data);
        const QImage decoded = forms::DecodeJpegRegion(data, QSize(713, 405));
        QVERIFY(decoded.isNull() || decoded.size() == QSize(713, 405));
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

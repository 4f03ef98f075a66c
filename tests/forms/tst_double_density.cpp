// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors

// Runs at QT_SCALE_FACTOR=2 (see CMakeLists.txt): every widget is drawn at device pixel ratio 2.

#include "forms/form_window.h"
#include "forms/glyph_button.h"
#include "forms/image_files.h"
#include "forms/picture_control.h"
#include "imaging/jpeg_region_decoder.h"
#include "support/jpeg_fixtures.h"
#include "support/lab_test_main.h"

#include <QFile>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QTemporaryDir>

namespace {

QImage Doubled(const QImage& image)
{
    return image.scaled(image.size() * 2, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

// The pixels in which two images of one size differ; -1 when their sizes differ.
int Differences(const QImage& a, const QImage& b)
{
    if (a.size() != b.size())
        return -1;
    const QImage left = a.convertToFormat(QImage::Format_ARGB32);
    const QImage right = b.convertToFormat(QImage::Format_ARGB32);
    int differences = 0;
    for (int y = 0; y < left.height(); ++y)
        for (int x = 0; x < left.width(); ++x)
            differences += left.pixel(x, y) != right.pixel(x, y) ? 1 : 0;
    return differences;
}

// A picture file decoded as the picture control decodes it, as far as a region of this size.
QImage Decoded(const QString& path, QSize region)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray data = file.readAll();
    if (imaging::LooksLikeJpeg(data))
        return imaging::DecodeJpegRegion(data, region);
    return QImage::fromData(data).copy(QRect(QPoint(0, 0), region));
}

} // namespace

class TestDoubleDensity : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QCOMPARE(qApp->devicePixelRatio(), 2.0); }

    void TwinIsNamedAfterQtsConvention_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("twin");
        QTest::newRow("resource") << QStringLiteral(":/glyphs/exit.png") << QStringLiteral(":/glyphs/exit@2x.png");
        QTest::newRow("dot in a folder name")
            << QStringLiteral("/tmp/a.b/c.jpg") << QStringLiteral("/tmp/a.b/c@2x.jpg");
        QTest::newRow("no extension") << QStringLiteral("/tmp/a.b/picture") << QStringLiteral("/tmp/a.b/picture@2x");
    }
    void TwinIsNamedAfterQtsConvention()
    {
        QFETCH(QString, path);
        QFETCH(QString, twin);
        QCOMPARE(forms::DoubleDensityPath(path), twin);
    }

    // The glyph in its place on the button is the double-density rendering, pixel for pixel, with
    // its key colour transparent; the plain glyph doubled would differ.
    void GlyphButtonDrawsTheDoubleDensityGlyph_data()
    {
        QTest::addColumn<QString>("glyph");
        QTest::addColumn<bool>("enabled");
        for (const char* glyph : { "help", "test", "work", "practic", "samples", "exit" }) {
            QTest::addRow("%s, enabled", glyph) << QString::fromLatin1(glyph) << true;
            QTest::addRow("%s, disabled", glyph) << QString::fromLatin1(glyph) << false;
        }
    }
    void GlyphButtonDrawsTheDoubleDensityGlyph()
    {
        QFETCH(QString, glyph);
        QFETCH(bool, enabled);
        const QString path = QStringLiteral(":/glyphs/%1.png").arg(glyph);
        forms::GlyphButton button(nullptr);
        button.resize(169, 33);
        button.setText(QStringLiteral("Выход"));
        button.SetGlyph(path);
        button.setEnabled(enabled);
        const QPixmap grabbed = button.grab();
        QCOMPARE(grabbed.devicePixelRatio(), 2.0);
        const QImage shot = grabbed.toImage();

        // The glyph's place, laid out in the button's own units as at ratio 1, in screen pixels.
        const int captionWidth = button.fontMetrics().horizontalAdvance(button.text());
        const QPoint corner = 2 * QPoint((169 - (16 + button.Spacing() + captionWidth)) / 2, (33 - 16) / 2);

        const QImage twin = forms::ReadPng(forms::DoubleDensityPath(path));
        QCOMPARE(twin.size(), QSize(64, 32));
        const QRgb key = twin.pixel(0, 31) | 0xff000000u;
        const QImage dense = twin.copy(enabled ? 0 : 32, 0, 32, 32);
        const QImage doubled = Doubled(forms::ReadPng(path).copy(enabled ? 0 : 16, 0, 16, 16));
        const QRgb face = button.palette().color(QPalette::Button).rgb();
        int unlikeDoubled = 0;
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) {
                const QRgb drawn = dense.pixel(x, y) | 0xff000000u;
                const QRgb shown = shot.pixel(corner + QPoint(x, y)) | 0xff000000u;
                const QRgb expected = drawn == key ? face : drawn;
                QVERIFY2(shown == expected, qPrintable(QStringLiteral("pixel %1,%2").arg(x).arg(y)));
                unlikeDoubled += drawn != (doubled.pixel(x, y) | 0xff000000u) ? 1 : 0;
            }
        QVERIFY2(
            unlikeDoubled >= 8, qPrintable(QStringLiteral("%1 pixels unlike the glyph doubled").arg(unlikeDoubled)));
    }

    // The control decodes the twin's region of twice its size and draws it unscaled: the drawn
    // pixels are the twin's, not the plain picture's doubled.
    void PictureControlDrawsTheDoubleDensityPicture_data()
    {
        QTest::addColumn<QString>("picture");
        QTest::addColumn<QSize>("size");
        QTest::newRow("gallery page, JPEG") << QStringLiteral(":/gallery/image01.jpg") << QSize(713, 405);
        QTest::newRow("axes, PNG") << QStringLiteral(":/pictures/axes.png") << QSize(251, 221);
    }
    void PictureControlDrawsTheDoubleDensityPicture()
    {
        QFETCH(QString, picture);
        QFETCH(QSize, size);
        forms::PictureControl control(nullptr);
        control.resize(size);
        control.SetPicture(picture);
        const QImage shot = control.grab().toImage();
        QCOMPARE(control.DecodeCount(), 1);
        QCOMPARE(control.DecodedSize(), size * 2);

        const QImage dense = Decoded(forms::DoubleDensityPath(picture), size * 2);
        QCOMPARE(dense.size(), size * 2);
        QCOMPARE(Differences(shot, dense), 0);
        QVERIFY(Differences(shot, Doubled(Decoded(picture, size))) > 0);

        control.repaint();
        QCOMPARE(control.DecodeCount(), 1);
    }

    // A picture without a twin is decoded at its own size and drawn enlarged, as before there
    // were twins.
    void PictureWithoutATwinIsDrawnEnlarged()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("picture.jpg"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(testing::GalleryPicture());
        file.close();

        forms::PictureControl control(nullptr);
        control.resize(713, 405);
        control.SetPicture(path);
        const QImage shot = control.grab().toImage();
        QCOMPARE(control.DecodedSize(), QSize(713, 405));
        QCOMPARE(shot.size(), QSize(1426, 810));
        QCOMPARE(Differences(shot, Doubled(Decoded(path, QSize(713, 405)))), 0);
    }

    // A window's icon gives the double-density rendering at ratio 2.
    void WindowIconHoldsTheDoubleDensityIcon()
    {
        const QString path = QStringLiteral(":/icons/main.png");
        forms::FormWindow window({ QStringLiteral("Icon"), QSize(200, 100), std::nullopt, QColor(), path });
        const QPixmap icon = window.windowIcon().pixmap(QSize(32, 32));
        QCOMPARE(icon.devicePixelRatio(), 2.0);
        const QImage shown = icon.toImage();
        QCOMPARE(Differences(shown, forms::ReadPng(forms::DoubleDensityPath(path))), 0);
        QVERIFY(Differences(shown, Doubled(forms::ReadPng(path))) > 0);
    }
};

LAB_TEST_MAIN(TestDoubleDensity)
#include "tst_double_density.moc"

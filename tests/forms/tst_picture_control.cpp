// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors

#include "forms/picture_control.h"
#include "imaging/jpeg_region_decoder.h"
#include "support/jpeg_fixtures.h"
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

using namespace testing;

// Checks when forms::PictureControl decodes its JPEG file and how much of it. One fixture picture,
// written to a temporary folder before the tests, is given by path to controls of several sizes;
// the tests then show or grab the controls and look at the decode counter, the decoded size and a
// few pixels. Decoding belongs to painting, so SetPicture alone must leave a control undecoded.
// The row test writes its own file and shares one worker between its data rows.
class TestPictureControl : public QObject
{
    Q_OBJECT

private:
    imaging::RowWorker m_worker; // cuts the pictures in two for the controls handed it
    QTemporaryDir m_dir;
    QString m_jpeg;

    // The data written to a file of the test's folder: its path, or empty when it was not written.
    QString Written(const QString& name, const QByteArray& data) const
    {
        const QString path = m_dir.filePath(name);
        QFile file(path);
        // Opening for writing truncates, so a name may be used again, as rows.jpg is for each data
        // row.
        return file.open(QIODevice::WriteOnly) && file.write(data) == data.size() ? path : QString();
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_jpeg = Written(QStringLiteral("picture.jpg"), GalleryPicture());
        QVERIFY(!m_jpeg.isEmpty());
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
        // Hidden explicitly, or window.show() would show this child along with its parent.
        hidden->hide();
        forms::PictureControl unparented(nullptr);
        unparented.SetPicture(m_jpeg);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // The shown control's decode proves that the window has been painted; only then do the two
        // negative checks mean anything.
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
        // Scaled to fit, this point would show the picture's pixel near (941, 710); unscaled it is
        // the picture's own (700, 400).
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
        // Hidden before the release, so that no repaint can decode the picture again ahead of the
        // checks.
        control.hide();
        control.Release();
        QVERIFY(!control.IsDecoded());
        QVERIFY(control.DecodedSize().isEmpty());

        control.show();
        QVERIFY(QTest::qWaitForWindowExposed(&control));
        // Release does not reset the counter: the second decode makes it 2.
        QTRY_COMPARE(control.DecodeCount(), 2);
        QCOMPARE(control.DecodedSize(), QSize(713, 405));
        const QImage shot = control.grab().toImage();
        QVERIFY(Near(shot.pixel(10, 10), QColor(255, 0, 0)));
        QVERIFY(Near(shot.pixel(600, 10), QColor(0, 0, 255)));
    }

    // A control handed a worker has its pictures' lower rows decoded there; one without decodes
    // them alone. Both draw the pixels one decoder gives.
    void RowsAreCutOnlyForAControlHandedTheWorker_data()
    {
        QTest::addColumn<bool>("handed");
        QTest::newRow("handed the worker") << true;
        QTest::newRow("without a worker") << false;
    }
    void RowsAreCutOnlyForAControlHandedTheWorker()
    {
        QFETCH(bool, handed);
        const QSize size(713, 405);
        const QByteArray data = Encode(SpeckledPicture(size), Sampling::Yuv420, 1);
        // Without this check, the row without a worker would also pass for a picture that cannot
        // be cut at all.
        QVERIFY(imaging::CanSplitJpegRows(data, size));
        const QString path = Written(QStringLiteral("rows.jpg"), data);
        QVERIFY(!path.isEmpty());

        forms::PictureControl control(nullptr);
        control.resize(size);
        if (handed)
            control.SetRowWorker(&m_worker);
        control.SetPicture(path);
        // The data rows share the worker and its count carries over from one to the next, so only
        // the difference tells what this control's decode added.
        const int cutBefore = m_worker.PicturesCut();
        // grab() paints the control although it was never shown, so the decode is over when it
        // returns. Comparing QImages also compares their formats, hence the conversion.
        const QImage shot = control.grab().toImage().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(control.DecodeCount(), 1);
        QCOMPARE(m_worker.PicturesCut() - cutBefore, handed ? 1 : 0);
        QCOMPARE(shot, imaging::DecodeJpegRegion(data, size));
    }

    void LargerControlShowsTheWholePictureUnscaled()
    {
        forms::PictureControl control(nullptr);
        control.resize(1000, 800);
        control.SetPicture(m_jpeg);
        control.show();
        QVERIFY(QTest::qWaitForWindowExposed(&control));
        QTRY_VERIFY(control.IsDecoded());
        // The control is larger than the picture both ways, so the picture's own 959 x 719 sets
        // the decoded size.
        QCOMPARE(control.DecodedSize(), QSize(959, 719));
        const QImage shot = control.grab().toImage();
        QVERIFY(Near(shot.pixel(10, 600), QColor(0, 255, 0)));
    }
};

LAB_TEST_MAIN(TestPictureControl)
#include "tst_picture_control.moc"

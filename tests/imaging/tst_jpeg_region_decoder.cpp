// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors

#include "imaging/jpeg_region_decoder.h"
#include "support/jpeg_fixtures.h"

#include <QTest>

using namespace testing;

// The region decoder alone, without any widget.
class TestJpegRegionDecoder : public QObject
{
    Q_OBJECT

private:
    imaging::RowWorker m_worker;

private Q_SLOTS:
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
        QVERIFY(imaging::DecodeJpegRegion(data, QSize(713, 405), &m_worker).isNull());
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
        QTest::newRow("region beyond the picture")
            << QSize(300, 100) << Sampling::Yuv420 << 1 << QSize(500, 500) << true;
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
        QCOMPARE(imaging::CanSplitJpegRows(data, region), cut);
        const QImage single = imaging::DecodeJpegRegion(data, region);
        QCOMPARE(single.size(), region.boundedTo(picture));
        const int cutBefore = m_worker.PicturesCut();
        QCOMPARE(imaging::DecodeJpegRegion(data, region, &m_worker), single);
        QCOMPARE(m_worker.PicturesCut() - cutBefore, cut ? 1 : 0);
    }

    // A picture is cut only for the worker it is handed with, whichever other workers exist;
    // without one the calling thread decodes it whole.
    void PicturesAreCutForTheWorkerHanded()
    {
        const QByteArray data = Encode(SpeckledPicture(QSize(959, 719)), Sampling::Yuv420, 1);
        const QSize region(713, 405);
        QVERIFY(imaging::CanSplitJpegRows(data, region));
        const int cutBefore = m_worker.PicturesCut();
        imaging::RowWorker newer;
        const QImage single = imaging::DecodeJpegRegion(data, region);
        QCOMPARE(newer.PicturesCut(), 0);
        QCOMPARE(m_worker.PicturesCut(), cutBefore);
        QCOMPARE(imaging::DecodeJpegRegion(data, region, &m_worker), single);
        QCOMPARE(m_worker.PicturesCut(), cutBefore + 1);
        QCOMPARE(newer.PicturesCut(), 0);
        QCOMPARE(imaging::DecodeJpegRegion(data, region, &newer), single);
        QCOMPARE(newer.PicturesCut(), 1);
        QCOMPARE(m_worker.PicturesCut(), cutBefore + 1);
    }

    // Pictures cut one right after another: the worker is handed the next job while it may
    // still be returning from the last one.
    void PicturesCutOneAfterAnother()
    {
        const QByteArray data = Encode(SpeckledPicture(QSize(320, 240)), Sampling::Yuv420, 1);
        const QSize region(320, 240);
        QVERIFY(imaging::CanSplitJpegRows(data, region));
        const QImage single = imaging::DecodeJpegRegion(data, region);
        const int cutBefore = m_worker.PicturesCut();
        for (int picture = 0; picture < 200; ++picture)
            QCOMPARE(imaging::DecodeJpegRegion(data, region, &m_worker), single);
        QCOMPARE(m_worker.PicturesCut() - cutBefore, 200);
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
        swapped.data()[restart + 1] = '\xD5';
        QTest::newRow("garbage bytes") << garbage;
        QTest::newRow("a marker in the data") << marker;
        QTest::newRow("restart markers out of order") << swapped;
        QTest::newRow("cut off in the lower rows") << whole.left(lower);
    }
    void DamagedRowsDoNotCrash()
    {
        QFETCH(QByteArray, data);
        const QImage decoded = imaging::DecodeJpegRegion(data, QSize(713, 405), &m_worker);
        QVERIFY(decoded.isNull() || decoded.size() == QSize(713, 405));
    }

    // A picture cut off after its header decodes as far as it goes without crashing.
    void TruncatedPictureDoesNotCrash()
    {
        const QByteArray whole = GalleryPicture();
        const QImage partial = imaging::DecodeJpegRegion(whole.left(whole.size() / 3), QSize(713, 405), &m_worker);
        QVERIFY(partial.isNull() || partial.size() == QSize(713, 405));
    }
};

QTEST_GUILESS_MAIN(TestJpegRegionDecoder)
#include "tst_jpeg_region_decoder.moc"

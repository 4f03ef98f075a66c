// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors

#include "workbook/content/noise_table.h"

#include <QTest>
#include <cmath>

using namespace workbook::content;

// The shape of the noise picture: what a lecture on companding says it shows.
class TestNoiseTable : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void LevelsRunFromZeroToMinusSixtyInStepsOfFive()
    {
        const QList<NoisePoint> table = NoiseTable();
        QCOMPARE(table.size(), 13);
        for (int i = 0; i < table.size(); ++i)
            QCOMPARE(table[i].LevelDb, -5 * i);
    }

    // The reference page's curves: every decibel from +3 down to -60, the table's points among them.
    void CurveRunsEveryDecibelFromPlusThree()
    {
        const QList<NoisePoint> curve = NoiseCurve();
        QCOMPARE(curve.size(), 64);
        for (int i = 0; i < curve.size(); ++i)
            QCOMPARE(curve[i].LevelDb, 3 - i);
        for (const NoisePoint& point : NoiseTable()) {
            const NoisePoint& same = curve[3 - point.LevelDb];
            QCOMPARE(same.ALawDb, point.ALawDb);
            QCOMPARE(same.UniformDb, point.UniformDb);
        }
    }

    // Above 0 dB the sine's peaks are cut off at the top step: both quantizers get noisier with
    // every decibel, where below 0 dB they do not.
    void OverloadAboveZeroDecibels()
    {
        const QList<NoisePoint> curve = NoiseCurve();
        for (int i = 0; i < 3; ++i) {
            QVERIFY2(curve[i].ALawDb < curve[i + 1].ALawDb - 1, qPrintable(QString::number(curve[i].LevelDb)));
            QVERIFY2(curve[i].UniformDb < curve[i + 1].UniformDb - 1, qPrintable(QString::number(curve[i].LevelDb)));
        }
    }

    void ALawStaysNearlyFlatWhileUniformFallsWithTheSignal()
    {
        const QList<NoisePoint> table = NoiseTable();
        // Full scale: the 8-bit uniform quantizer's 6.02 * 8 + 1.76 dB, the A-law scale well below it.
        QVERIFY(std::abs(table[0].UniformDb - 49.9) < 0.5);
        QVERIFY(table[0].ALawDb > 35 && table[0].ALawDb < table[0].UniformDb - 5);
        for (int i = 0; i < table.size(); ++i) {
            const NoisePoint& point = table[i];
            const QByteArray where = QByteArray::number(point.LevelDb);
            // Over 0 to -35 dB the A-law SNR stays within a few dB of 38 dB.
            if (point.LevelDb >= -35)
                QVERIFY2(point.ALawDb > 34 && point.ALawDb < 41, where);
            // While the signal spans many of its steps, the uniform SNR falls by about as much as the signal.
            if (i > 0 && point.LevelDb >= -30)
                QVERIFY2(std::abs(table[i - 1].UniformDb - point.UniformDb - 5) < 1.0, where);
            // Below -15 dB the small steps near zero win: A-law is the better one, and increasingly so.
            if (point.LevelDb <= -15)
                QVERIFY2(point.ALawDb > point.UniformDb, where);
            if (point.LevelDb <= -25)
                QVERIFY2(point.ALawDb - point.UniformDb > 10, where);
        }
    }

    // The decoder adds half a step: reconstructing at the lower level instead would be far noisier,
    // so a table that forgot the correction shows here.
    void ReconstructionInTheMiddleOfTheStep()
    {
        // A sine of amplitude 1000 with A-law steps of 32 near its peak: a mid-step error is
        // uniform over +-16 and the SNR is about 38 dB; at the lower level it would be some 6 dB worse.
        QVERIFY(SineSnrDb(Coder::ALaw, 1000) > 36);
        // A sine smaller than one uniform step is all noise.
        QVERIFY(SineSnrDb(Coder::Uniform8, 4) < 0);
    }

    void FormatIsTabSeparatedWithOneDecimal()
    {
        const QStringList lines = FormatNoiseTable({ { 0, 38.94, 49.87 }, { -5, 36.0, -3.26 } });
        QCOMPARE(lines, QStringList({ "0\t38.9\t49.9", "-5\t36.0\t-3.3" }));
    }
};

QTEST_GUILESS_MAIN(TestNoiseTable)
#include "tst_noise_table.moc"

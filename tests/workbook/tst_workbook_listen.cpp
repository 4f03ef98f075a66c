// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors

#include "support/sound_fixtures.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <memory>
#include <sndfile.h>
#include <vector>

// The listen command without a file plays its sound through the PulseAudio server that
// ./test.sh starts, on a null sink of this test's own, and returns once the sound has been heard
// to its end. Without PULSE_SERVER the test is skipped: nothing may be heard from a test.
class TestWorkbookListen : public QObject
{
    Q_OBJECT

private:
    QString m_sink;
    std::unique_ptr<testing::NullSink> m_nullSink;
    QTemporaryDir m_dir;

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        if (qEnvironmentVariableIsEmpty("PULSE_SERVER"))
            QSKIP("PULSE_SERVER is not set: run ./test.sh, which starts a private PulseAudio server for this test");
        m_sink = QStringLiteral("workbook_listen_%1").arg(QCoreApplication::applicationPid());
        m_nullSink = std::make_unique<testing::NullSink>(m_sink);
        QVERIFY(m_nullSink->Loaded());
    }
    void cleanupTestCase() { m_nullSink.reset(); }

    // A second and a half of a 440 Hz tone through the 12-bit coder at 0 dB: all of it is heard,
    // at the input's loudness, before the command returns (a command that returned at once would
    // take its stream with it).
    void PlaysToTheEnd()
    {
        constexpr int Rate = 22050;
        constexpr double Amplitude = 0.3;
        const QString input = m_dir.filePath(QStringLiteral("тон.wav"));
        QVERIFY(testing::WriteWav(input, SF_FORMAT_WAV | SF_FORMAT_PCM_16, Rate, 1, Rate * 3 / 2,
            [](qint64 frame, int) { return Amplitude * std::sin(2.0 * M_PI * 440.0 * double(frame) / Rate); }));

        constexpr int RecordRate = 48000;
        testing::SpawnedProgram parec(QStringLiteral("parec"),
            { QStringLiteral("--device=%1.monitor").arg(m_sink), QStringLiteral("--raw"),
                QStringLiteral("--format=float32le"), QStringLiteral("--rate=%1").arg(RecordRate),
                QStringLiteral("--channels=1"), QStringLiteral("--latency-msec=20") });
        QVERIFY(parec.Started());
        QTest::qWait(300); // the recording stream is up before the sound starts

        QProcess listen;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("PULSE_SINK"), m_sink);
        listen.setProcessEnvironment(environment);
        listen.start(QStringLiteral(WORKBOOK_PROGRAM),
            { QStringLiteral("listen"), QStringLiteral("--coder"), QStringLiteral("uniform12"),
                QStringLiteral("--level"), QStringLiteral("0"), QStringLiteral("--input"), input });
        QVERIFY(listen.waitForFinished(30000));
        QCOMPARE(listen.exitStatus(), QProcess::NormalExit);
        QCOMPARE(listen.exitCode(), 0);
        QVERIFY(listen.readAllStandardOutput().startsWith("ОСШ: "));
        QTest::qWait(300);
        parec.Stop();

        const std::vector<float> heard = testing::Float32Samples(parec.Output());
        const auto sounding = [](float x) { return std::abs(x) > Amplitude / 3; };
        const auto begin = std::find_if(heard.begin(), heard.end(), sounding);
        const auto end = std::find_if(heard.rbegin(), heard.rend(), sounding).base();
        QVERIFY2(begin < end, "nothing was heard");
        const double seconds = double(end - begin) / RecordRate;
        QVERIFY2(std::abs(seconds - 1.5) < 0.05, qPrintable(QString::number(seconds)));
        double power = 0.0;
        for (auto sample = begin; sample != end; ++sample)
            power += double(*sample) * *sample;
        const double rms = std::sqrt(power / double(end - begin));
        QVERIFY2(std::abs(rms / (Amplitude / std::sqrt(2.0)) - 1.0) < 0.2, qPrintable(QString::number(rms)));
    }
};

QTEST_GUILESS_MAIN(TestWorkbookListen)
#include "tst_workbook_listen.moc"

// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors

#include "support/sound_fixtures.h"
#include "workbook/content/sound_file.h"

#include <QTemporaryDir>
#include <QTest>
#include <cmath>
#include <sndfile.h>

using namespace workbook::content;

// The demonstration's sound files: any file the lab's clips could be, mixed to one channel; the
// result written as a 16-bit WAV.
class TestSoundFile : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;

private Q_SLOTS:
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    // The channels' mean, at the file's rate, from every encoding libsndfile reads.
    void ChannelsAreMixedToOne_data()
    {
        QTest::addColumn<int>("format");
        QTest::addColumn<int>("rate");
        QTest::addColumn<int>("channels");
        QTest::addColumn<double>("tolerance");
        QTest::newRow("16-bit mono") << (SF_FORMAT_WAV | SF_FORMAT_PCM_16) << 22050 << 1 << 1.0 / 32768;
        QTest::newRow("16-bit stereo") << (SF_FORMAT_WAV | SF_FORMAT_PCM_16) << 44100 << 2 << 1.0 / 32768;
        QTest::newRow("float, 6 channels") << (SF_FORMAT_WAV | SF_FORMAT_FLOAT) << 48000 << 6 << 1e-6;
#ifndef _WIN32 // the Windows build's libsndfile reads WAV only
        QTest::newRow("FLAC stereo") << (SF_FORMAT_FLAC | SF_FORMAT_PCM_16) << 8000 << 2 << 1.0 / 32768;
#endif
    }
    void ChannelsAreMixedToOne()
    {
        QFETCH(int, format);
        QFETCH(int, rate);
        QFETCH(int, channels);
        QFETCH(double, tolerance);
        const auto value = [](qint64 frame, int channel) { return 0.1 * (channel + 1) * std::sin(0.01 * frame); };
        const QString path = m_dir.filePath(QStringLiteral("mixed-%1-%2").arg(rate).arg(channels));
        const qint64 frames = 10000; // more than a chunk of the reader's
        QVERIFY(testing::WriteWav(path, format, rate, channels, frames, value));
        const Sound sound = ReadSound(path);
        QVERIFY2(sound.Problem.isEmpty(), qPrintable(sound.Problem));
        QCOMPARE(sound.Rate, rate);
        QCOMPARE(qint64(sound.Samples.size()), frames);
        for (qint64 frame = 0; frame < frames; frame += 97) {
            double mean = 0.0;
            for (int channel = 0; channel < channels; ++channel)
                mean += value(frame, channel) / channels;
            QVERIFY2(std::abs(sound.Samples[std::size_t(frame)] - mean) <= tolerance * channels,
                qPrintable(QString::number(frame)));
        }
    }

    // A float file's values beyond full scale are kept (the level is set by the peak); one that is
    // not a number is silence.
    void FloatValuesAsTheyAre()
    {
        const QString path = m_dir.filePath(QStringLiteral("float.wav"));
        QVERIFY(testing::WriteWav(path, SF_FORMAT_WAV | SF_FORMAT_FLOAT, 8000, 1, 3, [](qint64 frame, int) {
            return frame == 0 ? 4.0 : frame == 1 ? std::nan("") : -0.5;
        }));
        const Sound sound = ReadSound(path);
        QVERIFY(sound.Problem.isEmpty());
        QCOMPARE(sound.Samples, (std::vector<float> { 4.0f, 0.0f, -0.5f }));
    }

    // A 16-bit PCM mono WAV at the rate, holding the samples to the rounding, clipped at full scale.
    void WrittenAsSixteenBitWav()
    {
        const QString path = m_dir.filePath(QStringLiteral("written.wav"));
        std::vector<float> samples(30000);
        for (std::size_t i = 0; i < samples.size(); ++i)
            samples[i] = float(0.7 * std::sin(0.003 * double(i)));
        samples[10] = 1.2f;
        samples[11] = -3.0f;
        QCOMPARE(WriteSound(samples, 11025, path), QString());

        SF_INFO info {};
        SNDFILE* file = testing::OpenSoundFile(path, SFM_READ, &info);
        QVERIFY(file);
        std::vector<float> read(samples.size() + 1);
        const sf_count_t got = sf_readf_float(file, read.data(), sf_count_t(read.size()));
        sf_close(file);
        QCOMPARE(info.format, SF_FORMAT_WAV | SF_FORMAT_PCM_16);
        QCOMPARE(info.channels, 1);
        QCOMPARE(info.samplerate, 11025);
        QCOMPARE(info.frames, sf_count_t(samples.size()));
        QCOMPARE(got, info.frames);
        samples[10] = 32767.0f / 32768.0f;
        samples[11] = -1.0f;
        for (std::size_t i = 0; i < samples.size(); ++i)
            QVERIFY2(std::abs(read[i] - samples[i]) <= 0.5f / 32768.0f, qPrintable(QString::number(i)));
    }
};

QTEST_GUILESS_MAIN(TestSoundFile)
#include "tst_sound_file.moc"

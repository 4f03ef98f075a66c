// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors

#include "lab/lab_error.h"
#include "narration/wav_frame_source.h"
#include "support/lab_test_main.h"
#include "support/sound_fixtures.h"

#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cmath>
#include <cstring>
#include <limits>
#include <sndfile.h>
#include <vector>

using narration::WavFrameSource;

namespace {

// A test signal that tells the channels apart: channel 0 a slow sine, channel c its negative
// at 1 / (c + 1) of its amplitude.
double Sample(qint64 frame, int channel, int rate)
{
    // A 50 Hz sine: at 8000 Hz a period takes 160 frames, so frame 40 is the peak, 0.6 in channel
    // 0, -0.3 in channel 1 and -0.2 in channel 2.
    const double value = 0.6 * std::sin(2.0 * M_PI * 50.0 * double(frame) / rate);
    return channel == 0 ? value : -value / (channel + 1);
}

// Everything the source delivers, read in pieces of `piece` bytes.
QByteArray ReadAll(WavFrameSource& source, qint64 piece = 4096)
{
    QByteArray all;
    // Left uninitialised because only the bytes that a read reports are copied out of it.
    QByteArray buffer(int(piece), Qt::Uninitialized);
    for (;;) {
        const qint64 got = source.read(buffer.data(), piece);
        // Zero and a negative result both end the loop, so the callers compare the total size to
        // notice a stream that stopped early.
        if (got <= 0)
            break;
        all.append(buffer.constData(), int(got));
    }
    return all;
}

// Copies the bytes instead of casting the pointer, which keeps clear of alignment and aliasing
// rules. Bytes that do not fill a float at the end are dropped: 10 bytes give 2 values.
std::vector<float> Floats(const QByteArray& bytes)
{
    std::vector<float> values(std::size_t(bytes.size()) / sizeof(float));
    std::memcpy(values.data(), bytes.constData(), values.size() * sizeof(float));
    return values;
}

} // namespace

// Each test makes a file, opens it with WavFrameSource::Open and, where that succeeds, opens the
// result again as a QIODevice before reading. The expected samples come from the same function
// that filled the file, so no reference recordings are needed.
class TestWavFrameSource : public QObject
{
    Q_OBJECT

private:
    // Shared by the tests that call Path, and removed with the test object. They use different
    // file names; the encoding rows write the same name again, one after another.
    QTemporaryDir m_dir;

    QString Path(const QString& name) const { return m_dir.filePath(name); }

private Q_SLOTS:
    // When this check fails, Qt Test runs none of the test functions, so they may rely on the
    // directory.
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    // Every encoding the lab accepts, and layouts and rates beyond what a sound server takes:
    // opened, described and delivered as the same audio, as floats in the file's own layout.
    void EncodingsAreDeliveredUnchanged_data()
    {
        QTest::addColumn<int>("format");
        QTest::addColumn<int>("rate");
        QTest::addColumn<int>("channels");
        QTest::addColumn<double>("tolerance"); // libsndfile writes with 2^(bits-1) - 1 and reads with 2^(bits-1)
        QTest::newRow("8-bit mono 8000 Hz") << (SF_FORMAT_WAV | SF_FORMAT_PCM_U8) << 8000 << 1 << 2.0 / 128;
        QTest::newRow("8-bit stereo 22050 Hz") << (SF_FORMAT_WAV | SF_FORMAT_PCM_U8) << 22050 << 2 << 2.0 / 128;
        // Two 16-bit steps of tolerance: 0.6 is stored as 19660 (0.6 * 32767, rounded) and read
        // back as 19660 / 32768 = 0.59998, an error of about a third of what is allowed.
        QTest::newRow("16-bit mono 22050 Hz") << (SF_FORMAT_WAV | SF_FORMAT_PCM_16) << 22050 << 1 << 2.0 / 32768;
        QTest::newRow("16-bit stereo 44100 Hz") << (SF_FORMAT_WAV | SF_FORMAT_PCM_16) << 44100 << 2 << 2.0 / 32768;
        QTest::newRow("16-bit mono 8000 Hz") << (SF_FORMAT_WAV | SF_FORMAT_PCM_16) << 8000 << 1 << 2.0 / 32768;
        // One 24-bit step is about 1.2e-7, so 1e-6 leaves room for scaling and rounding.
        QTest::newRow("24-bit stereo 96000 Hz") << (SF_FORMAT_WAV | SF_FORMAT_PCM_24) << 96000 << 2 << 1e-6;
        QTest::newRow("24-bit mono 44100 Hz") << (SF_FORMAT_WAV | SF_FORMAT_PCM_24) << 44100 << 1 << 1e-6;
        QTest::newRow("32-bit mono 44100 Hz") << (SF_FORMAT_WAV | SF_FORMAT_PCM_32) << 44100 << 1 << 1e-6;
        QTest::newRow("32-bit stereo 96000 Hz") << (SF_FORMAT_WAV | SF_FORMAT_PCM_32) << 96000 << 2 << 1e-6;
        QTest::newRow("float stereo 44100 Hz") << (SF_FORMAT_WAV | SF_FORMAT_FLOAT) << 44100 << 2 << 1e-6;
        QTest::newRow("float mono 8000 Hz") << (SF_FORMAT_WAV | SF_FORMAT_FLOAT) << 8000 << 1 << 1e-6;
        QTest::newRow("double mono 22050 Hz") << (SF_FORMAT_WAV | SF_FORMAT_DOUBLE) << 22050 << 1 << 1e-6;
        QTest::newRow("WAVEX 16-bit stereo 44100 Hz")
            << (SF_FORMAT_WAVEX | SF_FORMAT_PCM_16) << 44100 << 2 << 2.0 / 32768;
        // Companded formats have coarser steps at higher levels. Between half and full scale a
        // step is about 0.031, so rounding to the nearest can be off by 0.016, just within 0.02.
        QTest::newRow("u-law mono 8000 Hz") << (SF_FORMAT_WAV | SF_FORMAT_ULAW) << 8000 << 1 << 0.02;
        QTest::newRow("A-law mono 8000 Hz") << (SF_FORMAT_WAV | SF_FORMAT_ALAW) << 8000 << 1 << 0.02;
        QTest::newRow("WAVEX float 9 channels 48000 Hz") << (SF_FORMAT_WAVEX | SF_FORMAT_FLOAT) << 48000 << 9 << 1e-6;
        QTest::newRow("16-bit 33 channels 22050 Hz")
            << (SF_FORMAT_WAV | SF_FORMAT_PCM_16) << 22050 << 33 << 2.0 / 32768;
        QTest::newRow("float mono 768000 Hz") << (SF_FORMAT_WAV | SF_FORMAT_FLOAT) << 768000 << 1 << 1e-6;
    }
    void EncodingsAreDeliveredUnchanged()
    {
        QFETCH(int, format);
        QFETCH(int, rate);
        QFETCH(int, channels);
        QFETCH(double, tolerance);
        // Integer division: 8000 Hz gives 2123 frames and 22050 Hz gives 5512 + 123 = 5635.
        const qint64 frames = rate / 4 + 123; // not a multiple of the chunk
        const QString path = Path(QStringLiteral("encoding.WAV"));
        QVERIFY(testing::WriteWav(path, format, rate, channels, frames,
            [rate](qint64 frame, int channel) { return Sample(frame, channel, rate); }));

        const auto source = WavFrameSource::Open(path);
        QVERIFY(source);
        QCOMPARE(source->FileSampleRate(), rate);
        QCOMPARE(source->FileChannelCount(), channels);
        QCOMPARE(source->FileFrameCount(), frames);
        // Open has read the header; this second call puts the device into reading mode. Unbuffered
        // stops QIODevice from reading ahead into a buffer of its own, which would blur the counts
        // checked below.
        QVERIFY(source->open(QIODevice::ReadOnly | QIODevice::Unbuffered));
        // Counted in delivered floats, not in bytes of the file: 2123 frames of 8-bit mono are
        // 8492 bytes here.
        QCOMPARE(source->bytesAvailable(), frames * channels * qint64(sizeof(float)));
        QVERIFY(!source->atEnd());

        // Pieces of 1000 frames, whatever the channel count, so that 2123 frames end with a piece
        // of 123.
        const std::vector<float> values = Floats(ReadAll(*source, 1000 * channels * sizeof(float)));
        // Must hold before the loop, which indexes the values without further checks.
        QCOMPARE(qint64(values.size()), frames * channels);
        for (qint64 frame = 0; frame < frames; ++frame)
            for (int c = 0; c < channels; ++c) {
                const double expected = Sample(frame, c, rate);
                // Channels are interleaved: in stereo, frame 2 of channel 1 is value 2 * 2 + 1 =
                // 5.
                const double got = values[std::size_t(frame * channels + c)];
                // The added 1e-7 covers the rounding of the delivered value to float.
                if (std::abs(got - expected) > tolerance + 1e-7)
                    QFAIL(qPrintable(QStringLiteral("frame %1 channel %2: %3 instead of %4")
                                         .arg(frame)
                                         .arg(c)
                                         .arg(got)
                                         .arg(expected)));
            }
        QVERIFY(source->atEnd());
        QCOMPARE(source->bytesAvailable(), 0);
        QCOMPARE(source->FileFramesRead(), frames);
    }

    // Samples beyond full scale, which a float file may hold, are clipped; NaN is silence.
    void FloatBeyondFullScaleIsClipped()
    {
        const double infinity = std::numeric_limits<double>::infinity();
        // Holds values past both limits, one exactly on the lower limit and one well inside, so
        // that clipping is seen to leave the last two alone.
        const QList<double> samples { 1.5, -2.0, 0.25, -1.0, std::nan(""), infinity, -infinity };
        const QString path = Path(QStringLiteral("loud.WAV"));
        QVERIFY(testing::WriteWav(path, SF_FORMAT_WAV | SF_FORMAT_FLOAT, 8000, 1, samples.size(),
            [&](qint64 frame, int) { return samples[frame]; }));
        const auto source = WavFrameSource::Open(path);
        QVERIFY(source->open(QIODevice::ReadOnly | QIODevice::Unbuffered));
        const std::vector<float> values = Floats(ReadAll(*source));
        // Exact comparison works because each expected value has an exact float form. A NaN let
        // through would fail it, since NaN equals nothing.
        QCOMPARE(values, (std::vector<float> { 1.0f, -1.0f, 0.25f, -1.0f, 0.0f, 1.0f, -1.0f }));
    }

    // Reading in any piece sizes gives the same stream of whole frames; a piece smaller than a
    // frame gives none.
    void PiecesDoNotMatter()
    {
        const int rate = 44100;
        const qint64 frames = 30000;
        const int frameBytes = 2 * int(sizeof(float));
        const QString path = Path(QStringLiteral("pieces.WAV"));
        QVERIFY(testing::WriteWav(path, SF_FORMAT_WAV | SF_FORMAT_PCM_16, rate, 2, frames,
            [rate](qint64 frame, int channel) { return Sample(frame, channel, rate); }));
        QByteArray whole;
        {
            // The inner scope closes this source before the same file is opened again.
            const auto source = WavFrameSource::Open(path);
            QVERIFY(source->open(QIODevice::ReadOnly | QIODevice::Unbuffered));
            // One piece of 1 MiB is more than the 30000 * 8 = 240000 bytes of the stream, which
            // makes this the reference for the small pieces.
            whole = ReadAll(*source, 1 << 20);
        }
        QCOMPARE(whole.size(), frames * frameBytes);
        const auto source = WavFrameSource::Open(path);
        QVERIFY(source->open(QIODevice::ReadOnly | QIODevice::Unbuffered));
        char tiny[frameBytes - 1];
        // Zero, not an error, although the stream is not at its end. The read must also use up no
        // frame, or the comparison at the end of the test would fail.
        QCOMPARE(source->read(tiny, sizeof tiny), 0);
        QByteArray pieces;
        // Starts with exactly one frame, the smallest piece that delivers anything.
        qint64 piece = frameBytes;
        for (;;) {
            QByteArray buffer(int(piece), Qt::Uninitialized);
            const qint64 got = source->read(buffer.data(), piece);
            if (got <= 0)
                break;
            // Whole frames, as many as fit, until the last piece.
            QVERIFY2(got == piece - piece % frameBytes || (got % frameBytes == 0 && source->atEnd()),
                qPrintable(QStringLiteral("%1 bytes for %2").arg(got).arg(piece)));
            pieces.append(buffer.constData(), int(got));
            // Runs 8, 4005, 8002, 11999, 6996 and so on. For 4005 bytes the source must give 4000,
            // the 500 whole frames that fit. No later size is below 3997, so a result of zero can
            // only mean the end.
            piece = piece % 9000 + 3997; // sizes that keep changing, mostly not whole frames
        }
        // Compared first because QCOMPARE prints both sizes, while the check of the contents only
        // says that they differ.
        QCOMPARE(pieces.size(), whole.size());
        QVERIFY(pieces == whole);
    }

    // A file whose header promises 2 GB: opened at once, streamed a chunk at a time; the
    // memory held does not depend on the size of the file.
    void LargeFileIsStreamed()
    {
        const QString path = Path(QStringLiteral("large.WAV"));
        // The LL suffix makes the product 64-bit. The result, 2147479552, stays just below the
        // largest signed 32-bit number.
        const qint64 dataBytes = 2LL * 1024 * 1024 * 1024 - 4096;
        QVERIFY(testing::WriteSparseWav(path, dataBytes));
        // Taken before Open so that whatever the source allocates counts as growth.
        const qint64 residentBefore = testing::ResidentBytes();

        const auto source = WavFrameSource::Open(path);
        // Four bytes of the file make one frame, which gives 536869888 frames.
        QCOMPARE(source->FileFrameCount(), dataBytes / 4);
        QVERIFY(source->open(QIODevice::ReadOnly | QIODevice::Unbuffered));
        QVERIFY2(source->BufferBytes() <= 256 * 1024, qPrintable(QString::number(source->BufferBytes())));
        // The samples widen when they become floats, so there is more to deliver than the file
        // holds.
        QVERIFY(source->bytesAvailable() > dataBytes);

        // Two seconds of audio.
        QByteArray buffer(44100 * 2 * int(sizeof(float)), Qt::Uninitialized);
        // Each read must fill the buffer of 352800 bytes in one call, even though that is more
        // than the 262144 bytes the source may hold itself.
        for (int i = 0; i < 2; ++i)
            QCOMPARE(source->read(buffer.data(), buffer.size()), qint64(buffer.size()));
        QVERIFY(!source->atEnd());
        // Only what was delivered (and at most one chunk more) was taken from the file.
        QVERIFY2(source->FileFramesRead() <= 2 * 44100 + WavFrameSource::ChunkSamples,
            qPrintable(QString::number(source->FileFramesRead())));
        QVERIFY2(source->BufferBytes() <= 256 * 1024, qPrintable(QString::number(source->BufferBytes())));
        const qint64 growth = testing::ResidentBytes() - residentBefore;
        // The test's own buffer is part of the growth. The limit leaves room for that and for
        // library overhead, yet a source that loaded the 2 GB would go far past it.
        QVERIFY2(growth < 64 * 1024 * 1024, qPrintable(QStringLiteral("resident memory grew by %1 bytes").arg(growth)));
    }

    // Open refuses what is not a regular file before libsndfile could block on it.
    void OpenFailuresCarryLibsndfileTexts_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("missing") << "missing";
        QTest::newRow("empty") << "empty";
        QTest::newRow("text") << "text";
        QTest::newRow("truncated header") << "truncated";
        QTest::newRow("directory") << "directory";
        QTest::newRow("device") << "device";
#ifndef _WIN32
        QTest::newRow("FIFO") << "fifo";
#endif
    }
    void OpenFailuresCarryLibsndfileTexts()
    {
        QFETCH(QString, kind);
        // A new directory for each row lets the same name stand for a file, a directory or a FIFO
        // without leftovers.
        QTemporaryDir dir;
        QString path = dir.filePath(QStringLiteral("X.WAV"));
        QString expected;
        if (kind == QLatin1String("missing")) {
            // The expected text is asked of libsndfile for the same path, so it follows the
            // installed library. In the branches below this comes after the file is prepared, as
            // the answer depends on its contents.
            expected = testing::SndfileOpenError(path);
        } else if (kind == QLatin1String("empty")) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.close();
            expected = testing::SndfileOpenError(path);
        } else if (kind == QLatin1String("text")) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("This is not a sound file at all.\n");
            file.close();
            expected = testing::SndfileOpenError(path);
        } else if (kind == QLatin1String("truncated")) {
            QVERIFY(testing::WriteTone(path, SF_FORMAT_WAV | SF_FORMAT_PCM_16, 22050, 1, 0.5));
            // Twenty bytes hold the 12 of the RIFF header and the 8 that announce the format
            // chunk, but nothing of the format itself.
            QVERIFY(testing::Truncate(path, 20));
            expected = testing::SndfileOpenError(path);
        } else if (kind == QLatin1String("directory")) {
            QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("X.WAV")));
            expected = testing::SndfileOpenError(path);
        } else if (kind == QLatin1String("device")) {
            // A device that never ends.
#ifdef _WIN32
            path = QStringLiteral("NUL");
#else
            path = QStringLiteral("/dev/zero");
#endif
            // Written out, because asking libsndfile would mean letting it read from the device.
            expected = QStringLiteral("Format not recognised.");
        } else {
#ifndef _WIN32
            QVERIFY(testing::MakeFifo(path));
#endif
            // Written out here too: opening a FIFO for reading can wait for a writer, and none
            // exists.
            expected = QStringLiteral("Format not recognised.");
        }
        QVERIFY(!expected.isEmpty());

        QElapsedTimer timer;
        timer.start();
        try {
            WavFrameSource::Open(path);
            // Reached only when Open did not throw. Only lab::LabError is caught, so an exception
            // of another type does not pass as a refusal.
            QFAIL("the file was opened");
        } catch (const lab::LabError& error) {
            QCOMPARE(error.Text(), expected);
        }
        QVERIFY(timer.elapsed() < 10000);
    }
};

LAB_TEST_MAIN(TestWavFrameSource)
#include "tst_wav_frame_source.moc"

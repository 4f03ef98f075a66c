// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors

#include "workbook/content/listening.h"
#include "workbook/content/noise_table.h"
#include "workbook/content/sound_file.h"
#include "workbook/content/workbook_limits.h"

#include <QTest>
#include <cmath>
#include <limits>
#include <numbers>
#include <random>
#include <stdexcept>

using namespace workbook::content;

Q_DECLARE_METATYPE(workbook::content::Coder)

namespace {

constexpr int SineRate = 44100;

// One second of a sine at 44.1 kHz; 997 Hz shares no factor with the rate, so its samples fall
// on phases all round the period, as the noise table's do.
std::vector<float> Sine(double amplitude)
{
    std::vector<float> samples(SineRate);
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = float(amplitude * std::sin(2.0 * std::numbers::pi * 997.0 * double(i) / SineRate));
    return samples;
}

double SineAt(Coder coder, int levelDb)
{
    return CodeThrough(Sine(0.5), SineRate, coder, levelDb).SnrDb;
}

// Talk made up: syllables of noise, half a second each and each as loud as its turn in the
// list, between pauses of digital silence; noise peaks stand further above its power than a
// sine's, as speech's do.
std::vector<float> Talk(double pauseSeconds)
{
    constexpr int Rate = 16000;
    std::mt19937 generator(2026);
    std::normal_distribution<double> noise(0.0, 0.1);
    std::vector<float> samples;
    for (const double loudness : { 1.0, 0.5, 0.8, 0.3, 1.0, 0.6 }) {
        for (int n = 0; n < Rate / 2; ++n)
            samples.push_back(float(loudness * noise(generator)));
        samples.resize(samples.size() + std::size_t(pauseSeconds * Rate), 0.0f);
    }
    return samples;
}

// The shipped sample or the talk made up, by name.
Sound Speech(const QString& name)
{
    if (name == QLatin1String("talk"))
        return { Talk(0.4), 16000, QString() };
    return ReadSound(QStringLiteral(WORKBOOK_SPEECH_SAMPLE));
}

double SpeechAt(const Sound& speech, Coder coder, int levelDb)
{
    return CodeThrough(speech.Samples, speech.Rate, coder, levelDb).SnrDb;
}

void AddSpeechRows()
{
    QTest::addColumn<QString>("speech");
    QTest::newRow("the shipped sample") << QStringLiteral("sample");
    QTest::newRow("talk made up") << QStringLiteral("talk");
}

} // namespace

// The companding demonstration's signal path: the level is set against the coders' overload
// point, the noise is the noise table's, and the scaling back leaves only the noise new.
class TestListening : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The figure the command prints is the noise table's for a sine at the same level, overload
    // included.
    void SineAgreesWithTheNoiseTable_data()
    {
        QTest::addColumn<Coder>("coder");
        QTest::addColumn<int>("levelDb");
        const std::pair<Coder, const char*> coders[]
            = { { Coder::ALaw, "A-law" }, { Coder::Uniform8, "uniform8" }, { Coder::Uniform12, "uniform12" } };
        for (const auto& [coder, name] : coders) {
            for (const int level : { 6, 3, 0, -10, -20, -30, -40, -50, -60 })
                QTest::addRow("%s at %d dB", name, level) << coder << level;
        }
    }
    void SineAgreesWithTheNoiseTable()
    {
        QFETCH(Coder, coder);
        QFETCH(int, levelDb);
        const double table = SineSnrDb(coder, OverloadPoint * std::pow(10.0, levelDb / 20.0));
        const double heard = SineAt(coder, levelDb);
        QVERIFY2(std::abs(heard - table) < 0.5, qPrintable(QStringLiteral("%1 against %2").arg(heard).arg(table)));
    }

    // What the lecture says of companding: at -30 dB the A-law scale is far better than the 8-bit
    // uniform one, and for quiet signals it is as good as the 12-bit one, whose smallest step its
    // first segments share. (Loud signals are another matter: there the 12-bit scale's SNR goes on
    // rising, up to 74 dB at 0 dB, while the A-law scale stays near 38 dB.)
    void ALawAgainstTheUniformScales()
    {
        QVERIFY(SineAt(Coder::ALaw, -30) - SineAt(Coder::Uniform8, -30) > 10);
        for (int level = -40; level >= MinListenLevelDb; level -= 5) {
            const double alaw = SineAt(Coder::ALaw, level);
            const double uniform12 = SineAt(Coder::Uniform12, level);
            QVERIFY2(std::abs(alaw - uniform12) < 1,
                qPrintable(QStringLiteral("%1 dB: %2 against %3").arg(level).arg(alaw).arg(uniform12)));
        }
        QVERIFY(SineAt(Coder::Uniform12, 0) - SineAt(Coder::ALaw, 0) > 30);
    }

    // Scaled back, what differs from the input is exactly the noise whose ratio to the signal was
    // measured: the input's loudness is kept, and nothing else is new.
    void ScaledBackOnlyTheNoiseIsNew_data()
    {
        QTest::addColumn<Coder>("coder");
        QTest::addColumn<int>("levelDb");
        QTest::newRow("A-law at -30 dB") << Coder::ALaw << -30;
        QTest::newRow("uniform8 at -30 dB") << Coder::Uniform8 << -30;
        QTest::newRow("uniform12 at 0 dB") << Coder::Uniform12 << 0;
    }
    void ScaledBackOnlyTheNoiseIsNew()
    {
        QFETCH(Coder, coder);
        QFETCH(int, levelDb);
        const std::vector<float> input = Sine(0.25);
        const CodedSound coded = CodeThrough(input, SineRate, coder, levelDb);
        QCOMPARE(coded.Samples.size(), input.size());
        double signal = 0.0;
        double noise = 0.0;
        for (std::size_t i = 0; i < input.size(); ++i) {
            signal += double(input[i]) * input[i];
            noise += (double(coded.Samples[i]) - input[i]) * (double(coded.Samples[i]) - input[i]);
        }
        QVERIFY2(
            std::abs(10.0 * std::log10(signal / noise) - coded.SnrDb) < 0.01, qPrintable(QString::number(coded.SnrDb)));
        QCOMPARE(coded.Attenuation, 1.0);
    }

    // Where the noise would outweigh the speech, the whole is turned down to the power of speech
    // and as much noise; what is heard keeps the ratio the figure gives.
    void NoiseNeverLeapsAboveTheSpeech()
    {
        const std::vector<float> input = Sine(0.25);
        const CodedSound buzz = CodeThrough(input, SineRate, Coder::Uniform8, -60);
        QVERIFY(buzz.SnrDb < -10);
        QVERIFY(buzz.Attenuation < 0.5);
        double signal = 0.0;
        double heard = 0.0;
        double noise = 0.0;
        for (std::size_t i = 0; i < input.size(); ++i) {
            const double restored = buzz.Samples[i] / buzz.Attenuation;
            signal += double(input[i]) * input[i];
            heard += double(buzz.Samples[i]) * buzz.Samples[i];
            noise += (restored - input[i]) * (restored - input[i]);
        }
        QVERIFY2(std::abs(heard / signal - 2.0) < 0.01, qPrintable(QString::number(heard / signal)));
        QVERIFY(std::abs(10.0 * std::log10(signal / noise) - buzz.SnrDb) < 0.01);
    }

    // 0 dB takes the peak to the overload point and no further: the 12-bit scale gives it back to
    // within half a step. 6 dB more, and the peaks are cut off at the top step: what comes back
    // reaches half the input's peak.
    void LevelIsSetAgainstTheOverloadPoint()
    {
        const std::vector<float> input = Sine(0.25);
        const auto peak = [](const std::vector<float>& samples) {
            float highest = 0.0f;
            for (const float sample : samples)
                highest = std::max(highest, std::abs(sample));
            return highest;
        };
        const float inputPeak = peak(input);
        const double halfStep = 0.5 / OverloadPoint * inputPeak;
        QVERIFY(
            std::abs(peak(CodeThrough(input, SineRate, Coder::Uniform12, 0).Samples) - inputPeak) <= halfStep * 1.01);
        const float overloaded = peak(CodeThrough(input, SineRate, Coder::Uniform12, 6).Samples);
        QVERIFY2(std::abs(overloaded - inputPeak / std::pow(10.0, 6.0 / 20.0)) <= halfStep,
            qPrintable(QString::number(overloaded)));
    }

    // Speech and a sine at the same level fare alike through a uniform coder, whose noise does
    // not depend on the signal: the level is the speech's active level and the figure leaves its
    // pauses out.
    void SpeechFaresAsASineThroughUniformCoders_data() { AddSpeechRows(); }
    void SpeechFaresAsASineThroughUniformCoders()
    {
        QFETCH(QString, speech);
        const Sound sound = Speech(speech);
        QVERIFY2(sound.Problem.isEmpty(), qPrintable(sound.Problem));
        for (const Coder coder : { Coder::Uniform8, Coder::Uniform12 }) {
            for (const int level : { -20, -30, -40 }) {
                const double heard = SpeechAt(sound, coder, level);
                const double sine = SineAt(coder, level);
                QVERIFY2(std::abs(heard - sine) < 1.5,
                    qPrintable(QStringLiteral("coder %1 at %2 dB: %3 against %4")
                                   .arg(int(coder))
                                   .arg(level)
                                   .arg(heard)
                                   .arg(sine)));
            }
        }
    }

    // What the lecture says of companding, with speech: A-law holds it from -20 to -40 dB near
    // its sine figure, while the 8-bit uniform coder falls with the level and at -50 dB gives
    // back more noise than speech.
    void ALawHoldsTheSpeech_data() { AddSpeechRows(); }
    void ALawHoldsTheSpeech()
    {
        QFETCH(QString, speech);
        const Sound sound = Speech(speech);
        QVERIFY2(sound.Problem.isEmpty(), qPrintable(sound.Problem));
        for (const int level : { -20, -30, -40 }) {
            const double heard = SpeechAt(sound, Coder::ALaw, level);
            const double sine = SineAt(Coder::ALaw, level);
            QVERIFY2(std::abs(heard - sine) < 2.5,
                qPrintable(QStringLiteral("%1 dB: %2 against %3").arg(level).arg(heard).arg(sine)));
        }
        const double alawFall = SpeechAt(sound, Coder::ALaw, -20) - SpeechAt(sound, Coder::ALaw, -40);
        const double uniformFall = SpeechAt(sound, Coder::Uniform8, -20) - SpeechAt(sound, Coder::Uniform8, -40);
        QVERIFY2(alawFall < 6 && uniformFall > 15, qPrintable(QStringLiteral("%1, %2").arg(alawFall).arg(uniformFall)));
        QVERIFY(SpeechAt(sound, Coder::Uniform8, -50) < 0);
        QVERIFY(SpeechAt(sound, Coder::ALaw, -50) > 20);
    }

    // The window opens where the lesson is plain: A-law at least 15 dB better than 8-bit uniform.
    void DefaultLevelMakesTheLesson()
    {
        const Sound speech = Speech(QStringLiteral("sample"));
        QVERIFY2(speech.Problem.isEmpty(), qPrintable(speech.Problem));
        const double alaw = SpeechAt(speech, Coder::ALaw, DefaultListenLevelDb);
        const double uniform8 = SpeechAt(speech, Coder::Uniform8, DefaultListenLevelDb);
        QVERIFY2(alaw - uniform8 >= 15, qPrintable(QStringLiteral("%1 against %2").arg(alaw).arg(uniform8)));
    }

    // Longer pauses change neither the level nor the figure: digital silence is not speech.
    void PausesDoNotCount()
    {
        for (const Coder coder : { Coder::ALaw, Coder::Uniform8 }) {
            const double shortPauses = CodeThrough(Talk(0.4), 16000, coder, -30).SnrDb;
            const double longPauses = CodeThrough(Talk(2.0), 16000, coder, -30).SnrDb;
            QVERIFY2(std::abs(shortPauses - longPauses) < 0.05,
                qPrintable(QStringLiteral("%1 against %2").arg(shortPauses).arg(longPauses)));
        }
    }

    // Speech's peaks stand well above its active level: it overloads the coder at a level where a
    // sine does not, and a sine only above 0 dB.
    void SpeechOverloadsBeforeASine()
    {
        const Sound speech = Speech(QStringLiteral("sample"));
        QVERIFY2(speech.Problem.isEmpty(), qPrintable(speech.Problem));
        QVERIFY(CodeThrough(speech.Samples, speech.Rate, Coder::ALaw, -10).Overloaded);
        QVERIFY(!CodeThrough(speech.Samples, speech.Rate, Coder::ALaw, DefaultListenLevelDb).Overloaded);
        QVERIFY(!CodeThrough(Sine(0.5), SineRate, Coder::ALaw, -10).Overloaded);
        QVERIFY(!CodeThrough(Sine(0.5), SineRate, Coder::ALaw, 0).Overloaded);
        QVERIFY(CodeThrough(Sine(0.5), SineRate, Coder::ALaw, 1).Overloaded);
    }

    // At the bottom of the scale the 8-bit uniform coder gives the speech back as a buzz far
    // louder than it: turned down, what is heard is never louder than speech and as much noise.
    void SpeechBuzzIsTurnedDown()
    {
        const Sound speech = Speech(QStringLiteral("sample"));
        QVERIFY2(speech.Problem.isEmpty(), qPrintable(speech.Problem));
        const CodedSound buzz = CodeThrough(speech.Samples, speech.Rate, Coder::Uniform8, MinListenLevelDb);
        QVERIFY(buzz.Attenuation < 0.5);
        double input = 0.0;
        double heard = 0.0;
        for (std::size_t i = 0; i < speech.Samples.size(); ++i) {
            input += double(speech.Samples[i]) * speech.Samples[i];
            heard += double(buzz.Samples[i]) * buzz.Samples[i];
        }
        QVERIFY2(std::abs(heard / input - 2.0) < 0.01, qPrintable(QString::number(heard / input)));
    }

    void SilenceHasNoLevel()
    {
        bool refused = false;
        try {
            CodeThrough(std::vector<float>(100, 0.0f), SineRate, Coder::ALaw, -10);
        } catch (const std::invalid_argument&) {
            refused = true;
        }
        QVERIFY(refused);
    }

    void FormatSnr_data()
    {
        QTest::addColumn<double>("snr");
        QTest::addColumn<QString>("line");
        QTest::newRow("one decimal, decimal comma") << 37.84 << QStringLiteral("ОСШ: 37,8 дБ");
        QTest::newRow("rounded up") << 9.96 << QStringLiteral("ОСШ: 10,0 дБ");
        QTest::newRow("negative, ASCII minus") << -13.34 << QStringLiteral("ОСШ: -13,3 дБ");
        QTest::newRow("no minus before nothing") << -0.04 << QStringLiteral("ОСШ: 0,0 дБ");
        QTest::newRow("no noise at all") << std::numeric_limits<double>::infinity() << QStringLiteral("ОСШ: шума нет");
    }
    void FormatSnr()
    {
        QFETCH(double, snr);
        QFETCH(QString, line);
        QCOMPARE(workbook::content::FormatSnr(snr), line);
    }

    // The shipped sample: a few seconds of speech with a quiet passage, a second or more whose
    // peak lies some 30 dB below the loud speech's, so that at -30 dB it reaches the bottom of the
    // scale.
    void SpeechSample()
    {
        const Sound speech = ReadSound(QStringLiteral(WORKBOOK_SPEECH_SAMPLE));
        QVERIFY2(speech.Problem.isEmpty(), qPrintable(speech.Problem));
        const double seconds = double(speech.Samples.size()) / speech.Rate;
        QVERIFY2(seconds > 3 && seconds < 15, qPrintable(QString::number(seconds)));
        const auto peak = [&speech](std::size_t from, std::size_t to) {
            float highest = 0.0f;
            for (std::size_t i = from; i < to; ++i)
                highest = std::max(highest, std::abs(speech.Samples[i]));
            return highest;
        };
        const float loud = peak(0, speech.Samples.size());
        const std::size_t second = std::size_t(speech.Rate);
        bool quietPassage = false;
        for (std::size_t start = 0; start + second <= speech.Samples.size(); start += second / 10) {
            const double below = 20.0 * std::log10(loud / peak(start, start + second));
            quietPassage = quietPassage || (below > 25 && below < 40);
        }
        QVERIFY(quietPassage);
    }
};

QTEST_GUILESS_MAIN(TestListening)
#include "tst_listening.moc"

// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors

#include "workbook/content/speech_level.h"

#include <QTest>
#include <algorithm>
#include <cmath>
#include <numbers>

using namespace workbook::content;

namespace {

constexpr int Rate = 8000;

// Bursts of a 997 Hz tone of the given amplitudes, each `seconds` long and followed by `gap`
// seconds of digital silence.
std::vector<float> Bursts(const std::vector<double>& amplitudes, double seconds, double gap)
{
    std::vector<float> samples;
    for (const double amplitude : amplitudes) {
        for (int n = 0; n < int(seconds * Rate); ++n)
            samples.push_back(float(amplitude * std::sin(2.0 * std::numbers::pi * 997.0 * n / Rate)));
        samples.resize(samples.size() + std::size_t(gap * Rate), 0.0f);
    }
    return samples;
}

double PowerDb(double meanSquare)
{
    return 10.0 * std::log10(meanSquare);
}

bool ActiveThroughout(const ActiveSpeech& speech, double from, double to)
{
    for (auto n = std::size_t(from * Rate); n < std::size_t(to * Rate); ++n) {
        if (!speech.Active[n])
            return false;
    }
    return true;
}

bool SilentThroughout(const ActiveSpeech& speech, double from, double to)
{
    for (auto n = std::size_t(from * Rate); n < std::size_t(to * Rate); ++n) {
        if (speech.Active[n])
            return false;
    }
    return true;
}

} // namespace

// The active speech level of ITU-T P.56 (method B), on signals whose level is known.
class TestSpeechLevel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // A steady tone is speech throughout, from its first sample (it is cut from a longer one), and
    // its level is its power, whatever its loudness or pitch.
    void SteadyToneIsItsPower_data()
    {
        QTest::addColumn<double>("frequency");
        QTest::addColumn<double>("amplitude");
        QTest::newRow("997 Hz at half full scale") << 997.0 << 0.5;
        QTest::newRow("50 Hz, 60 dB down") << 50.0 << 0.0005;
        QTest::newRow("3 kHz at full scale") << 3000.0 << 1.0;
    }
    void SteadyToneIsItsPower()
    {
        QFETCH(double, frequency);
        QFETCH(double, amplitude);
        std::vector<float> tone(2 * Rate);
        double power = 0.0;
        for (std::size_t n = 0; n < tone.size(); ++n) {
            tone[n] = float(amplitude * std::sin(2.0 * std::numbers::pi * frequency * double(n) / Rate));
            power += double(tone[n]) * tone[n] / double(tone.size());
        }
        const ActiveSpeech speech = MeasureActiveSpeech(tone, Rate);
        QVERIFY2(std::abs(PowerDb(speech.MeanSquare) - PowerDb(power)) < 0.001,
            qPrintable(QString::number(PowerDb(speech.MeanSquare) - PowerDb(power))));
        QVERIFY(ActiveThroughout(speech, 0.0, 2.0));
    }

    // Pauses are left out: the same talk with longer pauses has the same level, and in a pause no
    // sample is active.
    void PausesDoNotCount()
    {
        const ActiveSpeech shortPauses = MeasureActiveSpeech(Bursts({ 0.3, 0.3, 0.3 }, 1.0, 0.5), Rate);
        const ActiveSpeech longPauses = MeasureActiveSpeech(Bursts({ 0.3, 0.3, 0.3 }, 1.0, 3.0), Rate);
        QVERIFY2(std::abs(PowerDb(shortPauses.MeanSquare) - PowerDb(longPauses.MeanSquare)) < 0.001,
            qPrintable(QStringLiteral("%1 against %2")
                           .arg(PowerDb(shortPauses.MeanSquare))
                           .arg(PowerDb(longPauses.MeanSquare))));
        // About a decibel below the tone's own power (0.045): each second of tone is active for
        // some 1.27 s, its envelope's fall to the threshold and the hangover of 0.2 s included.
        const double below = PowerDb(0.045) - PowerDb(longPauses.MeanSquare);
        QVERIFY2(below > 0.8 && below < 1.3, qPrintable(QString::number(below)));
        QVERIFY(ActiveThroughout(longPauses, 0.1, 1.0));
        QVERIFY(SilentThroughout(longPauses, 1.2, 4.0));
        QVERIFY(ActiveThroughout(longPauses, 4.1, 5.0));
    }

    // The 0.2 s after each syllable counts into the level: a burst of 0.1 s is active for about
    // 0.4 s with its envelope's fall, which puts the level some 6 dB below the bursts' power (a
    // hangover of 0.1 or 0.3 s would put it a decibel nearer or farther).
    void HangoverCountsIntoTheLevel()
    {
        const ActiveSpeech speech = MeasureActiveSpeech(Bursts({ 0.3, 0.3, 0.3, 0.3, 0.3 }, 0.1, 1.0), Rate);
        const double below = PowerDb(0.045) - PowerDb(speech.MeanSquare);
        QVERIFY2(below > 5.6 && below < 6.6, qPrintable(QString::number(below)));
    }

    // A passage more than the margin (15.9 dB) below the level is not speech and does not lower
    // it; one within the margin is speech and does.
    void QuietPassageAgainstTheMargin()
    {
        const ActiveSpeech belowTheMargin = MeasureActiveSpeech(Bursts({ 0.3, 0.3 * 0.0316 }, 2.0, 1.0), Rate);
        const ActiveSpeech loudAlone = MeasureActiveSpeech(Bursts({ 0.3 }, 2.0, 1.0), Rate);
        QVERIFY2(std::abs(PowerDb(belowTheMargin.MeanSquare) - PowerDb(loudAlone.MeanSquare)) < 0.05,
            qPrintable(QString::number(PowerDb(belowTheMargin.MeanSquare) - PowerDb(loudAlone.MeanSquare))));
        QVERIFY(SilentThroughout(belowTheMargin, 3.0, 5.0));

        const ActiveSpeech withinTheMargin = MeasureActiveSpeech(Bursts({ 0.3, 0.3 * 0.316 }, 2.0, 1.0), Rate);
        QVERIFY(ActiveThroughout(withinTheMargin, 3.1, 5.0));
        // Both passages count: about the mean of 0 and -10 dB in power, 2.6 dB below the loud one.
        const double lower = PowerDb(loudAlone.MeanSquare) - PowerDb(withinTheMargin.MeanSquare);
        QVERIFY2(lower > 2.0 && lower < 3.2, qPrintable(QString::number(lower)));
    }

    // The level follows the sound's scale exactly and the marks do not move.
    void ScaleFree()
    {
        const std::vector<float> loud = Bursts({ 0.8, 0.2, 0.05 }, 0.7, 0.4);
        std::vector<float> quiet = loud;
        for (float& sample : quiet)
            sample *= 0.001f;
        const ActiveSpeech a = MeasureActiveSpeech(loud, Rate);
        const ActiveSpeech b = MeasureActiveSpeech(quiet, Rate);
        QVERIFY2(std::abs(PowerDb(a.MeanSquare) - 60.0 - PowerDb(b.MeanSquare)) < 0.001,
            qPrintable(QString::number(PowerDb(a.MeanSquare) - PowerDb(b.MeanSquare))));
        QVERIFY(a.Active == b.Active);
    }

    void SilenceHasNoLevel()
    {
        for (const std::vector<float>& silence : { std::vector<float>(), std::vector<float>(Rate, 0.0f) }) {
            const ActiveSpeech speech = MeasureActiveSpeech(silence, Rate);
            QCOMPARE(speech.MeanSquare, 0.0);
            QCOMPARE(speech.Active.size(), silence.size());
            QVERIFY(std::none_of(speech.Active.begin(), speech.Active.end(), [](bool active) { return active; }));
        }
    }
};

QTEST_GUILESS_MAIN(TestSpeechLevel)
#include "tst_speech_level.moc"

// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors

#include "workbook/content/speech_level.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <deque>
#include <utility>

namespace workbook::content {

namespace {

constexpr double TimeConstantSeconds = 0.03;
constexpr double HangoverSeconds = 0.2;
constexpr double MarginDb = 15.9;
constexpr double ThresholdStepDb = 2.0;
// 120 dB below the peak: a word in ten minutes of silence still crosses the margin well above
// the lowest threshold.
constexpr int ThresholdCount = 61;

// |x| smoothed twice, as P.56 has it.
class Envelope
{
public:
    Envelope(const std::vector<float>& samples, int rate)
        : m_keep(std::exp(-1.0 / (TimeConstantSeconds * rate)))
    {
        // Started at the mean of the first time constant, not at zero: a sound that begins at
        // once is measured as if it had been sounding before.
        const std::size_t first = std::min(samples.size(), std::size_t(std::ceil(TimeConstantSeconds * rate)));
        double sum = 0.0;
        for (std::size_t i = 0; i < first; ++i)
            sum += std::abs(double(samples[i]));
        m_once = m_twice = first > 0 ? sum / double(first) : 0.0;
    }

    double Next(float x)
    {
        m_once = m_keep * m_once + (1.0 - m_keep) * std::abs(double(x));
        m_twice = m_keep * m_twice + (1.0 - m_keep) * m_once;
        return m_twice;
    }

private:
    double m_keep;
    double m_once;
    double m_twice;
};

} // namespace

ActiveSpeech MeasureActiveSpeech(const std::vector<float>& samples, int rate)
{
    ActiveSpeech speech;
    speech.Active.assign(samples.size(), false);
    double peak = 0.0;
    double energy = 0.0;
    for (const float sample : samples) {
        peak = std::max(peak, std::abs(double(sample)));
        energy += double(sample) * sample;
    }
    if (!(peak > 0.0))
        return speech;

    // Thresholds from the peak down; a sample's bin is the first threshold its envelope reaches
    // (ThresholdCount: none). The hangover makes a sample active at every threshold that the
    // envelope reached within the hangover before it: the least bin over that window.
    std::array<double, ThresholdCount> thresholds {};
    for (int j = 0; j < ThresholdCount; ++j)
        thresholds[std::size_t(j)] = peak * std::pow(10.0, -ThresholdStepDb * j / 20.0);
    const auto hangover = std::size_t(std::ceil(HangoverSeconds * rate));
    std::array<std::size_t, ThresholdCount + 1> inBin {};
    std::deque<std::pair<std::size_t, std::size_t>> window; // (sample, bin), bins rising
    Envelope envelope(samples, rate);
    std::size_t bin = ThresholdCount;
    for (std::size_t n = 0; n < samples.size(); ++n) {
        const double level = envelope.Next(samples[n]);
        // The envelope moves slowly: its bin is found by walking from the last one.
        while (bin > 0 && thresholds[bin - 1] <= level)
            --bin;
        while (bin < ThresholdCount && thresholds[bin] > level)
            ++bin;
        while (!window.empty() && window.back().second >= bin)
            window.pop_back();
        window.emplace_back(n, bin);
        while (window.front().first + hangover < n)
            window.pop_front();
        ++inBin[window.front().second];
    }

    // The activity, level and margin at each threshold, from the peak down.
    std::array<double, ThresholdCount> levelDb {};
    std::array<double, ThresholdCount> marginDb {};
    std::size_t active = 0;
    for (std::size_t j = 0; j < ThresholdCount; ++j) {
        active += inBin[j];
        levelDb[j] = active > 0 ? 10.0 * std::log10(energy / double(active)) : 0.0;
        marginDb[j] = active > 0 ? levelDb[j] - 20.0 * std::log10(thresholds[j]) : 0.0;
    }
    // Up from the lowest threshold to the first whose margin is at most 15.9 dB; the level lies
    // between it and the one below. Where none is, the highest reached gives the level.
    std::size_t lowest = ThresholdCount - 1;
    std::size_t highest = 0;
    while (inBin[highest] == 0 && highest < lowest)
        ++highest;
    double activeLevelDb = levelDb[highest];
    double thresholdDb = 20.0 * std::log10(thresholds[highest]);
    for (std::size_t j = lowest + 1; j-- > highest;) {
        if (marginDb[j] > MarginDb)
            continue;
        if (j == lowest) {
            activeLevelDb = levelDb[j];
            thresholdDb = 20.0 * std::log10(thresholds[j]);
        } else {
            const double share = (marginDb[j + 1] - MarginDb) / (marginDb[j + 1] - marginDb[j]);
            activeLevelDb = levelDb[j + 1] + share * (levelDb[j] - levelDb[j + 1]);
            thresholdDb = activeLevelDb - MarginDb;
        }
        break;
    }
    speech.MeanSquare = std::pow(10.0, activeLevelDb / 10.0);

    const double threshold = std::pow(10.0, thresholdDb / 20.0);
    Envelope again(samples, rate);
    for (std::size_t n = 0; n < samples.size(); ++n)
        speech.Active[n] = again.Next(samples[n]) >= threshold;
    return speech;
}

} // namespace workbook::content

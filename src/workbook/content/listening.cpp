// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors

#include "workbook/content/listening.h"

#include "workbook/content/speech_level.h"

#include <QCoreApplication>
#include <QDir>
#include <cmath>
#include <stdexcept>

namespace workbook::content {

namespace {

// The loudest the coded sound may be against the input: speech and as much noise.
constexpr double LoudestPowerRatio = 2.0;

} // namespace

CodedSound CodeThrough(const std::vector<float>& samples, int rate, Coder coder, double levelDb)
{
    return CodeThrough(samples, MeasureActiveSpeech(samples, rate), coder, levelDb);
}

CodedSound CodeThrough(const std::vector<float>& samples, const ActiveSpeech& speech, Coder coder, double levelDb)
{
    if (!(speech.MeanSquare > 0.0))
        throw std::invalid_argument("CodeThrough: no level to set in silence");
    // 0 dB is the power of a sine whose peaks reach the overload point, as on the reference page.
    const double gain = OverloadPoint * std::pow(10.0, levelDb / 20.0) / std::sqrt(2.0 * speech.MeanSquare);

    NoiseMeter meter(coder);
    CodedSound coded;
    coded.Samples.resize(samples.size());
    double inputPower = 0.0;
    double codedPower = 0.0;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const double x = samples[i] * gain;
        coded.Overloaded = coded.Overloaded || std::abs(x) > OverloadPoint;
        // The pauses are not speech: what the coder makes of them is heard, but not counted.
        const double decoded = (speech.Active[i] ? meter.Code(x) : Decoded(coder, x)) / gain;
        coded.Samples[i] = float(decoded);
        inputPower += double(samples[i]) * samples[i];
        codedPower += decoded * decoded;
    }
    coded.SnrDb = meter.SnrDb();
    if (codedPower > LoudestPowerRatio * inputPower) {
        coded.Attenuation = std::sqrt(LoudestPowerRatio * inputPower / codedPower);
        for (float& sample : coded.Samples)
            sample = float(sample * coded.Attenuation);
    }
    return coded;
}

QString FormatSnr(double snrDb)
{
    if (std::isinf(snrDb))
        return QStringLiteral("ОСШ: шума нет");
    QString number = QString::number(snrDb, 'f', 1);
    if (number == QLatin1String("-0.0"))
        number = QStringLiteral("0.0");
    return QStringLiteral("ОСШ: %1 дБ").arg(number.replace(u'.', u','));
}

QString CoderTitle(Coder coder)
{
    switch (coder) {
    case Coder::ALaw:
        return QStringLiteral("A-закон, 8 разрядов");
    case Coder::Uniform8:
        return QStringLiteral("равномерный, 8 разрядов");
    case Coder::Uniform12:
        return QStringLiteral("равномерный, 12 разрядов");
    }
    return QString();
}

QString SoundTitle(Coder coder, int levelDb)
{
    return QStringLiteral("%1, %2 дБ").arg(CoderTitle(coder)).arg(levelDb);
}

QString NotPlayedText()
{
    return QStringLiteral("Звук не воспроизведен: звуковой сервер недоступен или прервал воспроизведение.");
}

QString SpeechSamplePath()
{
    return QDir::cleanPath(
        QCoreApplication::applicationDirPath() + u'/' + QStringLiteral(WORKBOOK_SPEECH_FROM_PROGRAM));
}

} // namespace workbook::content

// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors
#pragma once

#include "decoding/model/combination_model.h"

// The coders a lecture on companding compares: the decoder's 8-bit A-law scale and uniform scales
// of 8 and 12 bits over the same range, each as the value the decoder gives back for a sample.

namespace workbook::content {

enum class Coder { ALaw, Uniform8, Uniform12 };

// The peak every coder takes without overload, in the walkthrough's units: a sine of this
// amplitude is 0 dB in the noise table, and a level in dB is set against it.
constexpr double OverloadPoint = decoding::model::LargestSampleMagnitude;

// The value the decoder gives back for a sample x (walkthrough units, any real number).
// ALaw: |x| quantized by EncodeSample and reconstructed in the middle of its step (level + w4/2),
// with x's sign. Uniform8 and Uniform12: a mid-rise quantizer of 256 or 4096 steps over -2048 to
// 2048, reconstructed in the middle of each step. Beyond the top step a coder overloads: the
// sample is given back as the top step's middle.
double Decoded(Coder coder, double x);

// Samples sent through a coder, with the power of the signal and of the quantization noise
// (what the decoder gives back minus the sample) summed over them: their ratio is the SNR.
class NoiseMeter
{
public:
    explicit NoiseMeter(Coder coder)
        : m_coder(coder)
    { }

    // What the decoder gives back for x; x and its error are counted.
    double Code(double x)
    {
        const double decoded = Decoded(m_coder, x);
        m_signal += x * x;
        m_noise += (x - decoded) * (x - decoded);
        return decoded;
    }

    // 10 lg(signal / noise) over the samples counted; +infinity when they all came back exactly.
    double SnrDb() const;

private:
    Coder m_coder;
    double m_signal = 0.0;
    double m_noise = 0.0;
};

} // namespace workbook::content

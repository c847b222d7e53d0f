#include "engine/analysis/KWeighting.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>

namespace
{
// The magnitude of a section's response at a frequency, in dB.
double responseDb (const analysis::Biquad& s, double frequency, double sampleRate)
{
    const auto z1 = std::polar (1.0, -2.0 * M_PI * frequency / sampleRate);
    const auto z2 = z1 * z1;
    const auto h = (s.b0 + s.b1 * z1 + s.b2 * z2) / (1.0 + s.a1 * z1 + s.a2 * z2);
    return 20.0 * std::log10 (std::abs (h));
}

double kWeightingDb (double frequency, double sampleRate)
{
    return responseDb (analysis::kWeightingShelf (sampleRate), frequency, sampleRate)
         + responseDb (analysis::kWeightingHighPass (sampleRate), frequency, sampleRate);
}
} // namespace

TEST (KWeighting, ReproducesTheTabulatedCoefficientsAt48kHz)
{
    const auto shelf = analysis::kWeightingShelf (48000.0);
    const auto highPass = analysis::kWeightingHighPass (48000.0);
    constexpr double kTolerance = 1e-8;

    EXPECT_NEAR (shelf.b0, 1.53512485958697, kTolerance);
    EXPECT_NEAR (shelf.b1, -2.69169618940638, kTolerance);
    EXPECT_NEAR (shelf.b2, 1.19839281085285, kTolerance);
    EXPECT_NEAR (shelf.a1, -1.69065929318241, kTolerance);
    EXPECT_NEAR (shelf.a2, 0.73248077421585, kTolerance);

    EXPECT_EQ (highPass.b0, 1.0);
    EXPECT_EQ (highPass.b1, -2.0);
    EXPECT_EQ (highPass.b2, 1.0);
    EXPECT_NEAR (highPass.a1, -1.99004745483398, kTolerance);
    EXPECT_NEAR (highPass.a2, 0.99007225036621, kTolerance);
}

TEST (KWeighting, ResponseIsTheSameCurveAtEveryRate)
{
    // The prewarped bilinear design matches the prototype exactly only at its corner
    // frequencies; elsewhere the curves of different rates stay within a few hundredths of a dB.
    for (const double rate : { 22050.0, 44100.0, 88200.0, 96000.0, 192000.0 })
        for (const double frequency : { 20.0, 100.0, 997.0, 4000.0, 9000.0 })
            EXPECT_NEAR (kWeightingDb (frequency, rate), kWeightingDb (frequency, 48000.0), 0.08)
                << frequency << " Hz at " << rate << " Hz";
}

TEST (KWeighting, GainAt997HzIsTheLoudnessOffset)
{
    // -0.691 in the loudness formula cancels this gain, so a 997 Hz sine reads its RMS level.
    EXPECT_NEAR (kWeightingDb (997.0, 48000.0), 0.691, 0.005);
    EXPECT_NEAR (kWeightingDb (10.0, 48000.0), kWeightingDb (10.0, 44100.0), 0.05);
    EXPECT_LT (kWeightingDb (10.0, 48000.0), -10.0);
    EXPECT_NEAR (kWeightingDb (15000.0, 48000.0), 4.0, 0.2);
}

#pragma once

// The two K-weighting stages of ITU-R BS.1770 for any sample rate: the analogue prototype
// through the bilinear transform with prewarping, which reproduces the standard's tabulated
// coefficients at 48 kHz. Both plug-ins weight their loudness with these.
namespace analysis
{
// One second-order section with a0 normalised to 1.
struct Biquad
{
    double b0, b1, b2, a1, a2;
};

Biquad kWeightingShelf (double sampleRate) noexcept;
Biquad kWeightingHighPass (double sampleRate) noexcept;
} // namespace analysis

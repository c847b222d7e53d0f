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

// Whether the two stages can be designed for a rate: the bilinear transform maps a corner
// frequency only below half the rate, so the rate must be a number above twice the shelf's
// corner (about 3.4 kHz). Below that, and at rates that are zero, negative or not a number,
// the formulas give sections that grow without bound or are not numbers at all.
bool canDesignKWeighting (double sampleRate) noexcept;
} // namespace analysis

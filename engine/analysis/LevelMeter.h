#pragma once

#include <cstdint>

// Ballistics of the level meters and the stereo sums, advanced one block of n samples at a time.
// A sample rate that is not above zero (negative, or not a number) counts as zero: no fall
// factor, no decay and no hold, so the meters show each block as it is and stay finite.
namespace analysis
{
// The factor a held peak falls by over n samples: 24 dB per second, in single precision.
float peakFallFactor (int n, double sampleRate) noexcept;

// The decay of running sums and mean squares over n samples: a 300 ms time constant.
double blockDecay (int n, double sampleRate) noexcept;

// Samples at or below the silence threshold after which a signal no longer counts as present:
// 300 ms' worth, truncated.
std::int64_t silenceHoldSamples (double sampleRate) noexcept;

struct MeterChannel
{
    float peak = 0.0f;        // linear, falling
    double meanSquare = 0.0;  // of the block RMS values, smoothed
};

// Advances one channel's meter over a block: the held peak falls by `fall` unless the block's
// peak is higher, and the mean square moves towards the block's by 1 - decay. Returns the RMS
// level to show.
float advanceMeter (MeterChannel& meter, const float* x, int n, float fall, double decay) noexcept;
} // namespace analysis

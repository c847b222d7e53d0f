#include "LevelMeter.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace analysis
{
namespace
{
    constexpr float kPeakFallDbPerSecond = 24.0f;
    constexpr double kTimeConstantSeconds = 0.3;
    constexpr double kSilenceHoldMs = 300.0;

    // One more than the largest hold a 64-bit count can hold, exactly, as a double.
    constexpr double kHoldBeyondRange = 9223372036854775808.0;

    // A host may hand over a rate that is not a positive number: a negative rate would make the
    // meters grow without bound, a NaN would make them NaN. Such a rate counts as the rate of
    // zero, at which the meters follow each block with no ballistics.
    bool isUsable (double sampleRate) noexcept { return sampleRate > 0.0; }
} // namespace

float peakFallFactor (int n, double sampleRate) noexcept
{
    if (! isUsable (sampleRate))
        return 0.0f;

    return std::pow (10.0f, -kPeakFallDbPerSecond * (float) n / (20.0f * (float) sampleRate));
}

double blockDecay (int n, double sampleRate) noexcept
{
    if (! isUsable (sampleRate))
        return 0.0;

    return std::exp (-(double) n / (kTimeConstantSeconds * sampleRate));
}

std::int64_t silenceHoldSamples (double sampleRate) noexcept
{
    if (! isUsable (sampleRate))
        return 0;

    // An absurdly high rate holds for ever rather than overflowing the conversion.
    const double hold = std::trunc (sampleRate * kSilenceHoldMs / 1000.0);
    return hold < kHoldBeyondRange ? (std::int64_t) hold : std::numeric_limits<std::int64_t>::max();
}

float advanceMeter (MeterChannel& meter, const float* x, int n, float fall, double decay) noexcept
{
    float blockPeak = 0.0f;
    double sumOfSquares = 0.0;

    for (int i = 0; i < n; ++i)
    {
        blockPeak = std::max (blockPeak, std::abs (x[i]));
        sumOfSquares += (double) (x[i] * x[i]);
    }

    const auto blockRms = (float) std::sqrt (sumOfSquares / (double) n);
    meter.peak = std::max (meter.peak * fall, blockPeak);
    meter.meanSquare = meter.meanSquare * decay + (1.0 - decay) * ((double) blockRms * (double) blockRms);
    return (float) std::sqrt (meter.meanSquare);
}
} // namespace analysis

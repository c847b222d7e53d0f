#include "LevelMeter.h"

#include <algorithm>
#include <cmath>

namespace analysis
{
namespace
{
    constexpr float kPeakFallDbPerSecond = 24.0f;
    constexpr double kTimeConstantSeconds = 0.3;
    constexpr double kSilenceHoldMs = 300.0;
} // namespace

float peakFallFactor (int n, double sampleRate) noexcept
{
    return std::pow (10.0f, -kPeakFallDbPerSecond * (float) n / (20.0f * (float) sampleRate));
}

double blockDecay (int n, double sampleRate) noexcept
{
    return std::exp (-(double) n / (kTimeConstantSeconds * sampleRate));
}

std::int64_t silenceHoldSamples (double sampleRate) noexcept
{
    return (std::int64_t) std::trunc (sampleRate * kSilenceHoldMs / 1000.0);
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

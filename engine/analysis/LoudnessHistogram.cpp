/*
 * Maps loudness values to histogram bins, bins back to a representative level, and levels to
 * energy, and counts values with saturation.
 */
#include "LoudnessHistogram.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace analysis
{
namespace
{
    constexpr float kBinWidthLu = 0.1f;
    constexpr double kLoudnessOffset = 0.691;
} // namespace

int loudnessHistogramBin (float lufs) noexcept
{
    // Negated so that NaN is rejected along with values below the gate.
    if (! (lufs >= kAbsoluteGateLufs))
        return -1;

    // Clamped while still a float, so a huge value cannot overflow the conversion.
    const float bin = std::trunc ((lufs - kAbsoluteGateLufs) / kBinWidthLu);
    // For example, -22.95 LUFS lies 47.05 above the gate and lands in bin 470, whose centre is
    // again -22.95.
    return (int) std::min ((float) (kLoudnessHistogramBins - 1), std::max (0.0f, bin));
}

float loudnessHistogramBinCentre (int bin) noexcept
{
    return ((float) bin + 0.5f) * kBinWidthLu + kAbsoluteGateLufs;
}

double energyOfLoudness (float lufs) noexcept
{
    return std::pow (10.0, ((double) lufs + kLoudnessOffset) / 10.0);
}

int countLoudness (std::uint32_t* counts, float lufs) noexcept
{
    const int bin = loudnessHistogramBin (lufs);

    // The sign is tested first, so counts is not indexed with -1.
    if (bin < 0 || counts[bin] == std::numeric_limits<std::uint32_t>::max())
        return -1;

    ++counts[bin];
    return bin;
}
} // namespace analysis

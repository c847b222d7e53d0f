/*
 * Converts a sample rate to a block length and summed energy to a level.
 */
#include "BlockLoudness.h"

#include <algorithm>
#include <cmath>

namespace analysis
{
std::int32_t samplesPer100ms (double sampleRate) noexcept
{
    return std::max<std::int32_t> (1, (std::int32_t) std::lround (0.1 * sampleRate));
}

float loudnessOf (double energy, std::int64_t samples) noexcept
{
    // Negated so that a NaN energy also yields kNoLevel.
    if (samples <= 0 || ! (energy > 1e-12))
        return kNoLevel;

    return (float) std::log10 (energy / (double) samples) * 10.0f + (-0.691f);
}
} // namespace analysis

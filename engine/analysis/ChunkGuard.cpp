#include "ChunkGuard.h"

#include <cmath>

namespace analysis
{
float guardedPeak (const float* const* channels, int numChannels, int start, int n) noexcept
{
    float peak = 0.0f;
    bool usable = true;

    // No early exit: a branch-free loop vectorises, and corrupt chunks are rare.
    for (int ch = 0; ch < numChannels; ++ch)
    {
        const float* x = channels[ch] + start;

        for (int i = 0; i < n; ++i)
        {
            const float magnitude = std::abs (x[i]);
            usable &= magnitude <= kLargestAnalysedSample;  // false for a NaN
            peak = magnitude > peak ? magnitude : peak;
        }
    }

    return usable ? peak : -1.0f;
}
} // namespace analysis

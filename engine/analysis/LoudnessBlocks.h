#pragma once

#include "KWeightingFilter.h"

#include <algorithm>
#include <cstdint>

namespace analysis
{
// Adds n samples' K-weighted energy to the open loudness block, run by run up to the end of
// each block of blockLength samples, and calls onBlock whenever one is full (onBlock closes it
// and starts the next at zero). Every channel weighs 1; right == nullptr is a mono input, whose
// one channel counts once. Audio thread: allocates nothing.
template <typename Sample, typename OnBlock>
void addLoudnessBlocks (KWeightingFilter<Sample>& filter,
                        const float* left,
                        const float* right,
                        int n,
                        std::int32_t blockLength,
                        Sample& energySum,
                        std::int32_t& sampleCount,
                        OnBlock&& onBlock) noexcept
{
    for (int i = 0; i < n;)
    {
        const int run = std::min (n - i, (int) (blockLength - sampleCount));
        energySum = filter.addEnergy (left + i, right != nullptr ? right + i : nullptr, run, energySum);
        sampleCount += run;
        i += run;

        if (sampleCount >= blockLength)
            onBlock();
    }
}
} // namespace analysis

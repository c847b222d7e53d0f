#pragma once

#include "SpectrumHop.h"

#include <algorithm>
#include <cstdint>

namespace analysis
{
// Writes the mid signal (left + right) * 0.5 of n samples into the spectrum ring, run by run up
// to the next hop or the end of the ring, and calls onHop after every kHopSize-th sample, with
// writePos already past it. Audio thread: allocates nothing.
template <typename OnHop>
void feedSpectrumRing (const float* left,
                       const float* right,
                       int n,
                       float* fifo,
                       std::int32_t& writePos,
                       std::int32_t& hopCounter,
                       OnHop&& onHop) noexcept
{
    for (int i = 0; i < n;)
    {
        const int run = std::min ({ n - i, kHopSize - (int) hopCounter, kFftSize - (int) writePos });
        float* const ring = fifo + writePos;

        for (int k = 0; k < run; ++k)
            ring[k] = (left[i + k] + right[i + k]) * 0.5f;

        writePos = (writePos + run) % kFftSize;
        hopCounter += run;
        i += run;

        if (hopCounter >= kHopSize)
        {
            hopCounter = 0;
            onHop();
        }
    }
}
} // namespace analysis

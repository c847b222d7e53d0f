/*
 * Totals energy and sample counts over the newest blocks of a ring and takes one loudness from the
 * two totals.
 */
#include "LoudnessRing.h"

#include "BlockLoudness.h"

namespace analysis
{
float ringLoudness (const double* energies,
                    const std::int32_t* samples,
                    int ringSize,
                    int nextPos,
                    int count) noexcept
{
    double energy = 0.0;
    std::int64_t sampleCount = 0;
    int pos = nextPos;

    for (int i = 0; i < count; ++i)
    {
        // Steps back before reading, as nextPos is one past the newest block; from 0 in a ring of
        // 30 it wraps to 29.
        pos = (pos == 0 ? ringSize : pos) - 1;
        energy += energies[pos];
        sampleCount += samples[pos];
    }

    return loudnessOf (energy, sampleCount);
}
} // namespace analysis

/*
 * Computes two gated loudness measures from histograms that it only reads. Each first sums all
 * counted bins to place a relative gate, then goes over the bins again and uses just those whose
 * centre reaches it. The integrated measure averages stored energies, while the range has counts
 * alone and so rebuilds energy from bin centres. The range also relies on centres rising with the
 * bin index.
 */
#include "GatedLoudness.h"

#include "BlockLoudness.h"
#include "LoudnessHistogram.h"

#include <algorithm>

namespace analysis
{
namespace
{
    constexpr float kIntegratedRelativeGateLu = -10.0f;
    constexpr float kRangeRelativeGateLu = -20.0f;
    constexpr double kRangeLowPercentile = 0.1;
    constexpr double kRangeHighPercentile = 0.95;

    // Every counted value lies at or above the absolute gate, so a non-empty sum is far above
    // the floor below which loudnessOf gives no level.
    float relativeGate (double energy, std::uint64_t count, float offsetLu) noexcept
    {
        return loudnessOf (energy, (std::int64_t) count) + offsetLu;
    }
} // namespace

float gatedIntegratedLoudness (const std::uint32_t* counts, const double* energies) noexcept
{
    double energy = 0.0;
    std::uint64_t count = 0;

    for (int b = 0; b < kLoudnessHistogramBins; ++b)
    {
        // An energy left in a bin whose count is zero stays out of the mean.
        if (counts[b] != 0)
        {
            energy += energies[b];
            count += counts[b];
        }
    }

    if (count == 0)
        return kNoLevel;

    // A mean of -20 puts the gate at -30.
    const float gate = relativeGate (energy, count, kIntegratedRelativeGateLu);
    double gatedEnergy = 0.0;
    std::uint64_t gatedCount = 0;

    for (int b = 0; b < kLoudnessHistogramBins; ++b)
    {
        if (counts[b] != 0 && loudnessHistogramBinCentre (b) >= gate)
        {
            gatedEnergy += energies[b];
            gatedCount += counts[b];
        }
    }

    return gatedCount == 0 ? kNoLevel : loudnessOf (gatedEnergy, (std::int64_t) gatedCount);
}

float gatedLoudnessRange (const std::uint32_t* counts) noexcept
{
    double energy = 0.0;
    std::uint64_t count = 0;

    for (int b = 0; b < kLoudnessHistogramBins; ++b)
    {
        if (counts[b] != 0)
        {
            energy += (double) counts[b] * energyOfLoudness (loudnessHistogramBinCentre (b));
            count += counts[b];
        }
    }

    if (count == 0)
        return 0.0f;

    const float gate = relativeGate (energy, count, kRangeRelativeGateLu);
    int firstGated = 0;

    while (firstGated < kLoudnessHistogramBins && loudnessHistogramBinCentre (firstGated) < gate)
        ++firstGated;

    std::uint64_t gatedCount = 0;

    for (int b = firstGated; b < kLoudnessHistogramBins; ++b)
        gatedCount += counts[b];

    if (gatedCount < 2)
        return 0.0f;

    // Ranks are truncated: 50 gated values give 5 and 47, so low is the centre of the bin holding
    // the 6th smallest value and the upper end that of the 47th. From two values on, highRank is
    // greater than lowRank, so low is set by the time the high test passes.
    const auto lowRank = (std::uint64_t) (kRangeLowPercentile * (double) gatedCount);
    const auto highRank = (std::uint64_t) (kRangeHighPercentile * (double) gatedCount);
    std::uint64_t run = 0;
    bool haveLow = false;
    float low = 0.0f;

    // The low test of a bin comes before its high test, so both percentiles may share a bin.
    for (int b = firstGated; b < kLoudnessHistogramBins; ++b)
    {
        run += counts[b];
        const float centre = loudnessHistogramBinCentre (b);

        if (! haveLow && run > lowRank)
        {
            low = centre;
            haveLow = true;
        }

        // With two values the ranks are 0 and 1, so both tests pass in the first filled bin and
        // the range is 0.
        if (run >= highRank)
            return std::max (0.0f, centre - low);
    }

    return 0.0f;
}
} // namespace analysis

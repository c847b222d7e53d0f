#include "ClashBands.h"

#include <algorithm>
#include <cmath>

namespace automix
{
namespace
{
    constexpr double kFftSize = 4096.0;
    constexpr double kFallbackSampleRate = 48000.0;
    constexpr double kBandEdgesHz[kClashBands + 1] = { 20.0, 120.0, 500.0, 2500.0, 16000.0 };
    constexpr double kFirstEdge = 1.0;
    constexpr double kLastEdge = relay::kSpectrumBins - 1;
    constexpr double kPowerFloor = 1.0e-12;

    constexpr float kClashWindowDb = 6.0f;
    constexpr float kClashStepDb = -1.5f;
    constexpr float kPenaltyFloorDb = -4.0f;

    float bandLevel (const float (&spectrum)[relay::kSpectrumBins], int first, int end) noexcept
    {
        if (first >= end)
            return kBandFloorDb;

        double power = 0.0;

        for (int k = first; k < end; ++k)
            power += (double) spectrum[k] * (double) spectrum[k];

        return power > kPowerFloor ? (float) (10.0 * std::log10 (power)) : kBandFloorDb;
    }

    // The loudest track of a band: strictly louder than every earlier one, so the first of
    // equal levels wins.
    int loudestIn (const std::vector<BandLevels>& levels, int band, float& loudestDb) noexcept
    {
        int loudest = 0;
        loudestDb = kBandFloorDb;

        for (int i = 0; i < (int) levels.size(); ++i)
        {
            if (levels[(size_t) i][(size_t) band] > loudestDb)
            {
                loudestDb = levels[(size_t) i][(size_t) band];
                loudest = i;
            }
        }

        return loudest;
    }
} // namespace

std::array<int, kClashBands + 1> bandEdges (double sampleRate) noexcept
{
    const double rate = sampleRate > 0.0 ? sampleRate : kFallbackSampleRate;
    std::array<int, kClashBands + 1> edges{};

    // Every edge, the first included, is limited before it becomes an int: at tiny rates the
    // bin numbers exceed any int. A first edge at or above the second leaves the lowest band
    // empty whatever its value, so the limit changes no result.
    for (size_t e = 0; e < edges.size(); ++e)
        edges[e] = (int) std::clamp (std::trunc (kBandEdgesHz[e] * kFftSize / rate), kFirstEdge, kLastEdge);

    return edges;
}

BandLevels bandLevels (const float (&spectrum)[relay::kSpectrumBins], double sampleRate, float targetGainDb) noexcept
{
    const auto edges = bandEdges (sampleRate);
    BandLevels levels{};

    for (size_t b = 0; b < levels.size(); ++b)
    {
        levels[b] = bandLevel (spectrum, edges[b], edges[b + 1]);

        if (levels[b] > kBandFloorDb)
            levels[b] -= targetGainDb;
    }

    return levels;
}

std::vector<float> clashPenalties (const std::vector<BandLevels>& levels)
{
    std::vector<float> penalties (levels.size(), 0.0f);

    if (levels.size() < 2)
        return penalties;

    for (int band = 0; band < kClashBands; ++band)
    {
        float loudestDb = kBandFloorDb;
        const int loudest = loudestIn (levels, band, loudestDb);

        if (! (loudestDb > kBandFloorDb))
            continue;

        for (int i = 0; i < (int) levels.size(); ++i)
        {
            const float level = levels[(size_t) i][(size_t) band];

            if (i != loudest && level > kBandFloorDb && level >= loudestDb - kClashWindowDb)
                penalties[(size_t) i] += kClashStepDb;
        }
    }

    for (auto& penalty : penalties)
        penalty = std::max (penalty, kPenaltyFloorDb);

    return penalties;
}
} // namespace automix

/*
 * Checks the gated loudness calculations, which work from histograms, against known results and
 * against slower calculations on the plain list of values. Test values go through Histograms::add,
 * which keeps a count and an energy sum for each bin; integrated loudness is computed from both
 * arrays, loudness range from the counts alone. The reference functions apply the same gates to
 * the unsorted values, rounding to bin centres where the histogram loses detail, so the two sides
 * can be compared closely. The hand-written cases cover empty input, the gate edges and very short
 * input, and the random programmes cover mixed levels.
 */
#include "engine/analysis/BlockLoudness.h"
#include "engine/analysis/GatedLoudness.h"
#include "engine/analysis/LoudnessHistogram.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

namespace
{
constexpr int kBins = analysis::kLoudnessHistogramBins;

struct Histograms
{
    std::uint32_t counts[kBins] {};
    double energies[kBins] {};

    // countLoudness both counts the value and returns its bin, or a negative number when the value
    // is not counted, so the two arrays stay in step. The energy added is that of the value
    // itself, not of the bin centre.
    void add (float lufs)
    {
        if (const int b = analysis::countLoudness (counts, lufs); b >= 0)
            energies[b] += analysis::energyOfLoudness (lufs);
    }
};

// Mean energy expressed as loudness, with the -0.691 offset applied. An empty list would divide
// zero by zero, so callers test for that first.
double powerMean (const std::vector<double>& energies)
{
    double sum = 0.0;

    for (double e : energies)
        sum += e;

    return 10.0 * std::log10 (sum / (double) energies.size()) - 0.691;
}

// Integrated loudness straight from the list of values: the absolute gate, a relative gate
// 10 LU below the mean, values taken at their bin as a whole.
double referenceIntegrated (const std::vector<float>& values)
{
    std::vector<std::pair<float, double>> kept;  // bin centre, energy

    // The absolute gate tests the value before binning, so -70 itself is kept. The pair holds the
    // rounded level for gating and the exact energy for averaging.
    for (float v : values)
        if (v >= -70.0f)
            kept.emplace_back (analysis::loudnessHistogramBinCentre (analysis::loudnessHistogramBin (v)),
                               analysis::energyOfLoudness (v));

    if (kept.empty())
        return -120.0;

    std::vector<double> all, gated;

    for (auto& k : kept)
        all.push_back (k.second);

    const double gate = powerMean (all) - 10.0;

    // Comparing the centre puts a whole bin on one side of the gate, as a histogram must;
    // comparing the exact value could split a bin and give a different mean.
    for (auto& k : kept)
        if (k.first >= gate)
            gated.push_back (k.second);

    return gated.empty() ? -120.0 : powerMean (gated);
}

// Loudness range by sorting: values at their bin centres, gated 20 LU below their mean; the
// low percentile is the value of rank floor (0.1 n), the high one of rank floor (0.95 n) - 1.
double referenceRange (const std::vector<float>& values)
{
    std::vector<float> centres;

    for (float v : values)
        if (v >= -70.0f)
            centres.push_back (analysis::loudnessHistogramBinCentre (analysis::loudnessHistogramBin (v)));

    if (centres.empty())
        return 0.0;

    std::vector<double> energies;

    // Energies come from the centres here, unlike in referenceIntegrated, because the range is
    // computed from counts and has no exact energies to use.
    for (float c : centres)
        energies.push_back (analysis::energyOfLoudness (c));

    const double gate = powerMean (energies) - 20.0;
    std::vector<float> gated;

    for (float c : centres)
        if (c >= gate)
            gated.push_back (c);

    // With one value, hi would be 0 and hi - 1 would wrap around to a huge index.
    if (gated.size() < 2)
        return 0.0;

    std::sort (gated.begin(), gated.end());
    // Both products are truncated: 400 values give lo = 40 and hi = 380, so the result is
    // gated[379] - gated[40].
    const auto lo = (std::size_t) (0.1 * (double) gated.size());
    const auto hi = (std::size_t) (0.95 * (double) gated.size());
    return std::max (0.0, (double) gated[hi - 1] - (double) gated[lo]);
}

// Values in sections of 50 around a common level, so that whole passages can fall below the
// relative gates. The seed fixes the sequence for a given standard library; another library may
// draw other values, which does no harm because both sides of the comparison get the same list.
std::vector<float> randomProgrammeValues (std::uint32_t seed, int count)
{
    std::mt19937 random (seed);
    std::normal_distribution<float> section (-24.0f, 8.0f);
    std::normal_distribution<float> wobble (0.0f, 2.5f);
    std::vector<float> values;
    float level = section (random);

    for (int i = 0; i < count; ++i)
    {
        if (i % 50 == 0)
            level = section (random);

        values.push_back (level + wobble (random));
    }

    return values;
}
} // namespace

TEST (GatedLoudness, EmptyHistogramsGiveNoValue)
{
    Histograms h;
    EXPECT_EQ (analysis::gatedIntegratedLoudness (h.counts, h.energies), -120.0f);
    EXPECT_EQ (analysis::gatedLoudnessRange (h.counts), 0.0f);
}

TEST (GatedLoudness, SteadyLevelIntegratesToItselfAndHasNoRange)
{
    Histograms h;

    for (int i = 0; i < 1000; ++i)
        h.add (-23.0f);

    // The bin sums hold exact energies, so the result is the level itself and not the centre of
    // its bin.
    EXPECT_NEAR (analysis::gatedIntegratedLoudness (h.counts, h.energies), -23.0f, 1e-4f);
    EXPECT_EQ (analysis::gatedLoudnessRange (h.counts), 0.0f);
}

TEST (GatedLoudness, RelativeGateDropsQuietPassages)
{
    // Equal time at -20 and -40: the mean lies about 3 LU under -20, so the gate sits near -33
    // and only the loud half counts.
    Histograms h;

    for (int i = 0; i < 500; ++i)
    {
        h.add (-20.0f);
        h.add (-40.0f);
    }

    EXPECT_NEAR (analysis::gatedIntegratedLoudness (h.counts, h.energies), -20.0f, 1e-4f);
}

TEST (GatedLoudness, RangeOfOneOrTwoValuesIsZero)
{
    struct Case
    {
        std::vector<float> values;
        const char* what;
    };

    const Case cases[] = {
        { { -20.0f }, "a single value" },
        { { -20.0f, -30.0f }, "two values 10 LU apart: lo = 0, hi = 1, both on the lower bin" },
        { { -20.0f, -75.0f, -90.0f }, "one value above the absolute gate" },
    };

    for (const auto& c : cases)
    {
        Histograms h;

        for (float v : c.values)
            h.add (v);

        EXPECT_EQ (analysis::gatedLoudnessRange (h.counts), 0.0f) << c.what;
    }
}

TEST (GatedLoudness, ValueOfExactlyMinus70IsCounted)
{
    Histograms h;
    h.add (-70.0f);
    EXPECT_EQ (h.counts[0], 1u);
    EXPECT_NEAR (analysis::gatedIntegratedLoudness (h.counts, h.energies), -70.0f, 1e-4f);

    // Just under the absolute gate: the count of the lowest bin must stay at 1.
    h.add (-70.01f);
    EXPECT_EQ (h.counts[0], 1u);
}

TEST (GatedLoudness, RangeOfTwoLevelsIsTheirDistance)
{
    // 200 values at -30 and 200 at -20: the 10th percentile falls on -30, the 95th on -20,
    // both taken at their bins' centres.
    Histograms h;

    for (int i = 0; i < 200; ++i)
    {
        h.add (-30.0f);
        h.add (-20.0f);
    }

    EXPECT_NEAR (analysis::gatedLoudnessRange (h.counts), 10.0f, 1e-4f);
}

TEST (GatedLoudness, MatchesSortedReferenceOnRandomProgrammes)
{
    for (std::uint32_t seed = 1; seed <= 40; ++seed)
    {
        // From 87 values for seed 1 to 1530 for seed 40, so the truncated percentile ranks are
        // tried at many list lengths.
        const auto values = randomProgrammeValues (seed, 50 + (int) seed * 37);
        Histograms h;

        for (float v : values)
            h.add (v);

        EXPECT_NEAR (analysis::gatedIntegratedLoudness (h.counts, h.energies), referenceIntegrated (values), 1e-3)
            << "seed " << seed;
        EXPECT_NEAR (analysis::gatedLoudnessRange (h.counts), referenceRange (values), 1e-3) << "seed " << seed;
    }
}

#include "engine/analysis/LoudnessHistogram.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

TEST (LoudnessHistogram, BinsAreTenthsOfALuFromTheAbsoluteGate)
{
    struct Case
    {
        float lufs;
        int bin;
    };

    const Case cases[] = {
        { -70.0f, 0 },     { -69.95f, 0 },    { -69.85f, 1 },   { -23.0f, 470 }, { -20.05f, 499 },
        { 4.94f, 749 },    { 5.0f, 750 },     { 5.1f, 750 },   { 300.0f, 750 }, { 1e30f, 750 },
        { -70.001f, -1 },  { -120.0f, -1 },   { -std::numeric_limits<float>::infinity(), -1 },
        { std::numeric_limits<float>::quiet_NaN(), -1 },
        // The division happens in single precision: -69.9f lies a hair under the edge of bin 1.
        { -69.9f, 0 },
    };

    for (const auto& c : cases)
        EXPECT_EQ (analysis::loudnessHistogramBin (c.lufs), c.bin) << c.lufs;
}

// Bin b holds the tenth of an LU from -70 + b / 10 up, the last bin everything from 5 LUFS up.
// The edges are worked out here from that definition: a value a thousandth of an LU above an
// edge lies in the bin above it, one a thousandth below in the bin below (far more than the
// single precision of the binning can blur), and the centre lies halfway between the edges.
TEST (LoudnessHistogram, EveryBinHoldsTheTenthOfALuAboveItsLowerEdge)
{
    constexpr double kMargin = 0.001;
    constexpr int kLastBin = analysis::kLoudnessHistogramBins - 1;
    ASSERT_EQ (kLastBin, 750) << "bins from -70 LUFS up to the one that starts at 5 LUFS";

    for (int b = 0; b <= kLastBin; ++b)
    {
        const double lower = -70.0 + b / 10.0;
        const double upper = lower + 0.1;

        ASSERT_EQ (analysis::loudnessHistogramBin ((float) (lower + kMargin)), b) << "just above " << lower;
        ASSERT_EQ (analysis::loudnessHistogramBin ((float) (upper - kMargin)), b) << "just below " << upper;
        ASSERT_EQ (analysis::loudnessHistogramBin ((float) (lower - kMargin)), b - 1) << "just below " << lower;
        ASSERT_NEAR (analysis::loudnessHistogramBinCentre (b), lower + 0.05, 1.0e-4) << b;
    }
}

TEST (LoudnessHistogram, EnergyOfLoudnessUndoesTheLevelFormula)
{
    EXPECT_DOUBLE_EQ (analysis::energyOfLoudness (-0.691f), std::pow (10.0, ((double) -0.691f + 0.691) / 10.0));
    EXPECT_NEAR (analysis::energyOfLoudness (-10.691f), 0.1, 1e-7);
}

TEST (LoudnessHistogram, CountsSaturateInsteadOfWrapping)
{
    std::uint32_t counts[analysis::kLoudnessHistogramBins] {};

    EXPECT_EQ (analysis::countLoudness (counts, -23.0f), 470);
    EXPECT_EQ (counts[470], 1u);
    EXPECT_EQ (analysis::countLoudness (counts, -75.0f), -1);

    counts[10] = std::numeric_limits<std::uint32_t>::max();
    EXPECT_EQ (analysis::countLoudness (counts, -68.95f), -1);
    EXPECT_EQ (counts[10], std::numeric_limits<std::uint32_t>::max());

    counts[11] = std::numeric_limits<std::uint32_t>::max() - 1;
    EXPECT_EQ (analysis::countLoudness (counts, -68.85f), 11);
    EXPECT_EQ (counts[11], std::numeric_limits<std::uint32_t>::max());
}

/*
 * Checks the loudness helpers against values worked out by hand: the 100 ms block length, the
 * level of a mean energy, and a ring sum that runs backwards from the next write position.
 */
#include "engine/analysis/BlockLoudness.h"
#include "engine/analysis/LoudnessRing.h"

#include <gtest/gtest.h>

#include <cmath>

TEST (BlockLoudness, SamplesPer100msRoundsHalfAwayFromZero)
{
    struct Case
    {
        double rate;
        std::int32_t samples;
    };

    // 11025 Hz is 1102.5 samples and must give 1103, where rounding to even gives 1102; 4 Hz is
    // 0.4 and is raised to 1.
    const Case cases[] = { { 48000.0, 4800 }, { 44100.0, 4410 }, { 22050.0, 2205 }, { 11025.0, 1103 },
                           { 96000.0, 9600 }, { 4.0, 1 }, { 1.0, 1 }, { 0.0, 1 } };

    for (const auto& c : cases)
        EXPECT_EQ (analysis::samplesPer100ms (c.rate), c.samples) << c.rate;
}

TEST (BlockLoudness, LevelOfMeanEnergyWithNoValueForNothing)
{
    // -0.691 plus ten times the log10 of energy per sample: 480 / 4800 is 0.1, hence -10.691.
    EXPECT_FLOAT_EQ (analysis::loudnessOf (1.0, 1), -0.691f);
    EXPECT_FLOAT_EQ (analysis::loudnessOf (480.0, 4800), -10.691f);
    EXPECT_EQ (analysis::loudnessOf (1.0, 0), analysis::kNoLevel);
    // This would be -120.691 and counts as no level, while 1e-11 below, at -110.691, is still
    // reported.
    EXPECT_EQ (analysis::loudnessOf (1e-12, 1), analysis::kNoLevel);
    EXPECT_EQ (analysis::loudnessOf (0.0, 100), analysis::kNoLevel);
    EXPECT_NEAR (analysis::loudnessOf (1e-11, 1), -110.691f, 1e-4f);
}

TEST (LoudnessRing, SumsTheNewestBlocksAcrossTheWrap)
{
    constexpr int kRing = 5;
    // Block i has energy 10^i and i + 1 samples; the next write goes to slot 1, so the newest
    // blocks are slots 0, 4, 3, ...
    double energies[kRing];
    std::int32_t samples[kRing];

    for (int i = 0; i < kRing; ++i)
    {
        energies[i] = std::pow (10.0, i);
        samples[i] = i + 1;
    }

    struct Case
    {
        int count;
        double energy;
        std::int64_t samples;
    };

    // Two blocks are slots 0 and 4: energy 1 + 10000, samples 1 + 5. Powers of ten make a wrong
    // slot show up in the sum.
    const Case cases[] = { { 1, 1.0, 1 }, { 2, 10001.0, 6 }, { 3, 11001.0, 10 }, { 5, 11111.0, 15 } };

    for (const auto& c : cases)
        EXPECT_EQ (analysis::ringLoudness (energies, samples, kRing, 1, c.count),
                   analysis::loudnessOf (c.energy, c.samples))
            << c.count << " blocks";

    // With the next write at slot 0, the newest block is the last slot, 4.
    EXPECT_EQ (analysis::ringLoudness (energies, samples, kRing, 0, 1), analysis::loudnessOf (10000.0, 5));
}

TEST (LoudnessRing, EmptyBlocksGiveNoLevel)
{
    const double energies[4] {};
    const std::int32_t samples[4] {};
    EXPECT_EQ (analysis::ringLoudness (energies, samples, 4, 2, 4), analysis::kNoLevel);
}

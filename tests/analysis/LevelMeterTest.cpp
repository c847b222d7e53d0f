/*
 * Checks the ballistics of a level meter: how its peak falls, how its RMS follows the signal and
 * how long silence is held. peakFallFactor and blockDecay turn a block length and sample rate into
 * factors for one block, and advanceMeter applies them to a MeterChannel, which carries the peak
 * and mean square from block to block. The factors must therefore be computed for the same block
 * length that is passed to advanceMeter.
 */
#include "engine/analysis/LevelMeter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

TEST (LevelMeter, PeakFallsTwentyFourDbPerSecondWhateverTheBlockSize)
{
    for (const double rate : { 44100.0, 48000.0, 96000.0 })
    {
        for (const int block : { 1, 64, 441, 512 })
        {
            // Rounded to whole blocks, so the run is not exactly one second: 44100 Hz in blocks of
            // 512 gives 86 blocks, or 0.9985 s and a fall of 23.96 dB. The expected value uses the
            // real duration for that reason.
            const int blocks = (int) std::lround (rate / block);
            analysis::MeterChannel meter { 1.0f, 0.0 };
            const std::vector<float> silence ((size_t) block, 0.0f);
            const float fall = analysis::peakFallFactor (block, rate);

            for (int b = 0; b < blocks; ++b)
                analysis::advanceMeter (meter, silence.data(), block, fall, analysis::blockDecay (block, rate));

            const double seconds = (double) (blocks * block) / rate;
            EXPECT_NEAR (20.0 * std::log10 (meter.peak), -24.0 * seconds, 0.01) << rate << " Hz, blocks of " << block;
        }
    }
}

TEST (LevelMeter, RmsFollowsWithA300msTimeConstant)
{
    constexpr double kRate = 48000.0;
    constexpr int kBlock = 480;
    std::vector<float> tone ((size_t) kBlock);

    // 480 samples hold ten cycles of 48 samples, so the mean square of a block is 0.5 * 0.5 / 2 =
    // 0.125 without ripple.
    for (int i = 0; i < kBlock; ++i)
        tone[(size_t) i] = 0.5f * (float) std::sin (2.0 * M_PI * 1000.0 * i / kRate);  // whole cycles

    analysis::MeterChannel meter;
    float rms = 0.0f;
    const double decay = analysis::blockDecay (kBlock, kRate);

    // After 0.3 s the mean square has come 1 - 1/e of the way; after 3 s it has arrived.
    for (int b = 0; b < 30; ++b)
        rms = analysis::advanceMeter (meter, tone.data(), kBlock, 1.0f, decay);

    EXPECT_NEAR (meter.meanSquare, 0.125 * (1.0 - std::exp (-1.0)), 1e-4);

    // Continues with the same meter state, up to 300 blocks or ten time constants. The fall factor
    // of 1 keeps the peak from dropping.
    for (int b = 30; b < 300; ++b)
        rms = analysis::advanceMeter (meter, tone.data(), kBlock, 1.0f, decay);

    EXPECT_NEAR (rms, 0.5f / std::sqrt (2.0f), 1e-4f);
    EXPECT_NEAR (meter.peak, 0.5f, 1e-3f);
}

TEST (LevelMeter, BlockPeakWinsOverTheFallingPeak)
{
    analysis::MeterChannel meter { 0.5f, 0.0 };
    const float hit[] = { 0.1f, -0.8f, 0.2f };
    // The old peak falls to 0.45 and the block's largest magnitude, 0.8 from the negative sample,
    // replaces it.
    analysis::advanceMeter (meter, hit, 3, 0.9f, 1.0);
    EXPECT_EQ (meter.peak, 0.8f);

    const float quiet[] = { 0.1f, 0.1f, 0.1f };
    // Here the falling peak wins: 0.8 * 0.5 = 0.4 is above the block's 0.1. Halving a float is
    // exact, so equality can be tested.
    analysis::advanceMeter (meter, quiet, 3, 0.5f, 1.0);
    EXPECT_EQ (meter.peak, 0.4f);
}

TEST (LevelMeter, SilenceHoldIs300msOfSamples)
{
    EXPECT_EQ (analysis::silenceHoldSamples (48000.0), 14400);
    EXPECT_EQ (analysis::silenceHoldSamples (44100.0), 13230);
    EXPECT_EQ (analysis::silenceHoldSamples (22050.0), 6615);
    // 0.3 s is 3307.5 samples here, and the half sample is dropped.
    EXPECT_EQ (analysis::silenceHoldSamples (11025.0), 3307);
}

TEST (LevelMeter, RatesThatAreNotPositiveNumbersCountAsZero)
{
    constexpr auto kNaN = std::numeric_limits<double>::quiet_NaN();
    constexpr auto kInf = std::numeric_limits<double>::infinity();
    constexpr auto kForever = std::numeric_limits<std::int64_t>::max();

    struct Case
    {
        double rate;
        float fall;
        double decay;
        std::int64_t hold;
    };

    // A rate of zero shows each block as it is: no fall, no decay and no hold. An absurdly
    // high rate holds everything, for as long as a 64-bit count can tell.
    const Case cases[] = {
        { 0.0, 0.0f, 0.0, 0 },         { -48000.0, 0.0f, 0.0, 0 }, { -1.0e-300, 0.0f, 0.0, 0 },
        { kNaN, 0.0f, 0.0, 0 },        { -kInf, 0.0f, 0.0, 0 },    { 1.0e300, 1.0f, 1.0, kForever },
        { kInf, 1.0f, 1.0, kForever }, { 1.0e20, 1.0f, 1.0, kForever },
    };

    for (const auto& c : cases)
    {
        EXPECT_EQ (analysis::peakFallFactor (512, c.rate), c.fall) << c.rate;
        EXPECT_EQ (analysis::blockDecay (512, c.rate), c.decay) << c.rate;
        EXPECT_EQ (analysis::silenceHoldSamples (c.rate), c.hold) << c.rate;
    }
}

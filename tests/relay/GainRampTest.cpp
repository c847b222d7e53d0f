/*
 * Checks the relay's gain stage: the conversion from decibels to a linear factor, and a ramp that
 * moves the applied gain to a new target sample by sample. A ramp test calls reset with a sample
 * rate first, since that fixes the ramp length, then setTarget, then apply. Most run buffers of
 * ones through apply, so the samples that come back are the gains themselves. The ramp's fields
 * are read directly between these calls, and floats are compared without a tolerance.
 */
#include "relay/GainRamp.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

using relay::GainRamp;

namespace
{
constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// Runs a buffer of ones through the ramp and returns the gain each sample received.
std::vector<float> gainsApplied (GainRamp& ramp, int numSamples, int numChannels = 1)
{
    std::vector<std::vector<float>> channels ((size_t) numChannels, std::vector<float> ((size_t) numSamples, 1.0f));
    std::vector<float*> pointers;

    // The pointers are taken once the channel vectors have their final size; growing one later
    // would leave its pointer dangling.
    for (auto& c : channels)
        pointers.push_back (c.data());

    ramp.apply (pointers.data(), numChannels, numSamples);

    for (int ch = 1; ch < numChannels; ++ch)
        EXPECT_EQ (channels[(size_t) ch], channels[0]) << "every channel gets the same gain";

    return channels[0];
}
} // namespace

TEST (GainRamp, TargetInDecibelsIsLimitedAndNeverNotANumber)
{
    // The factor is 10^(dB/20): 6 dB gives 10^0.3, and the limit of 12 dB gives 10^0.6, about
    // 3.98, where an unlimited 20 dB would give 10.
    const struct
    {
        float db, expected;
        const char* what;
    } cases[] = {
        { 0.0f, 1.0f, "0 dB is exactly unity" },
        { -0.0f, 1.0f, "so is -0 dB" },
        { 6.0f, std::pow (10.0f, 0.3f), "+6 dB" },
        { 20.0f, std::pow (10.0f, 0.6f), "+20 dB acts as +12 dB" },
        { -40.0f, std::pow (10.0f, -0.6f), "-40 dB acts as -12 dB" },
        { kInf, std::pow (10.0f, 0.6f), "+inf acts as +12 dB" },
        { -kInf, std::pow (10.0f, -0.6f), "-inf acts as -12 dB" },
        { kNaN, 1.0f, "not a number is unity" },
    };

    // NaN compares unequal to everything, itself included, so a NaN that got through would fail
    // here too.
    for (const auto& c : cases)
        EXPECT_EQ (relay::linearGainForDb (c.db), c.expected) << c.what;
}

TEST (GainRamp, RampLengthIsFortyMilliseconds)
{
    GainRamp ramp;

    // 0.04 * 44100 = 1764 and 0.04 * 48000 = 1920. At 10 Hz the product is 0.4 and at 0 Hz it is
    // 0; both must come out as 1, because the step is a division by this length.
    for (auto [rate, length] : { std::pair { 44100.0, 1764 }, { 48000.0, 1920 }, { 10.0, 1 }, { 0.0, 1 } })
    {
        ramp.reset (rate);
        EXPECT_EQ (ramp.rampLength, length) << rate;
        EXPECT_EQ (ramp.currentGain, 1.0f);
        EXPECT_EQ (ramp.targetGain, 1.0f);
        EXPECT_EQ (ramp.rampRemaining, 0);
    }
}

TEST (GainRamp, RampToSixDecibelsStartsWithOneStepAndLandsExactlyOnTheTarget)
{
    GainRamp ramp;
    ramp.reset (44100.0);
    const float g = relay::linearGainForDb (6.0f);
    ramp.setTarget (g);

    const auto gains = gainsApplied (ramp, 4000, 2);

    EXPECT_EQ (gains[0], 1.0f + (g - 1.0f) / 1764.0f) << "the first sample carries one step";
    EXPECT_LT (gains[1762], g);
    // Adding a rounded step 1764 times can miss g by a few last digits, so equality asks that the
    // ramp end on the target itself.
    EXPECT_EQ (gains[1763], g) << "sample number rampLength carries exactly g";

    for (size_t i = 1764; i < gains.size(); ++i)
        ASSERT_EQ (gains[i], g) << i;

    for (size_t i = 1; i < 1764; ++i)
        ASSERT_GT (gains[i], gains[i - 1]) << i;
}

TEST (GainRamp, RampCarriesOverBlockBoundaries)
{
    GainRamp whole, split;
    whole.reset (48000.0);
    split.reset (48000.0);
    whole.setTarget (0.5f);
    split.setTarget (0.5f);

    const auto expected = gainsApplied (whole, 2500);
    std::vector<float> got;

    // The blocks add up to 2500 samples. The first four cover 1031, so the 1920-sample ramp ends
    // inside the last one, 889 samples in.
    for (int block : { 1, 511, 512, 7, 1469 })
    {
        const auto part = gainsApplied (split, block);
        got.insert (got.end(), part.begin(), part.end());
    }

    EXPECT_EQ (got, expected);
}

TEST (GainRamp, NewTargetDuringARampStartsAFullRampFromTheGainReached)
{
    GainRamp ramp;
    ramp.reset (48000.0);
    ramp.setTarget (2.0f);
    gainsApplied (ramp, 960);

    const float reached = ramp.currentGain;
    // Half of the ramp has run, so the gain is near 1.5 with 960 samples to go. The new target
    // must not inherit those 960: it gets all 1920 again, with a step worked out from the gain
    // reached.
    ramp.setTarget (0.5f);
    EXPECT_EQ (ramp.rampRemaining, 1920);
    EXPECT_EQ (ramp.rampIncrement, (0.5f - reached) / 1920.0f);

    const auto gains = gainsApplied (ramp, 1920);
    EXPECT_EQ (gains.back(), 0.5f);
}

TEST (GainRamp, TargetEqualToTheCurrentGainStartsNoRamp)
{
    GainRamp ramp;
    ramp.reset (48000.0);
    ramp.setTarget (2.0f);
    gainsApplied (ramp, 1920);

    // This call starts a ramp down, which the next one has to cancel: both the remaining count and
    // the step must return to 0.
    ramp.setTarget (1.0f);
    ramp.setTarget (2.0f);  // back before a single sample ran: the gain is already there
    EXPECT_EQ (ramp.rampRemaining, 0);
    EXPECT_EQ (ramp.rampIncrement, 0.0f);

    for (float v : gainsApplied (ramp, 64))
        ASSERT_EQ (v, 2.0f);
}

TEST (GainRamp, UnityWithoutRampLeavesTheBufferUntouched)
{
    GainRamp ramp;
    ramp.reset (48000.0);
    ramp.setTarget (1.0f);

    // 1.0e-40 lies below the smallest normal float, about 1.18e-38. Where the processor flushes
    // denormals to zero, even a multiplication by 1 would lose it.
    float samples[] = { kNaN, -0.0f, 1.0e-40f, 3.0f };
    float* channels[] = { samples };
    ramp.apply (channels, 1, 4);

    EXPECT_TRUE (std::isnan (samples[0]));
    EXPECT_TRUE (std::signbit (samples[1]));
    EXPECT_EQ (samples[2], 1.0e-40f) << "not even a denormal changes";
}

TEST (GainRamp, EmptyBuffersDoNotAdvanceTheRamp)
{
    GainRamp ramp;
    ramp.reset (48000.0);
    ramp.setTarget (2.0f);

    // The only channel pointer is null, so with no samples to process apply must not read or write
    // through it.
    float* none[] = { nullptr };
    ramp.apply (none, 0, 512);
    ramp.apply (none, 1, 0);
    EXPECT_EQ (ramp.rampRemaining, 1920);
    EXPECT_EQ (ramp.currentGain, 1.0f);
}

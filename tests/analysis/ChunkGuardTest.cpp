/*
 * Checks that guardedPeak returns the largest magnitude in a chunk, or -1 when a sample in the
 * given channels is NaN, infinite or beyond 1e6 in size.
 */
#include "engine/analysis/ChunkGuard.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

TEST (ChunkGuard, RejectsNaNAndHugeSamplesInAnyChannel)
{
    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    constexpr float kInf = std::numeric_limits<float>::infinity();

    struct Case
    {
        int channel;
        int index;
        float value;
        float expectedPeak;  // -1: rejected
    };

    // The limit itself passes: 1e6 is accepted with either sign, while 1.0000001e6, stored as the
    // float 1000000.125, is rejected.
    const Case cases[] = {
        { 0, 0, 0.5f, 0.5f },       { 3, 9, -0.75f, 0.75f },   { 3, 5, kNaN, -1.0f },
        { 2, 0, kInf, -1.0f },      { 1, 9, -kInf, -1.0f },    { 0, 3, 1.0e6f, 1.0e6f },
        { 2, 7, -1.0e6f, 1.0e6f },  { 3, 2, 1.0000001e6f, -1.0f },
    };

    for (const auto& c : cases)
    {
        std::vector<std::vector<float>> data (4, std::vector<float> (20, 0.25f));
        // The chunk starts at sample 10, so index 9 is its last sample, number 19; the other
        // samples stay at 0.25.
        data[(size_t) c.channel][(size_t) (c.index + 10)] = c.value;
        const float* channels[4] = { data[0].data(), data[1].data(), data[2].data(), data[3].data() };

        EXPECT_EQ (analysis::guardedPeak (channels, 4, 10, 10), c.expectedPeak)
            << "channel " << c.channel << " value " << c.value;
        // The samples before the chunk are never looked at.
        EXPECT_EQ (analysis::guardedPeak (channels, 4, 0, 10), 0.25f);
    }
}

TEST (ChunkGuard, OnlyTheGivenChannelsCount)
{
    std::vector<float> good (8, 0.1f), bad (8, std::numeric_limits<float>::quiet_NaN());
    const float* channels[2] = { good.data(), bad.data() };
    EXPECT_EQ (analysis::guardedPeak (channels, 1, 0, 8), 0.1f);
    EXPECT_EQ (analysis::guardedPeak (channels, 2, 0, 8), -1.0f);
    // An empty chunk gives 0, not -1, although the second channel is full of NaN: no sample
    // counts.
    EXPECT_EQ (analysis::guardedPeak (channels, 2, 0, 0), 0.0f);
}

#include "engine/relaylink/WriterId.h"

#include <gtest/gtest.h>

#include <set>

TEST (WriterId, FinaliserMatchesSplitMix64)
{
    // The first two outputs of SplitMix64 seeded with 0 are fmix of 1 and 2 times its gamma.
    EXPECT_EQ (relay::fmix64 (0x9e3779b97f4a7c15ull), 0xe220a8397b1dcdafull);
    EXPECT_EQ (relay::fmix64 (0x3c6ef372fe94f82aull), 0x6e789e6aa1b965f4ull);
    EXPECT_EQ (relay::fmix64 (0), 0u);
}

TEST (WriterId, NeverZeroAndDistinctForOneInstanceAddress)
{
    int instance = 0;
    std::set<std::uint32_t> ids;

    for (int i = 0; i < 200; ++i)
    {
        const auto id = relay::makeWriterId (&instance);
        EXPECT_NE (id, 0u);
        ids.insert (id);
    }

    EXPECT_EQ (ids.size(), 200u);
}

TEST (WriterId, NullInstanceStillGivesAnId)
{
    EXPECT_NE (relay::makeWriterId (nullptr), 0u);
}

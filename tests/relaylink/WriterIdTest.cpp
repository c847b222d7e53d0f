#include "engine/relaylink/WriterId.h"

#include <gtest/gtest.h>

#include <set>

namespace
{
constexpr std::uint64_t kFirstMultiplier = 0xbf58476d1ce4e5b9ull;
constexpr std::uint64_t kSecondMultiplier = 0x94d049bb133111ebull;

// The multiplicative inverse of an odd number modulo 2^64, by Newton's iteration: each step
// doubles the number of correct low bits, which start at three.
std::uint64_t inverseOf (std::uint64_t odd)
{
    std::uint64_t inverse = odd;

    for (int i = 0; i < 5; ++i)
        inverse *= 2 - odd * inverse;

    return inverse;
}

// Undoes x ^= x >> shift: each round recovers `shift` more of the high bits.
std::uint64_t undoShiftXor (std::uint64_t y, int shift)
{
    std::uint64_t x = y;

    for (int known = shift; known < 64; known += shift)
        x = y ^ (x >> shift);

    return x;
}

// The input for which SplitMix64's finaliser gives y: its steps undone in reverse order.
std::uint64_t undoFinaliser (std::uint64_t y)
{
    auto x = undoShiftXor (y, 31);
    x *= inverseOf (kSecondMultiplier);
    x = undoShiftXor (x, 27);
    x *= inverseOf (kFirstMultiplier);
    return undoShiftXor (x, 30);
}

// The mix before the last step (the clock): address, process id (sign-extended), counter.
std::uint64_t mixBeforeTheClock (std::uint64_t address, std::int32_t processId, std::uint32_t counter)
{
    auto h = relay::fmix64 (address);
    h = relay::fmix64 (h ^ (std::uint64_t) (std::int64_t) processId);
    return relay::fmix64 (h ^ counter);
}

std::uint32_t foldedHalves (std::uint64_t h)
{
    return (std::uint32_t) h ^ (std::uint32_t) (h >> 32);
}
} // namespace

TEST (WriterId, FinaliserMatchesSplitMix64)
{
    // The first two outputs of SplitMix64 seeded with 0 are fmix of 1 and 2 times its gamma.
    EXPECT_EQ (relay::fmix64 (0x9e3779b97f4a7c15ull), 0xe220a8397b1dcdafull);
    EXPECT_EQ (relay::fmix64 (0x3c6ef372fe94f82aull), 0x6e789e6aa1b965f4ull);
    EXPECT_EQ (relay::fmix64 (0), 0u);
}

TEST (WriterId, MixesAddressProcessCounterAndClockInThatOrder)
{
    const struct
    {
        std::uint64_t address;
        std::int32_t processId;
        std::uint32_t counter;
        std::int64_t nowMs;
    } cases[] = {
        { 0x7ffd1234abc0ull, 4242, 0, 123'456'789 },
        { 0x55aa00001000ull, -2, 7, 1 }, // a process id is sign-extended
        { 0, 1, 0xffffffffu, -5 },
    };

    for (const auto& c : cases)
    {
        const auto h = relay::fmix64 (mixBeforeTheClock (c.address, c.processId, c.counter) ^ (std::uint64_t) c.nowMs);
        EXPECT_EQ (relay::writerIdFrom (c.address, c.processId, c.counter, c.nowMs), foldedHalves (h)) << c.address;
    }
}

TEST (WriterId, TheClockReadingWhoseMixFoldsToZeroGivesOne)
{
    // A final mix whose two halves are equal folds to 0, which the block reserves for "no
    // writer". Undo the finaliser to find the clock reading that produces it.
    constexpr std::uint64_t kAddress = 0x7ffd1234abc0ull;
    constexpr std::int32_t kProcessId = 4242;
    constexpr std::uint32_t kCounter = 3;
    constexpr std::uint64_t kEqualHalves = 0x5eed0c1a5eed0c1aull;

    const auto finalInput = undoFinaliser (kEqualHalves);
    ASSERT_EQ (relay::fmix64 (finalInput), kEqualHalves);
    ASSERT_EQ (foldedHalves (kEqualHalves), 0u);

    const auto nowMs = (std::int64_t) (mixBeforeTheClock (kAddress, kProcessId, kCounter) ^ finalInput);
    EXPECT_EQ (relay::writerIdFrom (kAddress, kProcessId, kCounter, nowMs), 1u);
}

TEST (WriterId, DistinctForOneInstanceAddress)
{
    int instance = 0;
    std::set<std::uint32_t> ids;

    for (int i = 0; i < 200; ++i)
        ids.insert (relay::makeWriterId (&instance));

    EXPECT_EQ (ids.size(), 200u) << "the counter differs from call to call";
}

/*
 * Checks the edges of two age windows. A lock token counts as recent from 4999 ms ahead to 5000 ms
 * behind, a heartbeat as fresh from 2000 ms ahead to 2000 ms old. Both tests walk a table of times
 * and give the row's `what` as the failure message. Token cases pass through lockToken first, so
 * packing and age check are tested together.
 */
#include "engine/relaylink/SlotAge.h"

#include <gtest/gtest.h>

#include <limits>

using namespace relay;

namespace
{
struct TokenCase
{
    std::int64_t lockedAtMs;
    std::int64_t nowMs;
    bool recent;
    const char* what;
};

constexpr std::int64_t kWrap = std::int64_t (1) << 31;  // the token's time wraps here
constexpr std::int64_t kT = 7'000'000;

// Ages hold modulo 2^31 ms. A lock at kWrap - 3000 read at kWrap + 2000 has low 31 bits 2^31 -
// 3000 against 2000, a difference of 5000 once wrapped, so still recent. Whole wraps vanish: a
// lock exactly two wraps old looks new.
const TokenCase kTokenCases[] = {
    { kT, kT, true, "taken just now" },
    { kT - 5000, kT, true, "5000 ms old" },
    { kT - 5001, kT, false, "5001 ms old: abandoned" },
    { kT + 4999, kT, true, "4999 ms ahead" },
    { kT + 5000, kT, false, "5000 ms ahead" },
    { kT - 1'000'000, kT, false, "long abandoned" },
    { kWrap - 3000, kWrap + 2000, true, "5000 ms old across the 31-bit wrap" },
    { kWrap - 3000, kWrap + 2001, false, "5001 ms old across the wrap" },
    { kWrap + 1000, kWrap - 3999, true, "4999 ms ahead across the wrap" },
    { kWrap + 1000, kWrap - 4000, false, "5000 ms ahead across the wrap" },
    { 3 * kWrap + 10, 5 * kWrap + 10, true, "same 31-bit time, many wraps later" },
    { 0, 4 * kWrap - 1, true, "1 ms ahead in the previous wrap period" },
};
} // namespace

TEST (SlotAge, LockTokenIsRecentFromAlmostFiveSecondsAheadToFiveSecondsBehind)
{
    for (const auto& c : kTokenCases)
    {
        const auto token = lockToken (c.lockedAtMs);
        // The sign must hold for a lock at time 0 too, as in the last row.
        EXPECT_LT (token, 0) << c.what;
        EXPECT_EQ (isLockTokenRecent (token, c.nowMs), c.recent) << c.what;
    }
}

TEST (SlotAge, HeartbeatIsFreshFromTwoSecondsAheadToTwoSecondsOld)
{
    constexpr auto kMin = std::numeric_limits<std::int64_t>::min();
    constexpr auto kMax = std::numeric_limits<std::int64_t>::max();

    const struct
    {
        std::int64_t stampMs;
        bool fresh;
        const char* what;
    } cases[] = {
        { kT, true, "stamped now" },
        { kT - 2000, true, "2000 ms old" },
        { kT - 2001, false, "2001 ms old" },
        { kT + 2000, true, "2000 ms ahead: another process read the clock just after us" },
        { kT + 2001, false, "2001 ms ahead: never a reading of the clock, so damage" },
        { kT + 60'000, false, "a minute ahead" },
        // Stamps come from other processes: extremes must not overflow the test.
        { kMin, false, "the smallest stamp" },
        { kMax, false, "the largest stamp" },
        { 0, false, "never written" },
    };

    for (const auto& c : cases)
        EXPECT_EQ (isHeartbeatFresh (c.stampMs, kT), c.fresh) << c.what;
}

/*
 * Checks how a relay reads the gain a hub has granted it from the shared block. GrantedBlock sets
 * up a block on which the whole grant holds and the answer is 6 dB; the tests then change fields
 * or the relay number and look for 0 dB, which means no change of gain. The clock is passed in as
 * a function, here a fake one set to kNow, so the age of the owner's beat is exact to the
 * millisecond.
 */
#include "engine/relaylink/SharedField.h"
#include "relay/GainRamp.h"
#include "relay/GainReadBack.h"
#include "tests/support/FakeClock.h"
#include "tests/support/TestBlock.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace relay;
namespace fake = testsupport::fakeclock;

namespace
{
constexpr std::int64_t kNow = 50'000'000;
constexpr std::uint32_t kMe = 0xC0FFEE;
constexpr std::uint32_t kHub = 0xABCD;

// A hub holds a fresh lease and grants this relay (slot 2 of group 4) +6 dB.
struct GrantedBlock : testsupport::TestBlock
{
    GrantedBlock()
    {
        fake::reset (kNow);
        auto& header = block().header;
        header.autoMixActive = 1;
        header.autoMixOwnerId = kHub;
        header.autoMixOwnerBeatMs = kNow;
        slot (4, 2).writerId = kMe;
        slot (4, 2).state = kSlotLive;
        slot (4, 2).targetGainDb = 6.0f;
    }

    // Relay numbers count from 1 and groups from 0, so the default 5 reads group 4, the one set up
    // above.
    float granted (std::int32_t relayNumber = 5) const { return grantedGainDb (&block(), relayNumber, kMe, fake::read); }
};
} // namespace

TEST (GainReadBack, LiveLeaseGrantsTheSlotsTarget)
{
    GrantedBlock b;
    EXPECT_EQ (b.granted(), 6.0f);
}

TEST (GainReadBack, EachConditionOfTheGrantIsNeeded)
{
    const struct
    {
        const char* what;
        // A lambda without captures converts to a plain function pointer, so the cases need no
        // std::function.
        void (*spoil) (GrantedBlock&);
    } cases[] = {
        { "block not ready", [] (GrantedBlock& b) { b.block().header.magic = kMagicInit; } },
        { "auto-mix not active", [] (GrantedBlock& b) { b.block().header.autoMixActive = 0; } },
        { "no lease owner", [] (GrantedBlock& b) { b.block().header.autoMixOwnerId = 0; } },
        { "owner beat 2001 ms old", [] (GrantedBlock& b) { b.block().header.autoMixOwnerBeatMs = kNow - 2001; } },
        { "slot not live", [] (GrantedBlock& b) { b.slot (4, 2).state = kSlotFree; } },
        { "slot locked", [] (GrantedBlock& b) { b.slot (4, 2).state = lockToken (kNow); } },
        { "slot of another relay", [] (GrantedBlock& b) { b.slot (4, 2).writerId = kMe + 1; } },
    };

    for (const auto& c : cases)
    {
        // Each case gets a block of its own with a single condition spoiled, so a 0 dB answer
        // comes from that condition alone.
        GrantedBlock b;
        c.spoil (b);
        EXPECT_EQ (b.granted(), 0.0f) << c.what;
    }
}

TEST (GainReadBack, OwnerBeatCountsFromTwoSecondsAheadToTwoSecondsOld)
{
    // A negative age is a beat ahead of the clock: -2000 stores kNow + 2000. Both ends of the
    // window are included, and one millisecond beyond either ends the grant.
    for (auto [age, granted] :
         { std::pair { 2000, true }, { 2001, false }, { -2000, true }, { -2001, false }, { -30'000, false } })
    {
        GrantedBlock b;
        b.block().header.autoMixOwnerBeatMs = kNow - age;
        EXPECT_EQ (b.granted(), granted ? 6.0f : 0.0f) << "owner beat " << age << " ms old";
    }
}

TEST (GainReadBack, RelayNumberSelectsTheGroup)
{
    GrantedBlock b;

    // 4 and 6 select the neighbouring groups 3 and 5, where the fixture writes nothing. 0 and -1
    // would give the group indexes -1 and -2, so they have to be turned down before any lookup.
    for (int n : { 0, 4, 6, 9, -1 })
        EXPECT_EQ (b.granted (n), 0.0f) << n;

    EXPECT_EQ (grantedGainDb (nullptr, 5, kMe, fake::read), 0.0f);
}

TEST (GainReadBack, FirstLiveSlotOfTheRelayWinsAndTheValueIsPassedOnAsStored)
{
    // Slots 0, 2 and 5 all carry this relay's id. Slot 0 is skipped because it is free, and slot 2
    // comes before slot 5, so the answer is 6 and neither -3 nor 1.
    GrantedBlock b;
    b.slot (4, 0).writerId = kMe;
    b.slot (4, 0).state = kSlotFree;  // a freed old slot of ours comes first
    b.slot (4, 0).targetGainDb = -3.0f;
    b.slot (4, 5).writerId = kMe;
    b.slot (4, 5).state = kSlotLive;
    b.slot (4, 5).targetGainDb = 1.0f;
    EXPECT_EQ (b.granted(), 6.0f);

    b.slot (4, 2).targetGainDb = std::nanf ("");
    EXPECT_TRUE (std::isnan (b.granted())) << "limiting is linearGainForDb's job";
    EXPECT_EQ (linearGainForDb (b.granted()), 1.0f);
}

/*
 * Checks claiming, finding and releasing a slot within one group of a test block. A slot's state
 * is also its lock: free, live, or a negative token that carries the time of locking. A claim
 * locks a usable slot, looks again, fills it and swaps it to live, and another writer may step in
 * between. The tests force those moments on one thread through a fake clock whose onRead hook
 * changes a slot at a chosen reading, so they depend on the number and order of clock readings
 * inside claimSlot.
 */
#include "engine/relaylink/SharedField.h"
#include "engine/relaylink/SlotAge.h"
#include "relay/SlotWriter.h"
#include "tests/support/FakeClock.h"
#include "tests/support/TestBlock.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <limits>

using namespace relay;
namespace fake = testsupport::fakeclock;

namespace
{
constexpr std::int64_t kNow = 90'000'000;
// The low 31 bits here are 1000, while those of a lock taken 5000 ms earlier are 2147479648, a
// larger number. The age must be taken modulo 2^31 to come out as 5000.
constexpr std::int64_t kNearWrap = (std::int64_t (1) << 31) + 1000;  // 31-bit time wrapped 1 s ago
constexpr std::uint32_t kMe = 0x5EED;
constexpr std::uint32_t kOther = 0x0DD;
constexpr int kGroup = 2;
constexpr double kRate = 48000.0;

// Slots as other relays left them: live with a heartbeat of some age, or locked.
void live (RelaySlot& slot, std::int64_t ageMs, std::int64_t now = kNow)
{
    slot.writerId = kOther;
    slot.state = kSlotLive;
    // A negative age puts the heartbeat ahead of now: -2000 gives now + 2000.
    slot.lastUpdateMs = now - ageMs;
    // These values differ from a fresh slot's, so a claim that fails to clear one of them is
    // noticed.
    slot.shortTermLufs = -14.0f;
    slot.targetGainDb = 3.0f;
    std::strcpy (slot.trackName, "Old owner");
    slot.spectrum[100] = 0.5f;
}

void locked (RelaySlot& slot, std::int64_t lockedAgoMs, std::int64_t now = kNow)
{
    slot.writerId = kOther;
    slot.state = lockToken (now - lockedAgoMs);
}

struct ClaimCase
{
    const char* what;
    std::function<void (RelayGroup&)> setUp;
    int claimed;  // -1: the group is full
    // setUp does not see this value, so a case on another clock must give the same time to its
    // helper and here.
    std::int64_t now = kNow;
};

// The cases sit on both sides of each limit. A heartbeat may be 2000 ms off in either direction; a
// lock holds until 5000 ms after it was taken, but only up to 4999 ms ahead. For positive states
// other than live the heartbeat is fresh, so the state alone must cause the takeover. In the mixed
// full group, even slots are live at 1999 ms and odd ones were locked 100 ms ago.
const ClaimCase kClaimCases[] = {
    { "empty group: slot 0", [] (RelayGroup&) {}, 0 },
    { "slots 0 to 2 live and fresh: slot 3",
      [] (RelayGroup& g) { for (int j = 0; j < 3; ++j) live (g.slots[j], 10); }, 3 },
    { "live slot exactly 2000 ms old is left alone", [] (RelayGroup& g) { live (g.slots[0], 2000); }, 1 },
    { "live slot 2001 ms old is taken over", [] (RelayGroup& g) { live (g.slots[0], 2001); }, 0 },
    { "live slot with a heartbeat 2000 ms ahead is left alone", [] (RelayGroup& g) { live (g.slots[0], -2000); }, 1 },
    { "live slot with a heartbeat 2001 ms ahead is taken over", [] (RelayGroup& g) { live (g.slots[0], -2001); }, 0 },
    { "live slot with a heartbeat a day ahead is taken over",
      [] (RelayGroup& g) { live (g.slots[0], -86'400'000); }, 0 },
    { "lock token 5000 ms old is respected", [] (RelayGroup& g) { locked (g.slots[0], 5000); }, 1 },
    { "lock token 5001 ms old is taken over", [] (RelayGroup& g) { locked (g.slots[0], 5001); }, 0 },
    { "lock token 4999 ms ahead is respected", [] (RelayGroup& g) { locked (g.slots[0], -4999); }, 1 },
    { "lock token 5000 ms ahead is taken over", [] (RelayGroup& g) { locked (g.slots[0], -5000); }, 0 },
    { "positive state that is not live is reclaimed",
      [] (RelayGroup& g) { live (g.slots[0], 0); g.slots[0].state = 7; }, 0 },
    { "the largest positive state is reclaimed",
      [] (RelayGroup& g) { live (g.slots[0], 0); g.slots[0].state = std::numeric_limits<std::int32_t>::max(); }, 0 },
    { "token 5000 ms old across the 31-bit wrap is respected",
      [] (RelayGroup& g) { locked (g.slots[0], 5000, kNearWrap); }, 1, kNearWrap },
    { "token 5001 ms old across the 31-bit wrap is taken over",
      [] (RelayGroup& g) { locked (g.slots[0], 5001, kNearWrap); }, 0, kNearWrap },
    { "eight fresh live slots: full",
      [] (RelayGroup& g) { for (auto& s : g.slots) live (s, 0); }, -1 },
    { "fresh live slots and recent locks: full",
      [] (RelayGroup& g) { for (int j = 0; j < 8; ++j) j % 2 ? locked (g.slots[j], 100) : live (g.slots[j], 1999); }, -1 },
    { "the only usable slot is the last one",
      [] (RelayGroup& g) { for (int j = 0; j < 7; ++j) live (g.slots[j], 5); locked (g.slots[7], 6000); }, 7 },
};

struct SlotView
{
    std::uint32_t writerId;
    std::int32_t state;
};

SlotView viewOf (const RelaySlot& s)
{
    return { s.writerId, s.state.load() };
}

class SlotWriterTest : public ::testing::Test
{
protected:
    void SetUp() override { fake::reset (kNow); }
    void TearDown() override { fake::reset (0); }

    RelayGroup& group() { return block.block().groups[kGroup]; }
    // An all-zero group counts as empty, as the first claim case shows.
    void clearGroup() { std::memset (static_cast<void*> (&group()), 0, sizeof (RelayGroup)); }

    // What a won slot must hold before its new owner's first publish.
    static void expectFreshlyClaimed (const RelaySlot& slot, std::int64_t now, const char* what)
    {
        EXPECT_EQ (slot.writerId, kMe) << what;
        EXPECT_EQ (slot.state.load(), kSlotLive) << what;
        EXPECT_EQ (slot.sampleRate, kRate) << what;
        EXPECT_EQ (slot.lastUpdateMs, now) << what;
        EXPECT_EQ (slot.shortTermLufs, -120.0f) << what;
        EXPECT_EQ (slot.targetGainDb, 0.0f) << what;
        EXPECT_EQ (slot.trackName[0], '\0') << what;

        for (float bin : slot.spectrum)
            ASSERT_EQ (bin, 0.0f) << what;
    }

    testsupport::TestBlock block { "writer" };
};
} // namespace

TEST_F (SlotWriterTest, ClaimTakesTheFirstUsableSlot)
{
    for (const auto& c : kClaimCases)
    {
        // The order matters: the group is planted, the clock set to the case's time, and the
        // snapshot taken last, so it holds the planted state and not an earlier case's result.
        clearGroup();
        c.setUp (group());
        fake::reset (c.now);

        SlotView before[kSlotsPerGroup];

        for (int j = 0; j < kSlotsPerGroup; ++j)
            before[j] = viewOf (group().slots[j]);

        auto* won = writer::claimSlot (group(), kMe, kRate, fake::read);

        if (c.claimed < 0)
        {
            EXPECT_EQ (won, nullptr) << c.what;
        }
        else
        {
            ASSERT_EQ (won, &group().slots[c.claimed]) << c.what;
            expectFreshlyClaimed (*won, c.now, c.what);
        }

        // Slots that were passed over must be as they were. With -1 no index is skipped, so a full
        // group has all eight checked.
        for (int j = 0; j < kSlotsPerGroup; ++j)
        {
            if (j == c.claimed)
                continue;

            EXPECT_EQ (group().slots[j].writerId, before[j].writerId) << c.what << ", slot " << j;
            EXPECT_EQ (group().slots[j].state.load(), before[j].state) << c.what << ", slot " << j;
        }
    }
}

TEST_F (SlotWriterTest, StaleOwnerThatPublishesDuringTheClaimKeepsItsSlot)
{
    live (group().slots[0], 2001);

    // Reading 1 is the claim's clock; reading 2 the second look after the lock. The owner
    // publishes just before it.
    fake::onRead = [this] (int reading)
    {
        if (reading == 2)
            group().slots[0].lastUpdateMs = kNow;
    };

    auto* won = writer::claimSlot (group(), kMe, kRate, fake::read);

    // Having seen the fresh heartbeat, the claim must put slot 0 back to live with nothing cleared
    // and go on to slot 1.
    ASSERT_EQ (won, &group().slots[1]);
    EXPECT_EQ (group().slots[0].state.load(), kSlotLive);
    EXPECT_EQ (group().slots[0].writerId, kOther);
    EXPECT_STREQ (group().slots[0].trackName, "Old owner");
}

TEST_F (SlotWriterTest, ClaimWhoseLockWasTakenOverMovesOn)
{
    // Reading 2 stamps the slot during its initialisation; meanwhile another writer takes the
    // lock over, so the swap to live fails.
    fake::onRead = [this] (int reading)
    {
        // A token one ms off differs from the claim's own, so a swap that expects its own token
        // cannot succeed.
        if (reading == 2)
            group().slots[0].state = lockToken (kNow - 1);
    };

    auto* won = writer::claimSlot (group(), kMe, kRate, fake::read);

    ASSERT_EQ (won, &group().slots[1]);
    // The lock now belongs to someone else, so the claim may neither free it nor write live over
    // it.
    EXPECT_EQ (group().slots[0].state.load(), lockToken (kNow - 1));
}

TEST_F (SlotWriterTest, OwnSlotScanFindsTheFirstLiveSlotAndNotesRecentLocks)
{
    // recentOwnToken tells a slot of ours that is locked for the moment from one that was
    // abandoned: 100 ms counts as recent, 9000 ms does not. The id alone proves nothing, since a
    // freed slot may still carry it. With slots 3 and 5 both live, the scan answers 3.
    const struct
    {
        const char* what;
        std::function<void (RelayGroup&)> setUp;
        int live;
        bool recentOwnToken;
    } cases[] = {
        { "no slot of ours", [] (RelayGroup& g) { live (g.slots[0], 0); }, -1, false },
        { "first live slot of ours",
          [] (RelayGroup& g) { g.slots[3].writerId = kMe; g.slots[3].state = kSlotLive;
                               g.slots[5].writerId = kMe; g.slots[5].state = kSlotLive; }, 3, false },
        { "a slot of ours with a recent lock",
          [] (RelayGroup& g) { g.slots[2].writerId = kMe; g.slots[2].state = lockToken (kNow - 100); }, -1, true },
        { "a slot of ours with an abandoned lock",
          [] (RelayGroup& g) { g.slots[2].writerId = kMe; g.slots[2].state = lockToken (kNow - 9000); }, -1, false },
        { "a recent lock on another relay's slot",
          [] (RelayGroup& g) { locked (g.slots[2], 10); }, -1, false },
        { "a freed slot of ours", [] (RelayGroup& g) { g.slots[1].writerId = kMe; }, -1, false },
    };

    for (const auto& c : cases)
    {
        clearGroup();
        c.setUp (group());
        const auto scan = writer::findOwnSlot (group(), kMe, kNow);
        EXPECT_EQ (scan.live, c.live < 0 ? nullptr : &group().slots[c.live]) << c.what;
        EXPECT_EQ (scan.recentOwnToken, c.recentOwnToken) << c.what;
    }
}

TEST_F (SlotWriterTest, ReleaseClearsOwnershipAndLevelsButKeepsSpectrumAndName)
{
    auto* slot = writer::claimSlot (group(), kMe, kRate, fake::read);
    ASSERT_NE (slot, nullptr);
    std::strcpy (slot->trackName, "Kick");
    slot->spectrum[7] = 0.25f;
    slot->shortTermLufs = -9.0f;
    slot->targetGainDb = 4.0f;

    writer::releaseSlot (group(), kMe, fake::read);

    EXPECT_EQ (slot->writerId, 0u);
    EXPECT_EQ (slot->state.load(), kSlotFree);
    EXPECT_EQ (slot->shortTermLufs, -120.0f);
    EXPECT_EQ (slot->targetGainDb, 0.0f);
    // The old name and spectrum may stay, because a claim clears both before it hands the slot to
    // its next owner.
    EXPECT_STREQ (slot->trackName, "Kick");
    EXPECT_EQ (slot->spectrum[7], 0.25f);
    EXPECT_EQ (slot->sampleRate, kRate);
    EXPECT_EQ (slot->lastUpdateMs, kNow);
}

TEST_F (SlotWriterTest, ReleaseLooksOnlyAtTheFirstSlotCarryingTheId)
{
    // The search stops at the first match by id whatever its state, so this freed slot hides the
    // live one in slot 4.
    group().slots[1].writerId = kMe;  // an old, freed slot of ours
    group().slots[4].writerId = kMe;
    group().slots[4].state = kSlotLive;
    live (group().slots[6], 0);

    writer::releaseSlot (group(), kMe, fake::read);
    EXPECT_EQ (group().slots[4].state.load(), kSlotLive);
    EXPECT_EQ (group().slots[6].state.load(), kSlotLive);

    writer::releaseSlot (group(), kOther + 1, fake::read);
    EXPECT_EQ (group().slots[6].writerId, kOther);
}

TEST_F (SlotWriterTest, ReleaseGivesUpOnASlotThatStaysLocked)
{
    group().slots[0].writerId = kMe;
    // This lock is never let go, so the release has to return without it; writing regardless would
    // interfere with whoever holds the lock.
    group().slots[0].state = lockToken (kNow);
    group().slots[0].shortTermLufs = -10.0f;

    writer::releaseSlot (group(), kMe, fake::read);

    EXPECT_EQ (group().slots[0].state.load(), lockToken (kNow));
    EXPECT_EQ (group().slots[0].writerId, kMe);
    EXPECT_EQ (group().slots[0].shortTermLufs, -10.0f);
}

TEST_F (SlotWriterTest, ReleaseOfASlotThatChangedHandsPutsItBackLive)
{
    group().slots[0].writerId = kMe;
    group().slots[0].state = kSlotLive;
    group().slots[0].shortTermLufs = -10.0f;

    // The release reads the clock for its token just before it locks; at that moment a
    // claim elsewhere has made the slot another relay's.
    fake::onRead = [this] (int) { group().slots[0].writerId = kOther; };
    writer::releaseSlot (group(), kMe, fake::read);

    // The owner is checked again under the lock. Finding kOther, the release undoes only its own
    // lock; clearing would wipe the new owner's levels and cost it the slot.
    EXPECT_EQ (group().slots[0].state.load(), kSlotLive);
    EXPECT_EQ (group().slots[0].writerId, kOther);
    EXPECT_EQ (group().slots[0].shortTermLufs, -10.0f);
}

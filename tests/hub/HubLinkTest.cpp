/*
 * Tests the hub's free functions on the block: reading a snapshot of the relays' slots, taking and
 * releasing the auto-mix lease, and pushing smoothing and target gains. The tests set slots and
 * header fields directly, call a function and look at its result and at what it left in the block.
 * Time comes from a fake clock set to kNow, so an age of 2000 or 2001 ms is exact and limits can
 * be tested to the millisecond. Other processes write this memory too, which is why many cases
 * hold NaN, infinities, broken text or impossible stamps.
 */
#include "engine/HubLink.h"
#include "engine/relaylink/SharedField.h"
#include "tests/support/FakeClock.h"
#include "tests/support/TestBlock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

using namespace relay;
namespace fake = testsupport::fakeclock;

namespace
{
constexpr std::int64_t kNow = 123'456'789;
constexpr std::uint32_t kMe = 0xAAAA;
constexpr std::uint32_t kOtherHub = 0xBBBB;
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

class HubLinkTest : public ::testing::Test
{
protected:
    // The fake clock is global to the program, so each test sets it to kNow and puts it back to 0
    // afterwards.
    void SetUp() override { fake::reset (kNow); }
    void TearDown() override { fake::reset (0); }

    RelayBlock& block() const { return shm.block(); }
    RelaySlot& slot (int g, int j) const { return shm.slot (g, j); }
    RelayBlockHeader& header() const { return block().header; }

    // A relay's slot as it looks after a publish `ageMs` ago.
    RelaySlot& publish (int g, int j, std::int64_t ageMs = 0, const char* name = "Track")
    {
        auto& s = slot (g, j);
        // Different for every slot and never 0, the id that stands for nobody: slot (3, 4) gets
        // 1000 + 24 + 4 = 1028.
        s.writerId = (std::uint32_t) (1000 + g * 8 + j);
        s.state = kSlotLive;
        s.sampleRate = 48000.0;
        s.lastUpdateMs = kNow - ageMs;
        s.shortTermLufs = -18.0f;
        s.targetGainDb = 0.0f;
        std::memset (s.trackName, 0, sizeof (s.trackName));
        // strncpy writes no terminator when the name fills the whole field.
        std::strncpy (s.trackName, name, sizeof (s.trackName));

        // The whole part names the slot and the fraction the bin, so a spectrum copied from the
        // wrong slot cannot match: slot (5, 3) starts at 43.0.
        for (int k = 0; k < kSpectrumBins; ++k)
            s.spectrum[k] = (float) (g * 8 + j) + (float) k * 1.0e-4f;

        return s;
    }

    std::vector<hub::RelayTrackInfo> read (int group) const { return hub::readSnapshot (block(), group, fake::read); }

    testsupport::TestBlock shm { "hub" };
};

// Reduces tracks to their group and slot, so one comparison checks which slots were read and in
// what order.
std::vector<std::pair<int, int>> positions (const std::vector<hub::RelayTrackInfo>& tracks)
{
    std::vector<std::pair<int, int>> result;

    for (const auto& t : tracks)
        result.emplace_back (t.group, t.slotIndex);

    return result;
}
} // namespace

TEST_F (HubLinkTest, SnapshotCopiesLiveSlotsWhoseHeartbeatIsAtMostTwoSecondsOld)
{
    publish (2, 0, 2000);
    publish (2, 1, 2001);
    publish (2, 2, -500);  // a stamp from the future
    // This slot and the next two carry a fresh heartbeat from publish, so only their state can
    // keep them out of the snapshot.
    publish (2, 3).state = lockToken (kNow);
    publish (2, 4).state = kSlotFree;
    publish (2, 5).state = 3;
    publish (2, 6, 10);
    publish (2, 7, -2001);  // too far ahead to be a reading of the clock: damage

    EXPECT_EQ (positions (read (2)), (std::vector<std::pair<int, int>> { { 2, 0 }, { 2, 2 }, { 2, 6 } }));
}

TEST_F (HubLinkTest, SnapshotCopiesEveryField)
{
    // The values set below differ from publish's defaults, so a field that was not copied from the
    // slot would show.
    auto& s = publish (5, 3, 100, "Lead vocal");
    s.shortTermLufs = -11.5f;
    s.targetGainDb = -4.0f;
    s.sampleRate = 96000.0;

    const auto tracks = read (5);
    ASSERT_EQ (tracks.size(), 1u);
    const auto& t = tracks[0];
    EXPECT_EQ (t.group, 5);
    EXPECT_EQ (t.slotIndex, 3);
    EXPECT_EQ (t.writerId, s.writerId);
    EXPECT_EQ (t.sampleRate, 96000.0);
    EXPECT_EQ (t.name, "Lead vocal");
    EXPECT_EQ (t.shortTermLufs, -11.5f);
    EXPECT_EQ (t.targetGainDb, -4.0f);
    EXPECT_EQ (std::memcmp (t.spectrum, s.spectrum, sizeof (t.spectrum)), 0);
}

TEST_F (HubLinkTest, GroupOutsideZeroToSevenReadsAllGroupsInOrder)
{
    // Published out of order on purpose: the snapshot must come back sorted by group and then by
    // slot.
    publish (7, 1);
    publish (0, 4);
    publish (3, 0);
    publish (0, 2);
    const std::vector<std::pair<int, int>> all { { 0, 2 }, { 0, 4 }, { 3, 0 }, { 7, 1 } };

    for (int group : { -1, 8, 100, std::numeric_limits<int>::min() })
        EXPECT_EQ (positions (read (group)), all) << group;

    EXPECT_EQ (positions (read (3)), (std::vector<std::pair<int, int>> { { 3, 0 } }));
    // A valid group without relays reads as empty; it does not fall back to all groups.
    EXPECT_TRUE (read (1).empty());
}

TEST_F (HubLinkTest, NamesAreReadUpToTheirFirstZeroOrWholeAndNeverAsBrokenText)
{
    const std::string full64 (64, 'x');
    // The field has 64 bytes. 62 letters and a two-byte character fill it exactly and are kept
    // whole; after 63 letters only the first byte of the character fits, so the name ends at 63.
    // "Bass\xFF" is a literal of its own because the D after it would otherwise be read as another
    // hex digit.
    const struct
    {
        std::string bytes;  // written into the field, the rest zero
        juce::String name;
        const char* what;
    } cases[] = {
        { "", "", "empty" },
        { full64, juce::String (full64), "64 bytes without a zero" },
        { std::string ("Ch\xC3\xB6r"), juce::String::fromUTF8 ("Ch\xC3\xB6r"), "two-byte character" },
        { std::string (62, 'y') + "\xC3\xB6", juce::String::fromUTF8 ((std::string (62, 'y') + "\xC3\xB6").c_str()), "character ending at byte 64" },
        { std::string (63, 'z') + "\xC3", juce::String (std::string (63, 'z')), "character cut by the end of the field" },
        { "Bass\xFF" "DI", "Bass", "byte that is never UTF-8" },
        { "Pad\x80", "Pad", "stray continuation byte" },
    };

    for (const auto& c : cases)
    {
        auto& s = publish (1, 0);
        // Removes the "Track" that publish wrote; without this the empty case would read its
        // remains.
        std::memset (s.trackName, 0, sizeof (s.trackName));
        // Copies the bytes without a terminator: a closing zero after the 64-byte case would land
        // outside the field.
        std::memcpy (s.trackName, c.bytes.data(), c.bytes.size());

        const auto tracks = read (1);
        ASSERT_EQ (tracks.size(), 1u) << c.what;
        EXPECT_EQ (tracks[0].name, c.name) << c.what;
    }
}

TEST_F (HubLinkTest, SlotValuesFromAnotherProcessAreMadeSafe)
{
    // Both ends count as valid: 1000 Hz and 10 MHz are accepted, while 999 Hz and 10.1 MHz below
    // make the whole slot disappear from the snapshot.
    for (double rate : { 48000.0, 1000.0, 10.0e6, 8000.0 })
    {
        publish (4, 0).sampleRate = rate;
        EXPECT_EQ (read (4).size(), 1u) << rate;
    }

    for (double rate : { std::nan (""), (double) kInf, 0.0, -48000.0, 999.0, 1.0e300, 10.1e6 })
    {
        publish (4, 0).sampleRate = rate;
        EXPECT_TRUE (read (4).empty()) << "sample rate " << rate << " is no relay's";
    }

    // Each number is stored as loudness and as gain, because the two are repaired differently. A
    // loudness that is not finite becomes -120, but a finite one such as -200 stays. A gain is
    // limited to -12 to 12, infinities included, and NaN becomes 0.
    const struct
    {
        float stored, lufs, gain;
    } levels[] = {
        { kNaN, -120.0f, 0.0f }, { kInf, -120.0f, 12.0f }, { -kInf, -120.0f, -12.0f },
        { -200.0f, -200.0f, -12.0f }, { 20.0f, 20.0f, 12.0f }, { -6.0f, -6.0f, -6.0f },
    };

    for (const auto& l : levels)
    {
        auto& s = publish (4, 0);
        s.shortTermLufs = l.stored;
        s.targetGainDb = l.stored;
        const auto tracks = read (4);
        ASSERT_EQ (tracks.size(), 1u);
        EXPECT_EQ (tracks[0].shortTermLufs, l.lufs) << l.stored;
        EXPECT_EQ (tracks[0].targetGainDb, l.gain) << l.stored;
    }

    auto& s = publish (4, 0);
    // NaN and negative values become 0 and values above 1.0e7 are cut to it, plus infinity
    // included; 2.0e6 lies below the limit and passes unchanged.
    const float stored[] = { kNaN, -kInf, -1.0f, kInf, 1.0e30f, 0.5f, 0.0f, 2.0e6f };
    const float expected[] = { 0.0f, 0.0f, 0.0f, 1.0e7f, 1.0e7f, 0.5f, 0.0f, 2.0e6f };

    for (int k = 0; k < 8; ++k)
        s.spectrum[k] = stored[k];

    const auto tracks = read (4);
    ASSERT_EQ (tracks.size(), 1u);

    for (int k = 0; k < 8; ++k)
        EXPECT_EQ (tracks[0].spectrum[k], expected[k]) << "bin holding " << stored[k];
}

TEST_F (HubLinkTest, LeaseIsTakenWhenFreeOwnOrItsHolderIsSilentForMoreThanTwoSeconds)
{
    // With another holder only the distance of its beat from now counts, in either direction: 2000
    // ms keeps the lease, 2001 ms loses it. With owner 0 the beat is ignored, however old.
    const struct
    {
        const char* what;
        std::uint32_t owner;
        std::int64_t ownerBeatAge;
        std::uint32_t instanceId;
        bool taken;
    } cases[] = {
        { "no holder", 0, 0, kMe, true },
        { "no holder, old beat left behind", 0, 90'000, kMe, true },
        { "held by this instance", kMe, 1500, kMe, true },
        { "holder beat 2000 ms ago", kOtherHub, 2000, kMe, false },
        { "holder beat 2001 ms ago", kOtherHub, 2001, kMe, true },
        { "holder beat 2000 ms ahead", kOtherHub, -2000, kMe, false },
        { "holder beat 2001 ms ahead: damage, taken over", kOtherHub, -2001, kMe, true },
        { "instance id 0 never holds it", 0, 0, 0, false },
    };

    for (const auto& c : cases)
    {
        header().autoMixOwnerId = c.owner;
        header().autoMixOwnerBeatMs = kNow - c.ownerBeatAge;

        EXPECT_EQ (hub::takeLease (block(), c.instanceId, fake::read), c.taken) << c.what;
        EXPECT_EQ (header().autoMixOwnerId.load(), c.taken ? c.instanceId : c.owner) << c.what;
        // Taking the lease stamps it with the current time; a refused call must leave the holder's
        // beat as it was.
        EXPECT_EQ (header().autoMixOwnerBeatMs.load(), kNow - (c.taken ? 0 : c.ownerBeatAge)) << c.what;
        EXPECT_EQ (header().autoMixActive.load(), 0u) << c.what << ": only pushAutoMixState activates";
    }
}

TEST_F (HubLinkTest, LeaseRaceLostToAnotherHubIsNotRetried)
{
    header().autoMixOwnerId = kOtherHub;
    header().autoMixOwnerBeatMs = kNow - 5000;
    // The hook runs inside takeLease, when it reads the clock, and changes the owner but not the
    // 5000 ms old beat. A second attempt would therefore find a silent holder and succeed, so the
    // false result shows that there was none.
    fake::onRead = [this] (int) { header().autoMixOwnerId = 0xCCCC; };  // a third hub is faster

    EXPECT_FALSE (hub::takeLease (block(), kMe, fake::read));
    EXPECT_EQ (header().autoMixOwnerId.load(), 0xCCCCu);
}

TEST_F (HubLinkTest, ReleaseClearsEveryGainAndHandsTheLeaseBack)
{
    header().autoMixActive = 1;
    header().autoMixOwnerId = kMe;
    header().autoMixOwnerBeatMs = kNow;

    for (auto& g : block().groups)
        for (auto& s : g.slots)
            s.targetGainDb = 5.0f;

    slot (6, 6).state = lockToken (kNow);

    // Only the holder may release. A refused call returns false and must not touch a gain, as the
    // 5.0 below shows.
    EXPECT_FALSE (hub::releaseLease (block(), kOtherHub));
    EXPECT_FALSE (hub::releaseLease (block(), 0));
    EXPECT_EQ (slot (0, 0).targetGainDb, 5.0f);

    EXPECT_TRUE (hub::releaseLease (block(), kMe));
    EXPECT_EQ (header().autoMixActive.load(), 0u);
    EXPECT_EQ (header().autoMixOwnerId.load(), 0u);
    EXPECT_EQ (header().autoMixOwnerBeatMs.load(), 0);

    for (auto& g : block().groups)
        for (auto& s : g.slots)
            ASSERT_EQ (s.targetGainDb, 0.0f) << "whatever the slot's state or owner";
}

TEST_F (HubLinkTest, SmoothingIsWrittenWhenItChangesOrTheHeaderHoldsARejectedValue)
{
    // No setting used below has the bits of this NaN until NaN itself is pushed, so the first call
    // counts as a change and writes.
    float lastPushed = kNaN;
    auto& plusOne = header().smoothingPlusOne;

    hub::pushSmoothing (block(), lastPushed, 0.95f);
    EXPECT_EQ (plusOne, 0.95f + 1.0f);
    EXPECT_EQ (lastPushed, 0.95f);

    plusOne = 1.5f;  // accepted by relays: left alone while the setting is unchanged
    hub::pushSmoothing (block(), lastPushed, 0.95f);
    EXPECT_EQ (plusOne, 1.5f);

    // The setting stays 0.95, so only the value in the header can cause these writes. Each one
    // lies outside the range from 1 to 1.99 or is NaN.
    for (float rejected : { 0.0f, kNaN, 0.999f, 1.99011f, -kInf })
    {
        plusOne = rejected;
        hub::pushSmoothing (block(), lastPushed, 0.95f);
        EXPECT_EQ (plusOne, 1.95f) << rejected << " is rewritten";
    }

    // The setting is limited to 0 to 0.99 before 1 is added, so 2.0 gives 1.99 and -1.0 gives 1.0.
    // NaN is replaced by 0.7, which gives 1.7.
    const struct
    {
        float smoothing, plusOne;
    } settings[] = { { 0.0f, 1.0f }, { 0.99f, 1.99f }, { 2.0f, 1.99f }, { -1.0f, 1.0f }, { kNaN, 1.7f } };

    for (const auto& s : settings)
    {
        hub::pushSmoothing (block(), lastPushed, s.smoothing);
        EXPECT_EQ (plusOne, s.plusOne) << s.smoothing;
    }

    // NaN never equals itself, so a comparison with == would see a change on every push and put
    // 1.7 back over this 1.25.
    plusOne = 1.25f;
    hub::pushSmoothing (block(), lastPushed, kNaN);
    EXPECT_EQ (plusOne, 1.25f) << "NaN is the same bits as the NaN pushed before";
}

TEST_F (HubLinkTest, TargetGainGoesToTheFirstLiveSlotOfTheWriterLimitedToTwelveDecibels)
{
    auto& own = publish (3, 4);
    const auto id = own.writerId;

    const struct
    {
        float gain, stored;
    } cases[] = { { 20.0f, 12.0f }, { -20.0f, -12.0f }, { 5.0f, 5.0f }, { kNaN, 0.0f }, { -kInf, -12.0f } };

    for (const auto& c : cases)
    {
        EXPECT_TRUE (hub::writeTargetGain (block(), 3, id, c.gain)) << c.gain;
        EXPECT_EQ (own.targetGainDb, c.stored) << c.gain;
    }

    // A marker: the refused calls that follow must leave it alone. Groups 8 and -1 do not exist;
    // group 2 does, but this writer has no slot there.
    own.targetGainDb = 1.0f;

    for (int badGroup : { 8, -1, 2 })
        EXPECT_FALSE (hub::writeTargetGain (block(), badGroup, id, 9.0f)) << "group " << badGroup;

    EXPECT_FALSE (hub::writeTargetGain (block(), 3, id + 1, 9.0f)) << "no slot of that writer";
    EXPECT_EQ (own.targetGainDb, 1.0f);

    // An older slot of the same relay that is no longer live is passed over.
    auto& older = slot (3, 1);
    // Slot 1 comes before slot 4 and carries the same writer id, so a search that ignored the
    // state would stop here.
    older.writerId = id;
    older.state = lockToken (kNow);
    EXPECT_TRUE (hub::writeTargetGain (block(), 3, id, -3.0f));
    EXPECT_EQ (older.targetGainDb, 0.0f);
    EXPECT_EQ (own.targetGainDb, -3.0f);

    // The relay left: its slot is free, and nothing is written for it.
    own.state = kSlotFree;
    EXPECT_FALSE (hub::writeTargetGain (block(), 3, id, 6.0f));
    EXPECT_EQ (own.targetGainDb, -3.0f);
}

TEST_F (HubLinkTest, ClearingAGroupsGainsReachesAllItsSlotsAndNoOtherGroup)
{
    publish (2, 0);
    slot (2, 5).state = lockToken (kNow); // a relay claiming it right now

    // Groups 1 and 3 are filled as well, so a clear that reaches past either end of group 2 would
    // show.
    for (int g : { 1, 2, 3 })
        for (int j = 0; j < kSlotsPerGroup; ++j)
            slot (g, j).targetGainDb = 4.0f;

    for (int badGroup : { -1, 8 })
        hub::clearGroupGains (block(), badGroup);

    hub::clearGroupGains (block(), 2);

    for (int g : { 1, 2, 3 })
        for (int j = 0; j < kSlotsPerGroup; ++j)
            EXPECT_EQ (slot (g, j).targetGainDb, g == 2 ? 0.0f : 4.0f) << g << "/" << j;

    EXPECT_EQ (header().autoMixOwnerId.load(), 0u) << "no lease step";
}

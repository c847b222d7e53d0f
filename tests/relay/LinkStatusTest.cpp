/*
 * Checks the way from the shared block to what the user reads. linkStateOf reduces the block's
 * magic, the hub's beat, the relay's own last publish and the full-group flag to one state;
 * statusText and loudnessRowOf turn a state into words. The decision has a fixed order, and the
 * rows with several troubles at once pin it down. The current time is an argument of linkStateOf,
 * so no clock is involved.
 */
#include "relay/LinkStatus.h"
#include "tests/support/TestBlock.h"

#include <gtest/gtest.h>

#include <limits>

using relay::LinkState;

namespace
{
constexpr std::int64_t kNow = 5'000'000;
// As a stamp, 0 is 5,000 s old at kNow, far outside the 2 s window.
constexpr std::int64_t kNever = 0;
// kNow minus this value does not fit into 64 bits, so a plain signed subtraction would overflow;
// the answer must still be a stale hub.
constexpr std::int64_t kFarPast = std::numeric_limits<std::int64_t>::min();

// The rows below fill these fields by position, so a new field or another order has to be carried
// through every row.
struct LinkCase
{
    const char* what;
    std::uint32_t magic;
    std::int64_t hubBeatMs;
    std::int64_t lastPublishMs;
    bool groupFull;
    LinkState expected;
};

// The order is magic, hub beat, own publish, full group, and the first trouble found decides. With
// the hub beat at kNow - 2001, no publish and a full group, three troubles hold at once and the
// result is noHubOpen.
const LinkCase kLinkCases[] = {
    { "wrong magic (still being set up)", relay::kMagicInit, kNow, kNow, false, LinkState::cannotReach },
    { "magic zero", 0, kNow, kNow, false, LinkState::cannotReach },
    { "no hub has ever beaten", relay::kMagicReady, kNever, kNow, false, LinkState::noHubOpen },
    { "hub beat 2001 ms old", relay::kMagicReady, kNow - 2001, kNow, false, LinkState::noHubOpen },
    { "hub beat from a far past", relay::kMagicReady, kFarPast, kNow, false, LinkState::noHubOpen },
    { "hub beat 2000 ms old still counts", relay::kMagicReady, kNow - 2000, kNow, false, LinkState::linked },
    { "hub beat 2000 ms ahead counts", relay::kMagicReady, kNow + 2000, kNow, false, LinkState::linked },
    { "hub beat 2001 ms ahead is damage", relay::kMagicReady, kNow + 2001, kNow, false, LinkState::noHubOpen },
    { "relay has never published", relay::kMagicReady, kNow, kNever, false, LinkState::trackNotPlaying },
    { "relay's last publish 2001 ms old", relay::kMagicReady, kNow, kNow - 2001, false, LinkState::trackNotPlaying },
    { "relay's last publish 2000 ms old", relay::kMagicReady, kNow, kNow - 2000, false, LinkState::linked },
    { "stale relay wins over a full group", relay::kMagicReady, kNow, kNow - 2001, true, LinkState::trackNotPlaying },
    { "group full", relay::kMagicReady, kNow, kNow, true, LinkState::relayFull },
    { "stale hub wins over everything after it", relay::kMagicReady, kNow - 2001, kNever, true, LinkState::noHubOpen },
    { "wrong magic wins over everything", relay::kMagicInit, kNever, kNever, true, LinkState::cannotReach },
};
} // namespace

TEST (LinkState, DecidedInOrderOverABlockSetUpByHand)
{
    testsupport::TestBlock shm ("linkstate");

    // One block serves all the cases, so each pass must write both header fields or it would
    // inherit those of the row before. The other two inputs go in as arguments.
    for (const auto& c : kLinkCases)
    {
        shm.block().header.magic = c.magic;
        shm.block().header.hubBeatMs = c.hubBeatMs;
        EXPECT_EQ (relay::linkStateOf (&shm.block(), c.lastPublishMs, c.groupFull, kNow), c.expected) << c.what;
    }

    // The remaining arguments describe a healthy link, so the null block alone decides the result.
    EXPECT_EQ (relay::linkStateOf (nullptr, kNow, false, kNow), LinkState::cannotReach) << "block not mapped";
}

TEST (LinkState, StatusTexts)
{
    // The relay number shows only in the texts for relayFull and linked. The last two rows cast
    // bare integers to LinkState: such a value must still yield a text, that of cannotReach.
    const struct
    {
        LinkState state;
        int relayNumber;
        const char* text;
    } cases[] = {
        { LinkState::cannotReach, 1, "CANNOT REACH VELTRIX" },
        { LinkState::noHubOpen, 1, "NO VELTRIX OPEN" },
        { LinkState::trackNotPlaying, 1, "TRACK NOT PLAYING" },
        { LinkState::relayFull, 3, "RELAY 3 IS FULL, PICK ANOTHER NUMBER" },
        { LinkState::linked, 8, "LINKED TO VELTRIX, RELAY 8" },
        { (LinkState) 5, 2, "CANNOT REACH VELTRIX" },
        { (LinkState) -1, 2, "CANNOT REACH VELTRIX" },
    };

    for (const auto& c : cases)
        EXPECT_EQ (relay::statusText (c.state, c.relayNumber), c.text) << (int) c.state;
}

TEST (LinkState, LoudnessRowDashesAndHints)
{
    // A value shows only when it is valid, above -70 and the state is not trackNotPlaying; -70
    // itself still gives dashes. The hint is "warming up" while no valid value exists, except for
    // a track that is not playing, which always reads "no signal". Values are rounded to one
    // decimal: -8.04 becomes -8.0.
    const struct
    {
        const char* what;
        LinkState state;
        float lufs;
        bool valid;
        bool dash;
        const char* value;
        const char* hint;
    } cases[] = {
        { "linked, still gathering its first 3 s", LinkState::linked, -120.0f, false, true, "--", "warming up" },
        { "linked, silence", LinkState::linked, -120.0f, true, true, "--", "no signal" },
        { "linked, exactly -70", LinkState::linked, -70.0f, true, true, "--", "no signal" },
        { "linked, just above -70", LinkState::linked, -69.9f, true, false, "-69.9", "" },
        { "linked, loud", LinkState::linked, -8.04f, true, false, "-8.0", "" },
        { "full group shows the value too", LinkState::relayFull, -69.9f, true, false, "-69.9", "" },
        { "not playing hides a copied value", LinkState::trackNotPlaying, -14.0f, true, true, "--", "no signal" },
        { "not playing before any value", LinkState::trackNotPlaying, -120.0f, false, true, "--", "no signal" },
        { "no hub, warming up", LinkState::noHubOpen, -120.0f, false, true, "--", "warming up" },
    };

    for (const auto& c : cases)
    {
        const auto row = relay::loudnessRowOf (c.state, c.lufs, c.valid);
        EXPECT_EQ (row.dash, c.dash) << c.what;
        EXPECT_EQ (row.value, c.value) << c.what;
        EXPECT_EQ (row.hint, c.hint) << c.what;
    }
}

/*
 * Tests the hub processor itself on a shared block: its heartbeat, its use of the auto-mix lease,
 * the gains it writes and its snapshots. Each test makes one or two hubs, drives them through
 * processBlock, pushAutoMixState or setRelayTargetGain, and checks the header and slots, which the
 * fixture reaches directly. pushAutoMixState is the call that brings lease, active flag and
 * ownsAutoMix into line with the autoMix setting, so the tests push after they change it. The
 * clock is the real one, so stamps are checked against readings taken before and after, and stale
 * beats are written by hand.
 */
#include "engine/CalyxaAudioProcessor.h"
#include "engine/relaylink/SteadyClock.h"
#include "tests/support/TestBlock.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

using namespace relay;

namespace
{
class HubProcessorTest : public ::testing::Test
{
protected:
    // Every hub made here opens the same block, as hubs in several processes would. The setting
    // alone takes no lease; that waits for a push or a gain.
    std::unique_ptr<CalyxaAudioProcessor> makeHub (bool autoMix = false)
    {
        auto hub = shm.make<CalyxaAudioProcessor>();
        hub->autoMix = autoMix;
        return hub;
    }

    RelayBlockHeader& header() const { return shm.block().header; }
    RelaySlot& slot (int g, int j) const { return shm.slot (g, j); }

    // A relay's live slot, as a relay elsewhere just published it.
    RelaySlot& liveSlot (int g, int j, std::uint32_t writerId)
    {
        auto& s = slot (g, j);
        s.writerId = writerId;
        s.sampleRate = 44100.0;
        // Stamped with the real clock, so the slot counts as live for two seconds only; a test has
        // to read its snapshot within that time.
        s.lastUpdateMs = steadyNowMs();
        s.state = kSlotLive;
        return s;
    }

    testsupport::TestBlock shm { "hubproc" };
};
} // namespace

TEST_F (HubProcessorTest, ProcessBlockBeatsTheHubHeartbeat)
{
    auto hub = makeHub();
    hub->prepareToPlay (48000.0, 512);
    juce::AudioBuffer<float> buffer (2, 512);
    // juce::AudioBuffer does not zero its samples when it is made, so without this the hub would
    // process leftover memory.
    buffer.clear();
    juce::MidiBuffer midi;

    const auto before = steadyNowMs();
    hub->processBlock (buffer, midi);
    EXPECT_GE (header().hubBeatMs.load(), before);
    EXPECT_LE (header().hubBeatMs.load(), steadyNowMs());
}

TEST_F (HubProcessorTest, FrozenHubStillBeatsAndKeepsItsLeaseAlive)
{
    auto hub = makeHub (true);
    hub->pushAutoMixState();
    // The lease must be held before the freeze, otherwise processBlock would have no lease beat to
    // renew.
    ASSERT_TRUE (hub->ownsAutoMix.load());
    hub->prepareToPlay (48000.0, 512);
    hub->freeze = true;

    // Beats long gone: only the frozen hub's block can bring them back.
    header().hubBeatMs = 1;
    header().autoMixOwnerBeatMs = 1;
    juce::AudioBuffer<float> buffer (2, 512);
    buffer.clear();
    juce::MidiBuffer midi;

    const auto before = steadyNowMs();
    hub->processBlock (buffer, midi);
    EXPECT_GE (header().hubBeatMs.load(), before) << "relays still see a hub while it is frozen";
    EXPECT_GE (header().autoMixOwnerBeatMs.load(), before) << "and its lease stays alive";
}

TEST_F (HubProcessorTest, PushWithAutoMixOffBeatsAndSmoothsButNeverTakesTheLease)
{
    auto hub = makeHub();
    hub->smoothing = 0.95f;
    const auto before = steadyNowMs();
    hub->pushAutoMixState();

    EXPECT_GE (header().hubBeatMs.load(), before);
    EXPECT_EQ (header().smoothingPlusOne, 1.95f);
    EXPECT_EQ (header().autoMixOwnerId.load(), 0u);
    EXPECT_EQ (header().autoMixActive.load(), 0u);
    EXPECT_FALSE (hub->ownsAutoMix.load());

    header().smoothingPlusOne = 0.0f;  // the block was initialised again
    hub->pushAutoMixState();
    EXPECT_EQ (header().smoothingPlusOne, 1.95f) << "rewritten although smoothing did not change";
}

TEST_F (HubProcessorTest, TwoHubsShareOneLease)
{
    auto first = makeHub (true);
    auto second = makeHub (true);
    // liveSlot does not set a gain, so the slot keeps its 0 until a hub that holds the lease
    // writes one.
    liveSlot (3, 2, 77);

    first->pushAutoMixState();
    EXPECT_TRUE (first->ownsAutoMix.load());
    EXPECT_EQ (header().autoMixOwnerId.load(), first->instanceId);
    EXPECT_EQ (header().autoMixActive.load(), 1u);

    second->pushAutoMixState();
    EXPECT_FALSE (second->setRelayTargetGain (3, 77, 9.0f)) << "and says so";
    EXPECT_FALSE (second->ownsAutoMix.load());
    EXPECT_EQ (header().autoMixOwnerId.load(), first->instanceId);
    EXPECT_EQ (slot (3, 2).targetGainDb, 0.0f) << "a hub without the lease writes no gain";

    EXPECT_TRUE (first->setRelayTargetGain (3, 77, 9.0f));
    EXPECT_EQ (slot (3, 2).targetGainDb, 9.0f);

    first.reset();  // releases the lease and every gain
    EXPECT_EQ (slot (3, 2).targetGainDb, 0.0f);
    EXPECT_EQ (header().autoMixActive.load(), 0u);
    EXPECT_EQ (header().autoMixOwnerId.load(), 0u);

    // The lease is free after the first hub is gone, but the second does not get it by itself: it
    // has to push again.
    second->pushAutoMixState();
    EXPECT_TRUE (second->ownsAutoMix.load());
    EXPECT_EQ (header().autoMixOwnerId.load(), second->instanceId);
}

TEST_F (HubProcessorTest, LeaseOfAHubThatDiedIsTakenOverAndItsHolderLearnsOnItsNextPush)
{
    auto first = makeHub (true);
    auto second = makeHub (true);
    first->pushAutoMixState();

    // Half the limit of two seconds, so the lease still belongs to the first hub although it has
    // stopped pushing.
    header().autoMixOwnerBeatMs = steadyNowMs() - 1000;
    second->pushAutoMixState();
    EXPECT_FALSE (second->ownsAutoMix.load()) << "the holder's beat is only a second old";

    // The holder's process stopped: its beat is far more than two seconds old.
    header().autoMixOwnerBeatMs = steadyNowMs() - 10'000;
    second->pushAutoMixState();
    EXPECT_TRUE (second->ownsAutoMix.load());
    EXPECT_EQ (header().autoMixOwnerId.load(), second->instanceId);

    // The first hub finds the second one's fresh beat in the header, so it is refused the lease
    // and has to drop its own flag.
    first->pushAutoMixState();
    EXPECT_FALSE (first->ownsAutoMix.load());
    EXPECT_EQ (header().autoMixOwnerId.load(), second->instanceId);
}

TEST_F (HubProcessorTest, AutoMixOffReleasesTheLeaseAndClearsEveryGain)
{
    auto hub = makeHub (true);
    liveSlot (0, 0, 5);
    hub->pushAutoMixState();
    hub->setRelayTargetGain (0, 5, -4.0f);
    EXPECT_EQ (slot (0, 0).targetGainDb, -4.0f);

    hub->autoMix = false;
    // With autoMix off, the push gives back the lease this hub holds: owner, active flag, beat and
    // every gain go to zero.
    hub->pushAutoMixState();
    EXPECT_FALSE (hub->ownsAutoMix.load());
    EXPECT_EQ (header().autoMixOwnerId.load(), 0u);
    EXPECT_EQ (header().autoMixActive.load(), 0u);
    EXPECT_EQ (header().autoMixOwnerBeatMs.load(), 0);
    EXPECT_EQ (slot (0, 0).targetGainDb, 0.0f);
}

TEST_F (HubProcessorTest, GainWrittenWithAutoMixOffIsClearedByTheNextPush)
{
    auto hub = makeHub (false);
    liveSlot (1, 1, 9);
    // Writing a gain takes a free lease even with autoMix off, which is why ownsAutoMix is true
    // without a push.
    hub->setRelayTargetGain (1, 9, 3.0f);
    EXPECT_EQ (slot (1, 1).targetGainDb, 3.0f);
    EXPECT_TRUE (hub->ownsAutoMix.load());
    EXPECT_EQ (header().autoMixActive.load(), 0u) << "only pushAutoMixState activates";

    // This push finds the lease held while autoMix is off, so it releases it, and the gain goes
    // with it.
    hub->pushAutoMixState();
    EXPECT_EQ (slot (1, 1).targetGainDb, 0.0f);
    EXPECT_FALSE (hub->ownsAutoMix.load());
}

TEST_F (HubProcessorTest, TargetGainIsLimitedAndBadGroupsAreIgnored)
{
    auto hub = makeHub (true);
    liveSlot (3, 0, 42);

    // No push came before this: the call takes the free lease itself, and then limits 20 to 12.
    EXPECT_TRUE (hub->setRelayTargetGain (3, 42, 20.0f));
    EXPECT_EQ (slot (3, 0).targetGainDb, 12.0f);
    EXPECT_TRUE (hub->setRelayTargetGain (3, 42, -20.0f));
    EXPECT_EQ (slot (3, 0).targetGainDb, -12.0f);

    EXPECT_FALSE (hub->setRelayTargetGain (3, 43, 5.0f)) << "no such relay in the group";
    EXPECT_FALSE (hub->setRelayTargetGain (2, 42, 5.0f)) << "the relay is in another group";

    header().autoMixOwnerId = 0;  // so that a call that got past the group test would show
    EXPECT_FALSE (hub->setRelayTargetGain (8, 42, 5.0f));
    EXPECT_FALSE (hub->setRelayTargetGain (-1, 42, 5.0f));
    EXPECT_EQ (slot (3, 0).targetGainDb, -12.0f);
    EXPECT_EQ (header().autoMixOwnerId.load(), 0u);

    // The same relay and group were accepted above and the lease is free, so only the magic can be
    // the reason for this refusal.
    header().magic = kMagicInit;
    EXPECT_FALSE (hub->setRelayTargetGain (3, 42, 5.0f)) << "a block that is not ready";
    header().magic = kMagicReady;
    EXPECT_EQ (slot (3, 0).targetGainDb, -12.0f);
}

TEST_F (HubProcessorTest, DestructorReleasesALeaseTheBlockNamesItHolderOf)
{
    auto hub = makeHub();
    liveSlot (2, 2, 3).targetGainDb = 6.0f;
    // The hub never pushed, so its own flag is false. The destructor has to go by the id in the
    // header, or a dead hub's gains would stay in force until another hub took over.
    header().autoMixOwnerId = hub->instanceId;  // ownsAutoMix says otherwise
    header().autoMixActive = 1;

    hub.reset();
    EXPECT_EQ (header().autoMixOwnerId.load(), 0u);
    EXPECT_EQ (header().autoMixActive.load(), 0u);
    EXPECT_EQ (slot (2, 2).targetGainDb, 0.0f);
}

TEST_F (HubProcessorTest, SnapshotsReadLiveSlotsAndReopenAClosedHandle)
{
    auto hub = makeHub();
    liveSlot (6, 3, 11);
    std::strcpy (slot (6, 3).trackName, "Toms");

    const auto tracks = hub->snapshotRelayData (6);
    ASSERT_EQ (tracks.size(), 1u);
    EXPECT_EQ (tracks[0].name, "Toms");
    EXPECT_EQ (tracks[0].writerId, 11u);
    // -1 stands for all groups; the one live slot in the block is still the one in group 6.
    EXPECT_EQ (hub->readRelaySnapshot (-1).size(), 1u);

    header().magic = kMagicInit;
    EXPECT_TRUE (hub->readRelaySnapshot (6).empty()) << "a block that is not ready reads as empty";
    header().magic = kMagicReady;

    // The unary plus turns each lambda into a plain function pointer. Without it the three would
    // have different types and could not share one braced list.
    for (auto call : { +[] (CalyxaAudioProcessor& h) { h.pushAutoMixState(); },
                       +[] (CalyxaAudioProcessor& h) { h.readRelaySnapshot (0); },
                       +[] (CalyxaAudioProcessor& h) { h.setRelayTargetGain (0, 1, 0.0f); } })
    {
        // Closed again before each call, so every one of the three must reopen the handle itself
        // and cannot rely on the call before it.
        hub->relayShm.close();
        call (*hub);
        EXPECT_NE (hub->relayShm.block(), nullptr);
    }
}

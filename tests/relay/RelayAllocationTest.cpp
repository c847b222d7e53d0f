/*
 * Counts the heap allocations made inside processBlock while a relay claims a free slot, takes
 * over a stale one, finds its group full or applies a granted gain. Each case clears the group,
 * makes a relay, prepares the block and plays 3 s of audio. wentThatWay then confirms that the
 * intended path was taken, since a count of zero from a path that never ran would prove nothing.
 * The stamps written into the block come from the steady clock, so they age while the test runs.
 */
#include "engine/relaylink/SlotAge.h"
#include "engine/relaylink/SteadyClock.h"
#include "tests/relay/RelayFixture.h"
#include "tests/support/AllocationCounter.h"

#include <cstring>

using namespace relaytest;

namespace
{
// The stamp furthest ahead of the clock that still counts as fresh: it stays fresh for twice
// the heartbeat timeout (4 s), far longer than a run of allocationsWhileProcessing takes.
std::int64_t latestFreshStamp()
{
    return relay::steadyNowMs() + relay::kHeartbeatTimeoutMs;
}

class RelayAllocationTest : public RelayFixture
{
protected:
    // Runs 3 s of audio through the relay in 512-sample blocks (hops that claim and publish,
    // loudness blocks, a full ring) and counts the heap allocations the audio thread makes.
    static std::size_t allocationsWhileProcessing (CalyxaRelayProcessor& relay)
    {
        // Buffer, MIDI buffer and signal are made before any counting starts, so what they
        // allocate is not charged to the relay.
        juce::AudioBuffer<float> buffer (2, kBlock);
        juce::MidiBuffer midi;
        const auto signal = sine (440.0, 0.5f);
        std::size_t count = 0;

        for (std::int64_t start = 0; start < 3 * (std::int64_t) kRate; start += kBlock)
        {
            for (int ch = 0; ch < 2; ++ch)
                for (int i = 0; i < kBlock; ++i)
                    buffer.setSample (ch, i, signal (ch, start + i));

            // The scope opens only after the buffer is filled and closes with each pass, so it
            // covers processBlock and nothing of the signal generator. The count has to be read
            // before the scope ends.
            testsupport::AllocationScope scope;
            relay.processBlock (buffer, midi);
            count += scope.count();
        }

        return count;
    }
};
} // namespace

TEST_F (RelayAllocationTest, ProcessBlockNeverAllocates)
{
    const struct
    {
        const char* what;
        // setUp runs outside the counted stretch and may allocate. It gets the relay as well as
        // the block, because the granted gain needs a relay that already owns a slot.
        std::function<void (const testsupport::TestBlock&, CalyxaRelayProcessor&)> setUp;
        std::function<bool (const testsupport::TestBlock&, const CalyxaRelayProcessor&)> wentThatWay;
    } cases[] = {
        { "claiming a free slot and publishing", [] (const testsupport::TestBlock&, CalyxaRelayProcessor&) {},
          [] (const testsupport::TestBlock& t, const CalyxaRelayProcessor& relay) { return t.slot (0, 0).writerId == relay.writerId; } },
        { "taking over a stale slot",
          [] (const testsupport::TestBlock& t, CalyxaRelayProcessor&)
          {
              // The stamp is 10 s old against a timeout of 2 s, so the slot is live by its state
              // but stale by its age, and the relay may take it from writer 99.
              auto& s = t.slot (0, 0);
              s.writerId = 99;
              s.lastUpdateMs = relay::steadyNowMs() - 10'000;
              s.state = relay::kSlotLive;
          },
          [] (const testsupport::TestBlock& t, const CalyxaRelayProcessor& relay) { return t.slot (0, 0).writerId == relay.writerId; } },
        { "a full group",
          [] (const testsupport::TestBlock& t, CalyxaRelayProcessor&)
          {
              // Every slot is live and fresh, which leaves none to claim and none to take over.
              for (int j = 0; j < relay::kSlotsPerGroup; ++j)
              {
                  auto& s = t.slot (0, j);
                  s.writerId = 100u + (std::uint32_t) j;
                  s.lastUpdateMs = latestFreshStamp();
                  s.state = relay::kSlotLive;
              }
          },
          [] (const testsupport::TestBlock&, const CalyxaRelayProcessor& relay) { return relay.groupFull.load(); } },
        { "a granted gain with its ramp",
          [] (const testsupport::TestBlock& t, CalyxaRelayProcessor& relay)
          {
              // A grant counts only in a live slot that carries the relay's own id, so one hop has
              // to run before the target is written.
              feed (relay, silence(), kHop, kHop);  // claims the slot
              auto& header = t.block().header;
              header.autoMixActive = 1;
              header.autoMixOwnerId = 7;
              header.autoMixOwnerBeatMs = latestFreshStamp();
              // -5 dB is a factor of about 0.56, so currentGain drops below 1 once the ramp has
              // begun, which is what wentThatWay looks for.
              t.slot (0, 0).targetGainDb = -5.0f;
          },
          [] (const testsupport::TestBlock&, const CalyxaRelayProcessor& relay) { return relay.gainRamp.currentGain < 1.0f; } },
    };

    for (const auto& c : cases)
    {
        // Slots left by the case before would change which path the relay takes. Only the group is
        // cleared: the auto-mix fields in the header stay, so a case added after the granted gain
        // would start with that lease still set.
        std::memset (static_cast<void*> (&shm.block().groups[0]), 0, sizeof (relay::RelayGroup));
        auto relay = makeRelay();
        relay->setTrackName ("Allocation-free");
        c.setUp (shm, *relay);

        EXPECT_EQ (allocationsWhileProcessing (*relay), 0u) << c.what;
        EXPECT_TRUE (c.wentThatWay (shm, *relay)) << c.what;
        // This holds for the full group too, so the relay stamps its publish time even when it has
        // no slot to write to.
        EXPECT_GT (relay->lastPublishMs.load(), 0) << c.what;
        // A loudness value needs 3 s of audio before it is valid, so a shorter run in
        // allocationsWhileProcessing would fail here.
        EXPECT_TRUE (relay->loudnessValid.load()) << c.what;
    }
}

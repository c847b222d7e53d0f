#include "engine/CalyxaAudioProcessor.h"
#include "engine/relaylink/SharedField.h"
#include "engine/relaylink/TrackNameField.h"
#include "tests/relay/RelayFixture.h"
#include "tests/support/Deadline.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <set>
#include <thread>

using namespace relaytest;

namespace
{
// The threads run together for at least this long, and on until each has done more than
// kRounds turns: a loaded machine, or a sanitizer, may give a thread few turns in a second.
constexpr auto kRunTime = std::chrono::milliseconds (1000);
constexpr long kRounds = 20;
constexpr int kPatienceMs = 60000;
constexpr int kPollMs = 10;

const std::string kLongName (63, 'A');
const std::string kShortName = "BB";
const std::string kAccented = "Ch\xC3\xB6r \xE2\x82\xAC";

juce::String toJuce (const std::string& s)
{
    return juce::String::fromUTF8 (s.data(), (int) s.size());
}

// The relay's name as its own slot holds it, read on the thread that writes it.
bool ownSlotName (const relay::RelayBlock& block, const CalyxaRelayProcessor& relay, std::string& name)
{
    const int n = relay.relayNumber.load();

    for (const auto& slot : block.groups[n - 1].slots)
    {
        if (relay::shared::load (slot.writerId) == relay.writerId && slot.state.load() == relay::kSlotLive)
        {
            char bytes[relay::kTrackNameBytes];
            relay::readTrackName (slot, bytes);
            name.assign (bytes, strnlen (bytes, sizeof (bytes)));
            return true;
        }
    }

    return false;
}

class LinkThreadsTest : public RelayFixture
{
protected:
    // Runs `body` on a thread until the test's time is up; returns its iteration count.
    std::thread loop (std::atomic<long>& iterations, std::function<void (long)> body)
    {
        return std::thread ([this, &iterations, body]
        {
            for (long i = 0; ! stop.load(); ++i)
            {
                body (i);
                iterations = i + 1;
            }
        });
    }

    std::atomic<bool> stop { false };
};
} // namespace

// Everything that touches the link at once: the relay's audio thread (gain read-back, hops,
// claims, publishes), its message thread (renames, saved state, relay-number changes), and a
// hub's audio thread (heartbeat) and message thread (pushes, lease, gains, snapshots).
TEST_F (LinkThreadsTest, RelayAndHubThreadsWorkOnTheBlockAtOnce)
{
    auto relay = makeRelay();
    auto hub = shm.make<CalyxaAudioProcessor>();
    hub->prepareToPlay (kRate, kBlock);

    const std::set<std::string> names { kLongName, kShortName, kAccented, "Track", "" };
    std::atomic<long> relayBlocks { 0 }, renames { 0 }, hubBlocks { 0 }, snapshots { 0 };
    std::atomic<int> tornNames { 0 }, badSnapshots { 0 };

    auto relayAudio = loop (relayBlocks, [&] (long i)
    {
        juce::AudioBuffer<float> buffer (2, kBlock);
        juce::MidiBuffer midi;
        const auto signal = sine (440.0, 0.25f);

        for (int ch = 0; ch < 2; ++ch)
            for (int s = 0; s < kBlock; ++s)
                buffer.setSample (ch, s, signal (ch, i * kBlock + s));

        relay->processBlock (buffer, midi);
        std::string name;

        if (ownSlotName (shm.block(), *relay, name) && names.count (name) == 0)
            ++tornNames;
    });

    auto relayMessage = loop (renames, [&] (long i)
    {
        const std::string* choice[] = { &kLongName, &kShortName, &kAccented };
        relay->setTrackName (toJuce (*choice[i % 3]));

        if (i % 16 == 0)
        {
            juce::MemoryBlock saved;
            relay->getStateInformation (saved);
            juce::MemoryInputStream in (saved, false);
            auto tree = juce::ValueTree::readFromStream (in);
            tree.setProperty ("slot", (int) ((i / 16) % 2 + 1), nullptr);
            juce::MemoryBlock changed;
            juce::MemoryOutputStream out (changed, false);
            tree.writeToStream (out);
            out.flush();
            relay->setStateInformation (changed.getData(), (int) changed.getSize());
        }

        (void) relay->shortTermLufs.load();
        (void) relay->groupFull.load();
        std::this_thread::yield();
    });

    auto hubAudio = loop (hubBlocks, [&] (long)
    {
        juce::AudioBuffer<float> buffer (2, kBlock);
        buffer.clear();
        juce::MidiBuffer midi;
        hub->processBlock (buffer, midi);
        std::this_thread::yield();
    });

    auto hubMessage = loop (snapshots, [&] (long i)
    {
        hub->autoMix = (i / 50) % 2 == 0;
        hub->smoothing = (float) (i % 10) * 0.1f;
        hub->pushAutoMixState();
        hub->setRelayTargetGain (0, relay->writerId, (float) (i % 7) - 3.0f);

        for (const auto& track : hub->readRelaySnapshot (-1))
            // A slot read while the relay frees it may show the id already cleared: readers
            // accept frames mixed from two writes.
            if ((track.writerId != relay->writerId && track.writerId != 0) || track.name.getNumBytesAsUTF8() > 63
                || track.group > 1)
                ++badSnapshots;
    });

    std::this_thread::sleep_for (kRunTime);
    testsupport::pollUntil (
        [&]
        {
            return std::min ({ relayBlocks.load(), renames.load(), hubBlocks.load(), snapshots.load() }) > kRounds;
        },
        kPatienceMs,
        kPollMs);
    stop = true;

    for (auto* t : { &relayAudio, &relayMessage, &hubAudio, &hubMessage })
        t->join();

    EXPECT_EQ (tornNames.load(), 0) << "the slot only ever receives a whole name";
    EXPECT_EQ (badSnapshots.load(), 0);
    EXPECT_GT (relayBlocks.load(), kRounds);
    EXPECT_GT (renames.load(), kRounds);
    EXPECT_GT (hubBlocks.load(), kRounds);
    EXPECT_GT (snapshots.load(), kRounds);
    EXPECT_GT (relay->lastPublishMs.load(), 0);
}

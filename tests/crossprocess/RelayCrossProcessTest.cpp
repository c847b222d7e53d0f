#include "engine/CalyxaAudioProcessor.h"
#include "engine/relaylink/SharedField.h"
#include "engine/relaylink/SteadyClock.h"
#include "tests/crossprocess/ChildProcess.h"
#include "tests/relay/RelayFixture.h"
#include "tests/support/Deadline.h"

#include <chrono>
#include <map>
#include <set>
#include <thread>

using namespace relaytest;
using crossprocess::Pipe;
using crossprocess::StopSignal;

namespace
{
constexpr auto kPace = std::chrono::milliseconds (1);  // between a child's blocks

// How long the children may take to start, claim and publish: a loaded machine may give them few
// turns. Spent only when what the test waits for never comes.
constexpr int kPatienceMs = 30000;
constexpr int kPollMs = 5;

struct RelaySetup
{
    int relayNumber;
    int bin;  // each relay plays a sine centred on a bin of its own
    char name[32];
};

RelaySetup relayAt (int relayNumber, int bin, const std::string& name)
{
    RelaySetup s { relayNumber, bin, {} };
    std::snprintf (s.name, sizeof (s.name), "%s", name.c_str());
    return s;
}

struct RelayReport
{
    std::uint32_t writerId;
    RelaySetup setup;
};

// The relays of one child process, stepped together one host block at a time.
class ChildRelays
{
public:
    ChildRelays (const testsupport::TestBlock& shm, const std::vector<RelaySetup>& setupsToRun) : setups (setupsToRun)
    {
        for (const auto& s : setups)
        {
            auto relay = shm.make<CalyxaRelayProcessor>();
            relay->relayNumber = s.relayNumber;
            relay->setTrackName (s.name);
            relay->prepareToPlay (kRate, kBlock);
            relays.push_back (std::move (relay));
        }
    }

    void report (const Pipe& pipe) const
    {
        for (size_t i = 0; i < relays.size(); ++i)
            pipe.send (RelayReport { relays[i]->writerId, setups[i] });
    }

    void step()
    {
        for (size_t i = 0; i < relays.size(); ++i)
            feed (*relays[i], sine (binFrequency (setups[i].bin), 0.5f), kBlock, kBlock, 2, position);

        position += kBlock;
    }

    // The slot index this relay holds live in its group, or -1.
    static int ownSlot (const testsupport::TestBlock& shm, const CalyxaRelayProcessor& relay)
    {
        const auto& group = shm.block().groups[relay.relayNumber.load() - 1];

        for (int j = 0; j < relay::kSlotsPerGroup; ++j)
            if (relay::shared::load (group.slots[j].writerId) == relay.writerId
                && group.slots[j].state.load() == relay::kSlotLive)
                return j;

        return -1;
    }

    // 0 when every relay publishes and its own slot carries its own name.
    int failures (const testsupport::TestBlock& shm) const
    {
        int failed = 0;

        for (size_t i = 0; i < relays.size(); ++i)
        {
            const int j = ownSlot (shm, *relays[i]);
            const auto& group = shm.block().groups[setups[i].relayNumber - 1];

            if (relays[i]->groupFull.load() || relays[i]->lastPublishMs.load() == 0 || j < 0
                || std::strcmp (group.slots[j].trackName, setups[i].name) != 0)
                ++failed;
        }

        return failed;
    }

    std::vector<RelaySetup> setups;
    std::vector<std::unique_ptr<CalyxaRelayProcessor>> relays;
    std::int64_t position = 0;
};

// Runs a child's relays until the parent stops it; exits with their self-check.
pid_t spawnRelays (const testsupport::TestBlock& shm, StopSignal& stop, const Pipe& reports, std::vector<RelaySetup> setups)
{
    return crossprocess::spawn ([&, setups]
    {
        stop.joinAsChild();
        ChildRelays child (shm, setups);
        child.report (reports);

        while (! stop.raised())
        {
            child.step();
            std::this_thread::sleep_for (kPace);
        }

        return child.failures (shm) == 0 ? 0 : 1;
    });
}

int peakBin (const CalyxaAudioProcessor::RelayTrackInfo& t)
{
    return (int) (std::max_element (t.spectrum, t.spectrum + relay::kSpectrumBins) - t.spectrum);
}

class RelayCrossProcessTest : public RelayFixture
{
protected:
    std::unique_ptr<CalyxaAudioProcessor> makeHub (bool autoMix = false)
    {
        auto hub = shm.make<CalyxaAudioProcessor>();
        hub->autoMix = autoMix;
        return hub;
    }

    std::map<std::uint32_t, RelaySetup> receiveReports (const Pipe& reports, int count)
    {
        std::map<std::uint32_t, RelaySetup> byWriter;

        for (int i = 0; i < count; ++i)
        {
            RelayReport r {};
            EXPECT_TRUE (reports.receive (r)) << "report " << i;
            byWriter[r.writerId] = r.setup;
        }

        return byWriter;
    }

    // What a hub may see of the relays: each live slot belongs to one known relay, in its own
    // group, carrying its own name (or none yet) and its own sine; no relay is in two slots.
    static void expectConsistent (const std::vector<CalyxaAudioProcessor::RelayTrackInfo>& tracks,
                                  const std::map<std::uint32_t, RelaySetup>& relays)
    {
        std::set<std::uint32_t> seen;

        for (const auto& t : tracks)
        {
            const auto it = relays.find (t.writerId);
            ASSERT_NE (it, relays.end()) << "unknown writer " << t.writerId << " in " << t.group << "/" << t.slotIndex;
            const auto& s = it->second;
            EXPECT_TRUE (seen.insert (t.writerId).second) << s.name << " in two slots";
            EXPECT_EQ (t.group, s.relayNumber - 1) << s.name;
            EXPECT_TRUE (t.name == s.name || t.name.isEmpty()) << "slot of " << s.name << " shows \"" << t.name << "\"";

            if (t.spectrum[peakBin (t)] > 0.05f)
            {
                EXPECT_EQ (peakBin (t), s.bin) << "slot of " << s.name << " carries another relay's spectrum";
            }
        }
    }

    static int indexOf (const std::vector<CalyxaAudioProcessor::RelayTrackInfo>& tracks, std::uint32_t writerId)
    {
        for (const auto& t : tracks)
            if (t.writerId == writerId)
                return t.slotIndex;

        return -1;
    }
};
} // namespace

// Four processes of three relays each: eight relays fill group 1 exactly, four go to group 2.
// The hub reads them all while they claim and publish at once.
TEST_F (RelayCrossProcessTest, RelaysInSeveralProcessesPublishWhileAHubReads)
{
    constexpr int kChildren = 4;
    StopSignal stop;
    Pipe reports;
    std::vector<pid_t> children;

    for (int c = 0; c < kChildren; ++c)
    {
        std::vector<RelaySetup> setups;

        for (int r = 0; r < 3; ++r)
            setups.push_back (relayAt (r < 2 ? 1 : 2, 20 + 12 * (3 * c + r), "Process " + std::to_string (c) + " relay " + std::to_string (r)));

        children.push_back (spawnRelays (shm, stop, reports, setups));
    }

    const auto relays = receiveReports (reports, 3 * kChildren);
    ASSERT_EQ (relays.size(), 12u);

    // The hub reads for three seconds at least, and on until it has seen every relay at once.
    auto hub = makeHub();
    size_t mostSeen = 0;
    const testsupport::Deadline readingTime (3000), deadline (kPatienceMs);

    while ((! readingTime.passed() || mostSeen < relays.size()) && ! deadline.passed() && ! HasFatalFailure())
    {
        const auto tracks = hub->readRelaySnapshot (-1);
        expectConsistent (tracks, relays);
        mostSeen = std::max (mostSeen, tracks.size());
        std::this_thread::sleep_for (std::chrono::milliseconds (2));
    }

    EXPECT_EQ (mostSeen, 12u) << "every relay was live at once";
    EXPECT_EQ (hub->readRelaySnapshot (0).size(), 8u);

    stop.raise();

    for (auto pid : children)
        EXPECT_EQ (crossprocess::waitFor (pid), 0) << "a child's relays did not all hold their own slots";

    EXPECT_TRUE (hub->readRelaySnapshot (-1).empty()) << "relays that end free their slots";

    for (int g : { 0, 1 })
        for (int j = 0; j < relay::kSlotsPerGroup; ++j)
            EXPECT_EQ (slot (g, j).state.load(), relay::kSlotFree);
}

// A relay process killed mid-work leaves its slot live. Readers drop it once its heartbeat is
// more than 2000 ms old, and the relay waiting on the full group takes exactly that slot.
TEST_F (RelayCrossProcessTest, KilledRelaysSlotGoesStaleAndIsReclaimed)
{
    enum EventKind : int
    {
        kFull = 1,
        kClaimed = 2
    };

    struct Event
    {
        int kind;
        int slot;
    };

    StopSignal stop;
    Pipe reports, events;

    const pid_t victim = spawnRelays (shm, stop, reports, { relayAt (5, 40, "Victim") });
    std::vector<RelaySetup> fillers;

    for (int i = 0; i < 7; ++i)
        fillers.push_back (relayAt (5, 60 + 10 * i, "Filler " + std::to_string (i)));

    const pid_t others = spawnRelays (shm, stop, reports, fillers);
    auto relays = receiveReports (reports, 8);
    auto hub = makeHub();

    testsupport::pollUntil ([&] { return hub->readRelaySnapshot (4).size() == 8; }, kPatienceMs, kPollMs);

    ASSERT_EQ (hub->readRelaySnapshot (4).size(), 8u);

    const pid_t latecomer = crossprocess::spawn ([&]
    {
        stop.joinAsChild();
        ChildRelays child (shm, { relayAt (5, 200, "Latecomer") });
        child.report (reports);
        bool wasFull = false;

        while (! stop.raised())
        {
            child.step();
            const auto& relay = *child.relays[0];

            if (! wasFull && relay.groupFull.load())
            {
                wasFull = true;
                events.send (Event { kFull, -1 });
            }
            else if (wasFull && ! relay.groupFull.load() && ChildRelays::ownSlot (shm, relay) >= 0)
            {
                wasFull = false;
                events.send (Event { kClaimed, ChildRelays::ownSlot (shm, relay) });
            }

            std::this_thread::sleep_for (kPace);
        }

        return child.failures (shm) == 0 ? 0 : 1;
    });

    const auto late = receiveReports (reports, 1);
    relays.insert (late.begin(), late.end());
    Event event {};
    ASSERT_TRUE (events.receive (event));
    ASSERT_EQ (event.kind, kFull) << "the ninth relay finds the group full";

    std::uint32_t victimId = 0;

    for (const auto& [id, s] : relays)
        if (std::strcmp (s.name, "Victim") == 0)
            victimId = id;

    const int victimSlot = indexOf (hub->readRelaySnapshot (4), victimId);
    ASSERT_GE (victimSlot, 0);

    ::kill (victim, SIGKILL);
    EXPECT_EQ (crossprocess::waitFor (victim), -SIGKILL);
    const auto lastBeat = relay::shared::load (slot (4, victimSlot).lastUpdateMs);
    EXPECT_EQ (slot (4, victimSlot).state.load(), relay::kSlotLive) << "the dead relay's slot stays claimed";

    bool claimed = false;

    while (! claimed && relay::steadyNowMs() < lastBeat + kPatienceMs)
    {
        const auto before = relay::steadyNowMs();
        const auto tracks = hub->readRelaySnapshot (4);
        const auto after = relay::steadyNowMs();
        expectConsistent (tracks, relays);

        if (indexOf (tracks, victimId) >= 0)
        {
            EXPECT_LE (before - lastBeat, 2000) << "a reader still showed the slot after 2000 ms";
        }
        else
        {
            EXPECT_GT (after - lastBeat, 2000) << "a reader dropped the slot within 2000 ms";
        }

        claimed = events.receive (event, 2);
    }

    ASSERT_TRUE (claimed);
    EXPECT_EQ (event.kind, kClaimed);
    EXPECT_EQ (event.slot, victimSlot) << "the latecomer takes the freed slot";

    std::this_thread::sleep_for (std::chrono::milliseconds (50));
    const auto tracks = hub->readRelaySnapshot (4);
    expectConsistent (tracks, relays);
    EXPECT_EQ (tracks.size(), 8u);
    EXPECT_GE (indexOf (tracks, late.begin()->first), 0);

    stop.raise();
    EXPECT_EQ (crossprocess::waitFor (others), 0);
    EXPECT_EQ (crossprocess::waitFor (latecomer), 0);
}

// A hub process holding the lease grants this process's relay a gain, then dies without
// releasing. The relay falls back to unity once the holder's beat is 2001 ms old, and only
// then may another hub take the lease over.
TEST_F (RelayCrossProcessTest, LeaseOfAKilledHubLapsesAfterTwoSeconds)
{
    auto relay = makeRelay();
    publishOnce (*relay);
    const auto relayId = relay->writerId;
    StopSignal stop;
    Pipe events;

    const pid_t holder = crossprocess::spawn ([&]
    {
        stop.joinAsChild();
        auto hub = makeHub (true);
        bool told = false;

        while (! stop.raised())
        {
            hub->pushAutoMixState();
            const bool granted = hub->setRelayTargetGain (0, relayId, 6.0f);

            if (! told && granted && hub->ownsAutoMix.load())
                told = events.send (1);

            std::this_thread::sleep_for (std::chrono::milliseconds (20));
        }

        return 0;
    });

    // The relay plays while the holder starts: a hub grants gains only to relays whose slots are
    // fresh, and a loaded machine may take longer to start it than a slot stays fresh.
    int holding = 0;
    const auto granted = [&]
    {
        feed (*relay, silence(), kBlock);
        return events.receive (holding, kPollMs);
    };
    ASSERT_TRUE (testsupport::pollUntil (granted, kPatienceMs, 0));
    auto hub = makeHub (true);
    hub->pushAutoMixState();
    EXPECT_FALSE (hub->ownsAutoMix.load()) << "another process holds a live lease";

    const auto ones = [] (int, std::int64_t) { return 1.0f; };
    const float g = relay::linearGainForDb (6.0f);
    EXPECT_EQ (feed (*relay, ones, 4096, 4096).getSample (0, 4095), g) << "the granted gain reaches the audio";

    ::kill (holder, SIGKILL);
    EXPECT_EQ (crossprocess::waitFor (holder), -SIGKILL);
    const auto lastBeat = header().autoMixOwnerBeatMs.load();
    EXPECT_EQ (header().autoMixActive.load(), 1u) << "nobody released the lease";

    // While the dead holder's beat is fresh the lease stays refused.
    while (relay::steadyNowMs() - lastBeat < 1900)
    {
        hub->pushAutoMixState();

        if (relay::steadyNowMs() - lastBeat <= 2000)
        {
            EXPECT_FALSE (hub->ownsAutoMix.load());
        }

        std::this_thread::sleep_for (std::chrono::milliseconds (20));
    }

    // Past 2000 ms the lapsed lease grants nothing: the relay is back at unity.
    while (relay::steadyNowMs() - lastBeat <= 2050)
        std::this_thread::sleep_for (std::chrono::milliseconds (5));

    EXPECT_EQ (feed (*relay, ones, 4096, 4096).getSample (0, 4095), 1.0f);

    hub->pushAutoMixState();
    EXPECT_TRUE (hub->ownsAutoMix.load());
    EXPECT_EQ (header().autoMixOwnerId.load(), hub->instanceId);
}

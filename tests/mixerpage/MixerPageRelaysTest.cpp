// The page against relays that play in processes of their own, as tracks in a host do: Apply
// measures them, writes limited gains that each relay ramps to, Auto off brings them back to
// unity; and with another process's hub holding the lease, Apply says that nothing was applied.
#include "MixerPageFixture.h"

#include "tests/crossprocess/ChildProcess.h"
#include "tests/relay/RelayFixture.h"
#include "tests/support/DesktopWindow.h"

#include <chrono>
#include <cmath>
#include <map>
#include <thread>

using crossprocess::Pipe;
using crossprocess::StopSignal;
using editortest::click;
using mixerpagetest::MixerPageFixture;

namespace
{
constexpr auto kPace = std::chrono::milliseconds (1); // between a child's blocks
constexpr auto kPatience = std::chrono::seconds (20);

// A relay's gain once its ramp has settled, as its own process sees it.
struct GainReport
{
    std::uint32_t writerId;
    float gain;
};

struct Track
{
    const char* name;
    float amplitude;
    double hz;
};

// A kick near full scale and a lead vocal some 65 dB below it: whatever the exact levels, the
// House balance asks for far more than 12 dB either way, so Apply writes -12 and +12.
constexpr Track kKick{ "Kick", 0.9f, 1000.0 };
constexpr Track kVocal{ "Lead Vocal", 0.0005f, 2000.0 };

// One relay of group 1 in a process of its own, playing a sine until the parent stops it. It
// reports its writer id (at unity), then every gain its ramp settles at.
pid_t spawnRelay (const testsupport::TestBlock& shm, StopSignal& stop, const Pipe& reports, Track track)
{
    return crossprocess::spawn (
        [&shm, &stop, &reports, track]
        {
            stop.joinAsChild();
            auto relay = shm.make<CalyxaRelayProcessor>();
            relay->relayNumber = 1;
            relay->setTrackName (track.name);
            relay->prepareToPlay (relaytest::kRate, relaytest::kBlock);
            float settled = 1.0f;
            reports.send (GainReport{ relay->writerId, settled });

            for (std::int64_t position = 0; ! stop.raised(); position += relaytest::kBlock)
            {
                relaytest::feed (*relay,
                                 relaytest::sine (track.hz, track.amplitude),
                                 relaytest::kBlock,
                                 relaytest::kBlock,
                                 2,
                                 position);

                const auto& ramp = relay->gainRamp;

                if (ramp.rampRemaining == 0 && ramp.currentGain != settled)
                {
                    settled = ramp.currentGain;
                    reports.send (GainReport{ relay->writerId, settled });
                }

                std::this_thread::sleep_for (kPace);
            }

            return 0;
        });
}

// A main instance in a process of its own with auto-mix on: it holds the lease until stopped.
pid_t spawnLeaseHolder (const testsupport::TestBlock& shm, StopSignal& stop, const Pipe& holding)
{
    return crossprocess::spawn (
        [&shm, &stop, &holding]
        {
            stop.joinAsChild();
            auto hub = shm.make<CalyxaAudioProcessor>();
            hub->autoMix = true;
            bool told = false;

            while (! stop.raised())
            {
                hub->pushAutoMixState();

                if (! told && hub->ownsAutoMix.load())
                    told = holding.send (1);

                std::this_thread::sleep_for (std::chrono::milliseconds (20));
            }

            return 0;
        });
}

class MixerRelays : public MixerPageFixture
{
protected:
    void TearDown() override
    {
        stop.raise();

        for (auto pid : children)
            EXPECT_EQ (crossprocess::waitFor (pid), 0);

        MixerPageFixture::TearDown();
    }

    // Starts the kick and the vocal and learns their writer ids.
    void startRelays()
    {
        for (const auto& track : { kKick, kVocal })
        {
            children.push_back (spawnRelay (shm, stop, reports, track));
            GainReport first{};
            ASSERT_TRUE (reports.receive (first)) << track.name;
            ASSERT_EQ (first.gain, 1.0f);
            ids[track.name] = first.writerId;
        }
    }

    // Waits until both relays publish a loudness (after their 3 s of warm-up audio).
    void waitUntilMeasured() const
    {
        const auto bothMeasured = [this]
        {
            int measured = 0;

            for (const auto& t : processor->snapshotRelayData (0))
                measured += t.shortTermLufs > -119.0f ? 1 : 0;

            return measured == 2;
        };
        const auto patienceMs = (int) std::chrono::duration_cast<std::chrono::milliseconds> (kPatience).count();
        ASSERT_TRUE (testsupport::runMessageLoopUntil (bothMeasured, patienceMs))
            << "the relays never published a loudness";
    }

    // Apply, a few ticks a frame apart, then the tick at the end of the five seconds.
    void applyAndMeasure() const
    {
        click (editor->applyButton);
        ASSERT_TRUE (editor->measuring);

        for (int i = 0; i < 5; ++i)
        {
            std::this_thread::sleep_for (std::chrono::milliseconds (CalyxaAudioProcessorEditor::kTickMs));
            tickWithRemaining (2500.0);
        }

        tickAtDeadline();
        ASSERT_FALSE (editor->measuring);
    }

    // The gain in the relay's slot, read through the block.
    float slotGain (const char* name) const
    {
        for (const auto& t : processor->snapshotRelayData (0))
            if (t.writerId == ids.at (name))
                return t.targetGainDb;

        ADD_FAILURE() << name << " is not live";
        return std::nanf ("");
    }

    // Waits until each relay has reported a settled gain equal to the one it is given.
    void expectSettledGains (const std::map<std::string, float>& wanted)
    {
        const auto end = std::chrono::steady_clock::now() + kPatience;

        while (std::chrono::steady_clock::now() < end)
        {
            GainReport r{};

            if (reports.receive (r, 100))
                lastGain[r.writerId] = r.gain;

            bool all = true;

            for (const auto& [name, gain] : wanted)
                all = all && lastGain.count (ids.at (name)) != 0 && lastGain.at (ids.at (name)) == gain;

            if (all)
                return;
        }

        for (const auto& [name, gain] : wanted)
            ADD_FAILURE() << name << " settled at " << lastGain[ids.at (name)] << ", not " << gain;
    }

    StopSignal stop;
    Pipe reports;
    std::vector<pid_t> children;
    std::map<std::string, std::uint32_t> ids;
    std::map<std::uint32_t, float> lastGain;
};

// 10^(dB / 20) in single precision, as the relay turns a granted gain into a factor.
float factorOf (float gainDb)
{
    return std::pow (10.0f, 0.05f * gainDb);
}
} // namespace

TEST_F (MixerRelays, ApplyWritesLimitedGainsThatRelaysElsewhereRampToAndAutoOffUndoes)
{
    startRelays();
    auto& e = openPage();
    waitUntilMeasured();

    applyAndMeasure();
    EXPECT_EQ (e.applyButton.getButtonText(), "Apply");
    EXPECT_EQ (slotGain (kKick.name), -12.0f);
    EXPECT_EQ (slotGain (kVocal.name), 12.0f);
    EXPECT_TRUE (processor->autoMix.load());
    EXPECT_TRUE (holdsLease());
    EXPECT_EQ (e.autoMixButton.getButtonText(), "Auto: On");

    expectSettledGains ({ { kKick.name, factorOf (-12.0f) }, { kVocal.name, factorOf (12.0f) } });

    // The page shows what the relays now have.
    tick();
    ASSERT_EQ (e.mixerView.rows.size(), 2u);
    EXPECT_EQ (e.mixerView.rows[0].targetGainDb, -12.0f);
    EXPECT_TRUE (e.mixerView.drivesRelays);

    click (e.autoMixButton);
    EXPECT_TRUE (leaseIsFree());
    EXPECT_EQ (slotGain (kKick.name), 0.0f);
    EXPECT_EQ (slotGain (kVocal.name), 0.0f);
    expectSettledGains ({ { kKick.name, 1.0f }, { kVocal.name, 1.0f } });
}

TEST_F (MixerRelays, ALeaseHeldInAnotherProcessLeavesNothingApplied)
{
    // The holder comes after the relays: a child keeps open every pipe end it inherits, and
    // the relays must not hold the holder's stop signal.
    startRelays();
    StopSignal stopHolder;
    Pipe holding;
    const pid_t holder = spawnLeaseHolder (shm, stopHolder, holding);
    int held = 0;
    ASSERT_TRUE (holding.receive (held));

    auto& e = openPage();
    waitUntilMeasured();

    applyAndMeasure();
    EXPECT_EQ (e.applyButton.getButtonText(), "Nothing applied");
    EXPECT_FALSE (processor->autoMix.load());
    EXPECT_EQ (e.autoMixButton.getButtonText(), "Auto: Off");
    EXPECT_NE (header().autoMixOwnerId.load(), processor->instanceId);
    EXPECT_EQ (slotGain (kKick.name), 0.0f);
    EXPECT_EQ (slotGain (kVocal.name), 0.0f);
    GainReport change{};
    EXPECT_FALSE (reports.receive (change, 300)) << "a relay's gain moved";

    // The other instance closes: its lease goes with it, and the next Apply gets through.
    stopHolder.raise();
    EXPECT_EQ (crossprocess::waitFor (holder), 0);
    EXPECT_TRUE (leaseIsFree());

    applyAndMeasure();
    EXPECT_EQ (e.applyButton.getButtonText(), "Apply");
    EXPECT_EQ (slotGain (kKick.name), -12.0f);
    expectSettledGains ({ { kKick.name, factorOf (-12.0f) }, { kVocal.name, factorOf (12.0f) } });
}

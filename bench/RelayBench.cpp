#include "ViewPaintBench.h"
#include "engine/CalyxaAudioProcessor.h"
#include "engine/relaylink/SharedField.h"
#include "engine/relaylink/SteadyClock.h"
#include "relay/CalyxaRelayEditor.h"
#include "relay/CalyxaRelayProcessor.h"
#include "tests/support/TestBlock.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

namespace
{
constexpr double kRate = 48000.0;
constexpr int kBlock = 512;

// The relay as a host runs it: stereo, 512-sample blocks, a hop every second block that
// publishes into its slot of a mapped block.
void relayProcessBlock (benchmark::State& state)
{
    testsupport::TestBlock shm ("bench");
    CalyxaRelayProcessor relay;
    shm.attach (relay);
    relay.prepareToPlay (kRate, kBlock);

    juce::AudioBuffer<float> buffer (2, kBlock);
    juce::Random random (1);

    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < kBlock; ++i)
            buffer.setSample (ch, i, random.nextFloat() - 0.5f);

    juce::MidiBuffer midi;

    // The first hop claims the slot; the timed blocks then publish into it.
    for (int i = 0; i < 2; ++i)
        relay.processBlock (buffer, midi);

    for (auto _ : state)
    {
        relay.processBlock (buffer, midi);
        benchmark::ClobberMemory();
    }

    const auto seconds = (double) state.iterations() * kBlock / kRate;
    state.counters["audio_s_per_cpu_s"] = benchmark::Counter (seconds, benchmark::Counter::kIsRate);
    state.SetItemsProcessed (state.iterations() * kBlock);

    if (relay.lastPublishMs.load() == 0 || shm.slot (0, 0).writerId != relay.writerId)
        state.SkipWithError ("the relay never published");
}

// A big session: 64 relays, eight in each group, each processing its own track in 512-sample
// blocks. The counter cpu_s_per_audio_s is the CPU time all of them together take per second
// of audio.
void sixtyFourRelays (benchmark::State& state)
{
    constexpr int kRelays = (int) relay::kGroupCount * relay::kSlotsPerGroup;
    testsupport::TestBlock shm ("bench");
    std::vector<std::unique_ptr<CalyxaRelayProcessor>> relays;
    std::vector<juce::AudioBuffer<float>> tracks;
    juce::Random random (64);

    for (int r = 0; r < kRelays; ++r)
    {
        relays.push_back (shm.make<CalyxaRelayProcessor>());
        relays.back()->relayNumber = 1 + r / relay::kSlotsPerGroup;
        relays.back()->prepareToPlay (kRate, kBlock);
        tracks.emplace_back (2, kBlock);

        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < kBlock; ++i)
                tracks.back().setSample (ch, i, random.nextFloat() - 0.5f);
    }

    juce::MidiBuffer midi;
    const auto processAll = [&]
    {
        for (int r = 0; r < kRelays; ++r)
            relays[(size_t) r]->processBlock (tracks[(size_t) r], midi);
    };

    // The first hop of each relay claims its slot.
    processAll();
    processAll();

    for (auto _ : state)
    {
        processAll();
        benchmark::ClobberMemory();
    }

    const auto seconds = (double) state.iterations() * kBlock / kRate;
    state.counters["cpu_s_per_audio_s"] =
        benchmark::Counter (seconds, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);

    for (const auto& relay : relays)
        if (relay->lastPublishMs.load() == 0 || relay->groupFull.load())
            state.SkipWithError ("a relay never published");
}

// Every slot of `groups` live with a fresh heartbeat, a name and a spectrum.
void fillSlots (const testsupport::TestBlock& shm, int groups)
{
    for (int g = 0; g < groups; ++g)
    {
        for (int j = 0; j < relay::kSlotsPerGroup; ++j)
        {
            auto& slot = shm.slot (g, j);
            slot.writerId = (std::uint32_t) (1 + g * 8 + j);
            slot.sampleRate = kRate;
            slot.lastUpdateMs = relay::steadyNowMs();
            slot.shortTermLufs = -14.0f;
            std::snprintf (slot.trackName, sizeof (slot.trackName), "Track %d of group %d", j + 1, g + 1);

            for (int k = 0; k < relay::kSpectrumBins; ++k)
                slot.spectrum[k] = 1.0f / (float) (k + 1);

            slot.state = relay::kSlotLive;
        }
    }
}

// What the relays' hops do to the heartbeats, so the slots stay fresh however long the run:
// one clock read and 64 stores at most, next to the copy of up to 512 KB being measured.
void keepPublishing (const testsupport::TestBlock& shm, int groups)
{
    const auto now = relay::steadyNowMs();

    for (int g = 0; g < groups; ++g)
        for (int j = 0; j < relay::kSlotsPerGroup; ++j)
            shm.slot (g, j).lastUpdateMs = now;
}

void snapshot (benchmark::State& state, int group, std::size_t expected)
{
    testsupport::TestBlock shm ("bench");
    const int groups = group < 0 ? 8 : 1;
    fillSlots (shm, groups);
    CalyxaAudioProcessor hub;
    shm.attach (hub);

    for (auto _ : state)
    {
        keepPublishing (shm, groups);
        auto tracks = hub.readRelaySnapshot (group);
        benchmark::DoNotOptimize (tracks.data());

        if (tracks.size() != expected)
            state.SkipWithError ("wrong number of tracks");
    }
}

void snapshotOfAFullGroup (benchmark::State& state)
{
    snapshot (state, 0, 8);
}

void snapshotOfAllSlots (benchmark::State& state)
{
    snapshot (state, -1, 64);
}

// A relay with a track name of `length` characters, in words as a user types them (the name
// field lays out its text word by word), and its window.
class RelayWindow
{
public:
    explicit RelayWindow (int length)
    {
        viewbench::startGui();
        shm.attach (relay);
        relay.setTrackName (juce::String::repeatedString ("Kick ", length / 5));
        editor = std::make_unique<CalyxaRelayEditor> (relay);
    }

    CalyxaRelayEditor& view() { return *editor; }

private:
    testsupport::TestBlock shm{ "bench" };
    CalyxaRelayProcessor relay;
    std::unique_ptr<CalyxaRelayEditor> editor;
};

// The relay window's tick, with a track name of `length` characters in its field: the name
// test should cost the same whatever the length.
void relayEditorTick (benchmark::State& state, int length)
{
    RelayWindow window (length);

    for (auto _ : state)
        window.view().timerCallback();

    benchmark::DoNotOptimize (window.view().linkState);
}
} // namespace

// Named and never inlined, so that a profile counts each call (scripts/bench-callgrind.sh).
namespace relaybench
{
[[gnu::noinline]] void paintWindow (CalyxaRelayEditor& editor, juce::Image& frame)
{
    juce::Graphics g (frame);
    editor.paintEntireComponent (g, false);
}
} // namespace relaybench

namespace
{
// A full-window paint, name field and all, with a track name of `length` characters: it should
// cost the same whatever the length. The first paint, uncounted, loads the typefaces.
void relayEditorPaint (benchmark::State& state, int length)
{
    RelayWindow window (length);
    juce::Image frame (juce::Image::ARGB, CalyxaRelayEditor::kWidth, CalyxaRelayEditor::kHeight, true);
    {
        juce::Graphics g (frame);
        window.view().paintEntireComponent (g, false);
    }

    for (auto _ : state)
        relaybench::paintWindow (window.view(), frame);

    benchmark::DoNotOptimize (frame.getPixelAt (100, 100));
}
} // namespace

BENCHMARK (relayProcessBlock)->MinTime (2.0);
BENCHMARK (sixtyFourRelays)->Unit (benchmark::kMicrosecond)->MinTime (2.0);
BENCHMARK (snapshotOfAFullGroup)->Unit (benchmark::kMicrosecond);
BENCHMARK (snapshotOfAllSlots)->Unit (benchmark::kMicrosecond);
BENCHMARK_CAPTURE (relayEditorTick, short, 5)->Unit (benchmark::kMicrosecond);
BENCHMARK_CAPTURE (relayEditorTick, 10MB, 10 * 1024 * 1024)->Unit (benchmark::kMicrosecond);
BENCHMARK_CAPTURE (relayEditorPaint, short, 5)->Unit (benchmark::kMillisecond);
BENCHMARK_CAPTURE (relayEditorPaint, 10MB, 10 * 1024 * 1024)->Unit (benchmark::kMillisecond);

#include "ViewPaintBench.h"
#include "editor/CalyxaAudioProcessorEditor.h"
#include "engine/relaylink/RelayBlock.h"
#include "engine/relaylink/SteadyClock.h"
#include "tests/support/TestBlock.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>

// The main editor at 1040 x 680, fed as a playing session feeds it: the timer tick's own work on
// each page (no painting), a full-frame paint of each page by the software renderer (the
// multi-track page also with a short and a 10 MB relay-group name), the rename dialog opened
// and painted over it with either name, the multi-track reload of a full relay group, and the
// single-channel page's tick and paint together, whose goal is 8 ms on one core.

namespace
{
using Editor = CalyxaAudioProcessorEditor;
constexpr int kSinglePage = Editor::kSingleChannelTab;
constexpr int kMultiTrackPage = Editor::kMultiTrackTab;
constexpr int kSettingsPage = Editor::kSettingsTab;
constexpr int kRelays = relay::kSlotsPerGroup;

// A relay-group name of `length` characters, in words as a user types them: the text field of
// the rename dialog lays out a name word by word.
juce::String groupNameOf (int length)
{
    return juce::String::repeatedString ("Drum ", length / 5);
}
} // namespace

// Named, so that a profile can pick out its calls (scripts/bench-callgrind.sh).
namespace editorbench
{
// A processor with music on its input and a full relay group, and its editor on one page.
class Session
{
public:
    // An empty groupName leaves the first group's default name.
    Session (int page, bool singleHud, const juce::String& groupName = {})
    {
        viewbench::startGui();
        shm.attach (processor);
        feedProcessor();
        fillGroup();

        if (groupName.isNotEmpty())
            processor.relayNames[0] = groupName;

        processor.singleHud = singleHud;
        processor.mainCurve = page == kMultiTrackPage;
        editor = std::make_unique<CalyxaAudioProcessorEditor> (processor);
        editor->stopTimer();
        editor->setActiveTab (page);

        // The first tick and paint load the typefaces and fill the glyph caches; they are made
        // here without tick() and paint(), which the profile counts.
        keepAlive();
        editor->timerCallback();
        juce::Graphics g (image);
        editor->paintEntireComponent (g, false);
    }

    // Never inlined, so that callgrind counts each call.
    [[gnu::noinline]] void tick()
    {
        keepAlive();
        editor->timerCallback();
    }

    [[gnu::noinline]] void paint()
    {
        juce::Graphics g (image);
        editor->paintEntireComponent (g, false);
    }

    // The Rename button's dialog, preset with the viewed group's name, and the frame with it.
    [[gnu::noinline]] void openRenameDialog()
    {
        editor->promptRenameRelay();
        paint();
    }

    // Deleted at once: the modal manager would delete it only from the message loop, which the
    // benchmarks never run.
    void closeDialog() { delete editor->activeDialog.getComponent(); }

    // Slots and the input's activity stay fresh, as a running session keeps them.
    void keepAlive()
    {
        const auto now = relay::steadyNowMs();
        processor.lastActiveMs = now;

        for (int j = 0; j < kRelays; ++j)
            shm.slot (0, j).lastUpdateMs = now;
    }

    CalyxaAudioProcessor& audio() { return processor; }
    CalyxaAudioProcessorEditor& view() { return *editor; }
    const juce::Image& frame() const { return image; }

private:
    void feedProcessor()
    {
        auto& p = processor;
        p.currentSampleRate = 48000.0;

        for (int k = 0; k < CalyxaAudioProcessor::kSpectrumBins; ++k)
            p.publishedSpectrum[k] =
                0.03f / std::sqrt ((float) juce::jmax (1, k)) * (1.0f + 0.3f * std::sin ((float) k));

        for (int i = 0; i < CalyxaAudioProcessor::kGonioSize; ++i)
        {
            p.gonioLeft[i] = 0.5f * std::sin (0.07f * (float) i) + 0.1f * std::sin (0.91f * (float) i);
            p.gonioRight[i] = 0.4f * std::sin (0.07f * (float) i + 0.4f);
        }

        p.signalPresent = true;
        p.stereoWidth = 0.6f;
        p.stereoCorrelation = 0.5f;
        p.peakLeft = 0.7f;
        p.peakRight = 0.6f;
        p.rmsLeft = 0.2f;
        p.rmsRight = 0.18f;
        p.momentaryLufs = -10.0f;
        p.shortTermLufs = -11.0f;
        p.integratedLufs = -12.0f;
        p.loudnessRange = 6.0f;
        p.truePeakMaxDb = -0.7f;
    }

    void fillGroup()
    {
        for (int j = 0; j < kRelays; ++j)
        {
            auto& slot = shm.slot (0, j);
            slot.writerId = 1000u + (std::uint32_t) j;
            slot.sampleRate = 48000.0;
            slot.shortTermLufs = -18.0f;
            std::snprintf (slot.trackName, sizeof (slot.trackName), "Track %d", j + 1);

            for (int k = 0; k < relay::kSpectrumBins; ++k)
            {
                const float octaves = std::log2 ((float) juce::jmax (1, k) / (float) (10 + 30 * j));
                slot.spectrum[k] = 0.2f * std::exp (-octaves * octaves) + 0.002f;
            }

            slot.state = relay::kSlotLive;
        }
    }

    testsupport::TestBlock shm{ "editorbench" };
    CalyxaAudioProcessor processor;
    std::unique_ptr<CalyxaAudioProcessorEditor> editor;
    juce::Image image{
        juce::Image::ARGB, CalyxaAudioProcessorEditor::kDefaultWidth, CalyxaAudioProcessorEditor::kDefaultHeight, true
    };
};

} // namespace editorbench

namespace
{
using editorbench::Session;

void editorTick (benchmark::State& state, int page, bool singleHud)
{
    Session session (page, singleHud);

    for (auto _ : state)
        session.tick();

    benchmark::DoNotOptimize (session.view().spectrumView.peakHold[10]);
}

void editorPaint (benchmark::State& state, int page, bool singleHud)
{
    Session session (page, singleHud);

    for (auto _ : state)
        session.paint();

    benchmark::DoNotOptimize (session.frame().getPixelAt (500, 300));
}

// The multi-track page, whose VIEWING box shows the viewed group's name, with a name of
// `length` characters: a full paint should cost the same whatever the length.
void editorPaintWithGroupName (benchmark::State& state, int length)
{
    Session session (kMultiTrackPage, false, groupNameOf (length));

    for (auto _ : state)
        session.paint();

    benchmark::DoNotOptimize (session.frame().getPixelAt (500, 300));
}

// The rename dialog of a group whose name has `length` characters: opening it and painting the
// frame should cost the same whatever the length. A dialog's window needs a display
// (scripts/with-display.sh).
void renameDialogWithGroupName (benchmark::State& state, int length)
{
    viewbench::startGui();

    if (juce::Desktop::getInstance().getDisplays().displays.isEmpty())
    {
        state.SkipWithError ("no display");
        return;
    }

    Session session (kMultiTrackPage, false, groupNameOf (length));

    // The first dialog loads what every dialog draws with: opened on another group, uncounted.
    session.audio().selectedRelay = 1;
    session.view().promptRenameRelay();
    session.paint();
    session.closeDialog();
    session.audio().selectedRelay = 0;

    for (auto _ : state)
    {
        session.openRenameDialog();
        state.PauseTiming();
        session.closeDialog();
        state.ResumeTiming();
    }

    benchmark::DoNotOptimize (session.frame().getPixelAt (500, 300));
}

// The goal: what one 33 ms tick of the single-channel page costs the message thread.
void editorTickAndPaint (benchmark::State& state, bool singleHud)
{
    Session session (kSinglePage, singleHud);

    for (auto _ : state)
    {
        session.tick();
        session.paint();
    }

    benchmark::DoNotOptimize (session.frame().getPixelAt (500, 300));
}

// The snapshot of a full group and nine addTrack calls (the main curve and eight relays).
void refreshMultiTrack (benchmark::State& state)
{
    Session session (kMultiTrackPage, false);

    for (auto _ : state)
    {
        session.keepAlive();
        session.view().refreshMultiTrack (true);
    }

    if (session.view().multiTrackView.tracks.size() != kRelays + 1)
        state.SkipWithError ("the overlay does not hold nine tracks");
}
} // namespace

BENCHMARK_CAPTURE (editorTick, single, kSinglePage, false)->Unit (benchmark::kMicrosecond);
BENCHMARK_CAPTURE (editorTick, multitrack, kMultiTrackPage, false)->Unit (benchmark::kMicrosecond);
BENCHMARK_CAPTURE (editorTick, settings, kSettingsPage, false)->Unit (benchmark::kMicrosecond);
BENCHMARK (refreshMultiTrack)->Unit (benchmark::kMicrosecond);
BENCHMARK_CAPTURE (editorPaint, single, kSinglePage, false)->Unit (benchmark::kMillisecond);
BENCHMARK_CAPTURE (editorPaint, single_hud, kSinglePage, true)->Unit (benchmark::kMillisecond);
BENCHMARK_CAPTURE (editorPaint, multitrack, kMultiTrackPage, false)->Unit (benchmark::kMillisecond);
BENCHMARK_CAPTURE (editorPaint, settings, kSettingsPage, false)->Unit (benchmark::kMillisecond);
BENCHMARK_CAPTURE (editorPaintWithGroupName, short, 5)->Unit (benchmark::kMillisecond);
BENCHMARK_CAPTURE (editorPaintWithGroupName, 10MB, 10 * 1024 * 1024)->Unit (benchmark::kMillisecond);
BENCHMARK_CAPTURE (renameDialogWithGroupName, short, 5)->Unit (benchmark::kMillisecond);
BENCHMARK_CAPTURE (renameDialogWithGroupName, 10MB, 10 * 1024 * 1024)->Unit (benchmark::kMillisecond);
BENCHMARK_CAPTURE (editorTickAndPaint, single, false)->Unit (benchmark::kMillisecond);
BENCHMARK_CAPTURE (editorTickAndPaint, single_hud, true)->Unit (benchmark::kMillisecond);

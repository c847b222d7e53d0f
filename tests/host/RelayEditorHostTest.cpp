// Veltrix Relay's editor in a real VST3 host (JUCE's hosting classes, the plug-in's own copy of
// JUCE behind the VST3 interface): it opens embedded in a host window, ticks on the host's run
// loop, draws, and closes. Needs a display: WINDOWS in tests/CMakeLists.txt gives it one.
#include "HostedEditor.h"
#include "HostedPlugin.h"
#include "ScreenGrab.h"

#include "kit/Palette.h"
#include "tests/support/SnapshotPng.h"

#include <gtest/gtest.h>

using hosttest::Format;
using hosttest::grabOnceItShows;
using hosttest::showsTheEditor;

namespace
{
constexpr double kSampleRate = 48000.0;
constexpr int kMaxBlock = 512;
constexpr int kEditorWidth = 360;
constexpr int kEditorHeight = 250;

// Wholly on the screen: the window is read back from the screen, which only this program's
// windows share (it has a display of its own).
const juce::Point<int> kWindowPosition { 900, 740 };

// The link LED's centre and a spot of the SEND panel that no control covers.
const juce::Point<int> kLedCentre { 33, 196 };
const juce::Point<int> kSendPanelSpot { 300, 130 };

// A short stretch of silence through a prepared plug-in, as a playing host would send it.
void play (juce::AudioPluginInstance& plugin, int blocks)
{
    const int channels = juce::jmax (plugin.getTotalNumInputChannels(), plugin.getTotalNumOutputChannels());
    juce::AudioBuffer<float> buffer (channels, kMaxBlock);
    juce::MidiBuffer midi;

    for (int i = 0; i < blocks; ++i)
    {
        buffer.clear();
        plugin.processBlock (buffer, midi);
    }
}

int pixelsOf (const juce::Image& image, juce::Rectangle<int> area, juce::Colour colour)
{
    int count = 0;

    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            count += image.getPixelAt (x, y) == colour ? 1 : 0;

    return count;
}

bool showsTheLedLit (const juce::Image& image)
{
    return image.getPixelAt (kLedCentre.x, kLedCentre.y) == vorn::palette::kPink;
}
} // namespace

// Veltrix plays in the same host, so the relay's link comes up while its editor is open: the
// LED lights on a later tick, which only the editor's own timer can have drawn.
TEST (RelayEditorHosted, OpensTicksDrawsAndClosesInAVst3Host)
{
    auto relay = hosttest::loadPlugin (hosttest::kRelay, Format::vst3, kSampleRate, kMaxBlock);
    auto veltrix = hosttest::loadPlugin (hosttest::kVeltrix, Format::vst3, kSampleRate, kMaxBlock);
    ASSERT_NE (relay, nullptr);
    ASSERT_NE (veltrix, nullptr);
    ASSERT_TRUE (relay->hasEditor());
    relay->prepareToPlay (kSampleRate, kMaxBlock);
    veltrix->prepareToPlay (kSampleRate, kMaxBlock);

    auto window = hosttest::openEditor (*relay, kWindowPosition);
    ASSERT_NE (window, nullptr);
    EXPECT_EQ (window->getWidth(), kEditorWidth);
    EXPECT_EQ (window->getHeight(), kEditorHeight);
    EXPECT_EQ (relay->getActiveEditor(), window.get());

    const auto unlinked = grabOnceItShows (*window, showsTheEditor);
    ASSERT_TRUE (unlinked.isValid());
    ASSERT_EQ (unlinked.getBounds(), juce::Rectangle<int> (0, 0, kEditorWidth, kEditorHeight));
    EXPECT_EQ (unlinked.getPixelAt (2, 2), vorn::palette::kBackground);
    EXPECT_EQ (unlinked.getPixelAt (kSendPanelSpot.x, kSendPanelSpot.y), vorn::palette::kPanel);
    EXPECT_GT (pixelsOf (unlinked, { 16, 8, 200, 30 }, vorn::palette::kPink), 100) << "the title";
    EXPECT_GT (pixelsOf (unlinked, { 16, 8, 200, 30 }, vorn::palette::kGold), 20) << "its shadow";
    EXPECT_EQ (unlinked.getPixelAt (kLedCentre.x, kLedCentre.y), vorn::palette::kPanel) << "no Veltrix yet: LED off";

    // The host plays both: Veltrix beats the hub on every block, the relay publishes at every
    // hop of 1024 samples.
    const auto playing = [&]
    {
        play (*veltrix, 1);
        play (*relay, 2);
    };
    const auto linked = grabOnceItShows (*window, showsTheLedLit, playing);
    ASSERT_TRUE (linked.isValid());
    EXPECT_TRUE (showsTheLedLit (linked)) << "linked: LED lit";
    testsupport::writePng (linked, testsupport::snapshotFile ("relay-editor-hosted"));

    hosttest::closeEditor (window);
    EXPECT_EQ (relay->getActiveEditor(), nullptr);

    // A host opens and closes an editor many times over a plug-in's life.
    window = hosttest::openEditor (*relay, kWindowPosition);
    ASSERT_NE (window, nullptr);
    EXPECT_TRUE (showsTheEditor (grabOnceItShows (*window, showsTheEditor)));
    hosttest::closeEditor (window);
    hosttest::runHostLoop (hosttest::kPollMs);

    relay->releaseResources();
    veltrix->releaseResources();
}

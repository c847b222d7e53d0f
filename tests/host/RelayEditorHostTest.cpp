// Veltrix Relay's editor in a real VST3 host (JUCE's hosting classes, the plug-in's own copy of
// JUCE behind the VST3 interface): it opens embedded in a host window, ticks on the host's run
// loop, draws, and closes. Needs a display: WINDOWS in tests/CMakeLists.txt gives it one.
#include "HostedPlugin.h"
#include "ScreenGrab.h"

#include "kit/Palette.h"

#include <gtest/gtest.h>

#include <functional>
#include <iostream>

using hosttest::Format;

namespace
{
constexpr double kSampleRate = 48000.0;
constexpr int kMaxBlock = 512;
constexpr int kEditorWidth = 360;
constexpr int kEditorHeight = 250;

// How long the window may take to show what a test waits for: the editor ticks every 250 ms,
// and a loaded machine may be slow to map and paint the plug-in's window.
constexpr int kPatienceMs = 10000;
constexpr int kPollMs = 100;

// Wholly on the screen: the window is read back from the screen, which only this program's
// windows share (it has a display of its own).
const juce::Point<int> kWindowPosition { 900, 740 };

// The link LED's centre and a spot of the SEND panel that no control covers.
const juce::Point<int> kLedCentre { 33, 196 };
const juce::Point<int> kSendPanelSpot { 300, 130 };

void runHostLoop (int milliseconds)
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds);
}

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

// The host's window around the plug-in's editor, on the desktop.
std::unique_ptr<juce::AudioProcessorEditor> openEditor (juce::AudioPluginInstance& plugin)
{
    std::unique_ptr<juce::AudioProcessorEditor> window (plugin.createEditorIfNeeded());

    if (window != nullptr)
    {
        window->setTopLeftPosition (kWindowPosition);
        window->addToDesktop (0);
        window->setVisible (true);
    }

    return window;
}

// Runs the host's loop until the window shows what `shows` looks for, or patience runs out;
// returns the last reading of the screen. `meanwhile` runs before each look.
juce::Image grabOnceItShows (juce::Component& window,
                             const std::function<bool (const juce::Image&)>& shows,
                             const std::function<void()>& meanwhile = [] {})
{
    juce::Image image;

    for (int waited = 0; waited < kPatienceMs; waited += kPollMs)
    {
        meanwhile();
        runHostLoop (kPollMs);
        image = hosttest::grabWindow (window);

        if (! image.isValid() || shows (image))
            break;
    }

    return image;
}

bool showsTheEditor (const juce::Image& image)
{
    return image.getPixelAt (2, 2) == vorn::palette::kBackground;
}

bool showsTheLedLit (const juce::Image& image)
{
    return image.getPixelAt (kLedCentre.x, kLedCentre.y) == vorn::palette::kPink;
}

void writePng (const juce::Image& image, const juce::File& file)
{
    file.deleteFile();
    juce::FileOutputStream out (file);
    ASSERT_TRUE (out.openedOk()) << file.getFullPathName();
    ASSERT_TRUE (juce::PNGImageFormat().writeImageToStream (image, out));
    std::cout << "hosted relay editor: " << file.getFullPathName() << std::endl;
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

    auto window = openEditor (*relay);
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
    writePng (linked, juce::File (VELTRIX_SNAPSHOT_DIR).getChildFile ("relay-editor-hosted.png"));

    window.reset();
    EXPECT_EQ (relay->getActiveEditor(), nullptr);

    // A host opens and closes an editor many times over a plug-in's life.
    window = openEditor (*relay);
    ASSERT_NE (window, nullptr);
    EXPECT_TRUE (showsTheEditor (grabOnceItShows (*window, showsTheEditor)));
    window.reset();
    runHostLoop (kPollMs);

    relay->releaseResources();
    veltrix->releaseResources();
}

// Veltrix Relay's editor in a real VST3 host (JUCE's hosting classes, the plug-in's own copy of
// JUCE behind the VST3 interface): it opens embedded in a host window, ticks on the host's run
// loop, draws, and closes. Needs a display: scripts/with-display.sh.
#include "HostedPlugin.h"
#include "ScreenGrab.h"

#include "kit/Palette.h"

#include <gtest/gtest.h>

#include <iostream>

using hosttest::Format;

namespace
{
constexpr double kSampleRate = 48000.0;
constexpr int kMaxBlock = 512;
constexpr int kEditorWidth = 360;
constexpr int kEditorHeight = 250;

// Long enough for the editor's 250 ms timer to tick and the window to repaint.
constexpr int kTickWaitMs = 700;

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
        window->addToDesktop (0);
        window->setVisible (true);
    }

    return window;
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
    runHostLoop (kTickWaitMs);

    const auto unlinked = hosttest::grabWindow (*window);
    ASSERT_TRUE (unlinked.isValid());
    ASSERT_EQ (unlinked.getBounds(), juce::Rectangle<int> (0, 0, kEditorWidth, kEditorHeight));
    EXPECT_EQ (unlinked.getPixelAt (2, 2), vorn::palette::kBackground);
    EXPECT_EQ (unlinked.getPixelAt (kSendPanelSpot.x, kSendPanelSpot.y), vorn::palette::kPanel);
    EXPECT_GT (pixelsOf (unlinked, { 16, 8, 200, 30 }, vorn::palette::kPink), 100) << "the title";
    EXPECT_GT (pixelsOf (unlinked, { 16, 8, 200, 30 }, vorn::palette::kGold), 20) << "its shadow";
    EXPECT_EQ (unlinked.getPixelAt (kLedCentre.x, kLedCentre.y), vorn::palette::kPanel) << "no Veltrix yet: LED off";

    // Veltrix beats the hub on every block; the relay publishes at its first hop.
    play (*veltrix, 4);
    play (*relay, 4);
    runHostLoop (kTickWaitMs);

    const auto linked = hosttest::grabWindow (*window);
    ASSERT_TRUE (linked.isValid());
    EXPECT_EQ (linked.getPixelAt (kLedCentre.x, kLedCentre.y), vorn::palette::kPink) << "linked: LED lit";
    writePng (linked, juce::File (VELTRIX_SNAPSHOT_DIR).getChildFile ("relay-editor-hosted.png"));

    window.reset();
    EXPECT_EQ (relay->getActiveEditor(), nullptr);

    // A host opens and closes an editor many times over a plug-in's life.
    window = openEditor (*relay);
    ASSERT_NE (window, nullptr);
    runHostLoop (kTickWaitMs);
    EXPECT_EQ (hosttest::grabWindow (*window).getPixelAt (2, 2), vorn::palette::kBackground);
    window.reset();
    runHostLoop (100);

    relay->releaseResources();
    veltrix->releaseResources();
}

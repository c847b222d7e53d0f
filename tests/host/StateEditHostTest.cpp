// Edits made in the plug-ins' editors, embedded in real hosts (JUCE's VST3 and LV2 hosting, the
// plug-in's own copy of JUCE behind the format's interface), reach the host as a change of the
// plug-in's state beyond its parameters, the call that makes a host ask to save the project;
// restores and the editors' ticks never do. The user's clicks and keys come from the display's
// test extension, so the program needs a display (scripts/with-display.sh).
//
// VST3: the plug-in marks itself dirty (IComponentHandler2::setDirty) at once, and JUCE's host
// turns that into the call on the message thread. LV2: the plug-in sends state:StateChanged on
// its atom output in its next run, and JUCE's host makes the call from within processBlock: the
// host must play for the report to arrive.
#include "EditorSpots.h"
#include "EmbeddedState.h"
#include "HostedEditor.h"
#include "HostedPlugin.h"
#include "ScreenGrab.h"
#include "ScreenInput.h"
#include "VeltrixTabs.h"

#include "tests/support/DesktopWindow.h"
#include "tests/support/KitTestSupport.h"
#include "tests/support/StateChangeCounter.h"

#include <gtest/gtest.h>

using hosttest::Format;
using hosttest::kPollMs;
using testsupport::StateChangeCounter;

namespace
{
constexpr double kSampleRate = 48000.0;
constexpr int kMaxBlock = 512;
constexpr int kQuietMs = 1500; // several ticks of either editor
const juce::Point<int> kWindowPosition{ 20, 20 };

// Where the user works the editors, in their windows at the default size.
const juce::Rectangle<int> kRelayNameField{ 84, 86, 246, 24 };
const juce::Rectangle<int> kRenameField{ 380, 345, 280, 21 }; // in the rename dialog
const juce::Rectangle<int> kThemeBox{ 122, 116, 150, 24 };

// The box's pop-up: a window of one 22 px item per theme inside a 2 px border, at least as wide
// as the box.
constexpr int kThemes = 4;
constexpr int kMenuItemHeight = 22;
constexpr int kMenuBorder = 2;
constexpr int kMenuAttempts = 3;
constexpr int kChoicePatienceMs = 10000; // from the pop-up's closing to the chosen theme

bool isThemeMenu (const juce::String&, int width, int height)
{
    return width >= kThemeBox.getWidth() && width < 2 * kThemeBox.getWidth() &&
           height == kThemes * kMenuItemHeight + 2 * kMenuBorder;
}

class HostedStateEdits : public ::testing::TestWithParam<Format>
{
protected:
    void TearDown() override
    {
        hosttest::closeEditor (window);
        hosttest::runHostLoop (kPollMs);

        if (plugin != nullptr)
            plugin->releaseResources();
    }

    void load (const hosttest::BuiltPlugin& built)
    {
        plugin = hosttest::loadPlugin (built, GetParam(), kSampleRate, kMaxBlock);
        ASSERT_NE (plugin, nullptr);
        plugin->prepareToPlay (kSampleRate, kMaxBlock);
        changes = std::make_unique<StateChangeCounter> (*plugin);
    }

    void openWindow()
    {
        window = hosttest::openEditor (*plugin, kWindowPosition);
        ASSERT_NE (window, nullptr);
        hosttest::settleEmbedding (*plugin, *window);
        ASSERT_TRUE (hosttest::showsTheEditor (hosttest::grabOnceItShows (*window, hosttest::showsTheEditor)));

        // A window manager gives a window the keyboard when the user clicks into it; with none
        // on this display the host's window takes it itself.
        ASSERT_TRUE (testsupport::showWithKeyboardFocus (*window));
    }

    // One block of silence, as a playing host sends it.
    void play() const
    {
        const int channels = juce::jmax (plugin->getTotalNumInputChannels(), plugin->getTotalNumOutputChannels());
        juce::AudioBuffer<float> buffer (channels, kMaxBlock);
        buffer.clear();
        juce::MidiBuffer midi;
        plugin->processBlock (buffer, midi);
    }

    // The host plays and runs its loop until `holds` or patience runs out; returns holds().
    bool playUntil (const std::function<bool()>& holds, int patienceMs = hosttest::kPatienceMs) const
    {
        return testsupport::runMessageLoopUntil (
            [&]
            {
                play();
                return holds();
            },
            patienceMs);
    }

    // The host plays for a while with the editor ticking and nobody touching it.
    void playQuietly() const
    {
        const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) kQuietMs;
        playUntil ([end] { return juce::Time::getMillisecondCounter() >= end; });
    }

    juce::MemoryBlock saved() const
    {
        juce::MemoryBlock blob;
        plugin->getStateInformation (blob);
        return blob;
    }

    // The plug-in's own tree inside what the host saves.
    juce::ValueTree savedTree (const juce::Identifier& type) const
    {
        const auto embedded = hosttest::findEmbeddedState (saved(), type);
        return embedded.has_value() ? embedded->tree : juce::ValueTree();
    }

    // Waits until the saved tree shows the edit, then for the host to hear of it.
    void expectReported (const juce::Identifier& type, const std::function<bool (const juce::ValueTree&)>& edited)
    {
        EXPECT_TRUE (playUntil ([&] { return edited (savedTree (type)); })) << "the edit reached the saved state";
        EXPECT_TRUE (playUntil ([this] { return changes->count() > 0; })) << "the host heard of it";
    }

    // Restores `blob`, then lets the editor tick: the host hears nothing of either.
    void expectRestoreUnreported (const juce::MemoryBlock& blob)
    {
        changes->take();
        plugin->setStateInformation (blob.getData(), (int) blob.getSize());
        playQuietly();
        EXPECT_EQ (changes->count(), 0) << "a restore, and ticks after it";
    }

    // Runs the host's loop until `area` of the window looks other than `before`; false when it
    // never does.
    bool waitForChange (juce::Rectangle<int> area, const juce::Image& before) const
    {
        return testsupport::runMessageLoopUntil (
            [&] { return ! kittest::samePixels (hosttest::grabWindow (*window).getClippedImage (area), before); },
            hosttest::kPatienceMs);
    }

    // Clicks a text field and waits until the screen shows that it has the keyboard focus (its
    // outline and caret change), so that no key is typed before.
    void focusByClicking (juce::Rectangle<int> field) const
    {
        const auto unfocused = hosttest::grabWindow (*window).getClippedImage (field);
        hosttest::clickWindow (*window, field.getCentre());
        EXPECT_TRUE (waitForChange (field, unfocused)) << "the field shows the keyboard focus";
    }

    // Picks another theme from the box's pop-up with the keyboard. On a busy display the pop-up
    // now and then closes without a choice; the user then opens it again.
    void chooseAnotherTheme (const juce::Identifier& type) const
    {
        const auto menuShows = [] { return hosttest::grabOtherWindow (isThemeMenu).isValid(); };

        for (int attempt = 0; attempt < kMenuAttempts; ++attempt)
        {
            hosttest::clickWindow (*window, kThemeBox.getCentre());
            ASSERT_TRUE (testsupport::runMessageLoopUntil (menuShows, hosttest::kPatienceMs)) << "the themes' pop-up";

            // The pop-up opens on the current theme, but drops it once it has seen the pointer
            // outside itself: two steps down land on another theme either way.
            hosttest::pressKeys ({ "Down", "Down", "Return" });
            ASSERT_TRUE (testsupport::runMessageLoopUntil ([&] { return ! menuShows(); }, hosttest::kPatienceMs));

            if (playUntil ([&] { return (int) savedTree (type)["theme"] != 0; }, kChoicePatienceMs))
                return;
        }
    }

    juce::Image clickNextTab (const juce::Image& current) const
    {
        const auto tab = hosttest::activeTab (current);
        hosttest::clickWindow (*window, { tab.right + 20, 30 });
        return hosttest::grabOnceItShows (
            *window, [tab] (const juce::Image& image) { return hosttest::activeTab (image).left >= tab.right; });
    }

    std::unique_ptr<juce::AudioPluginInstance> plugin;
    std::unique_ptr<StateChangeCounter> changes;
    std::unique_ptr<juce::AudioProcessorEditor> window;
};
} // namespace

TEST_P (HostedStateEdits, RelayNameTypedInTheEditorReachesTheHost)
{
    const juce::Identifier type{ "RelayState" };
    load (hosttest::kRelay);
    openWindow();
    const auto before = saved();

    playQuietly();
    EXPECT_EQ (changes->count(), 0) << "ticks with nothing changed";

    focusByClicking (kRelayNameField);
    hosttest::pressKeys ({ "k", "i", "c", "k" });
    expectReported (type, [] (const juce::ValueTree& tree) { return tree["trackName"].toString().endsWith ("kick"); });
    EXPECT_LE (changes->take(), 4) << "at most once per key";

    playQuietly();
    EXPECT_EQ (changes->count(), 0) << "ticks after the edit";

    expectRestoreUnreported (before);
    EXPECT_EQ (savedTree (type)["trackName"].toString(), "Track");
}

TEST_P (HostedStateEdits, RelayGroupRenameAndThemeInTheEditorReachTheHost)
{
    const juce::Identifier type{ "CalyxaState" };
    load (hosttest::kVeltrix);
    openWindow();
    const auto before = saved();

    auto page = hosttest::grabOnceItShows (
        *window, [] (const juce::Image& image) { return hosttest::activeTab (image).left > 0; });
    page = clickNextTab (page);
    playQuietly();
    EXPECT_EQ (changes->count(), 0) << "ticks and a page change";

    const auto noDialog = hosttest::grabWindow (*window).getClippedImage (kRenameField);
    hosttest::clickWindow (*window, hosttest::kRenameButton);
    ASSERT_TRUE (waitForChange (kRenameField, noDialog)) << "the rename dialog";
    focusByClicking (kRenameField);
    hosttest::pressKeys ({ "d", "r", "u", "m", "s", "Return" });
    expectReported (type, [] (const juce::ValueTree& tree) { return tree["relay0"].toString().endsWith ("drums"); });
    EXPECT_EQ (changes->take(), 1) << "one rename";

    clickNextTab (page);
    chooseAnotherTheme (type);
    expectReported (type, [] (const juce::ValueTree& tree) { return (int) tree["theme"] != 0; });
    EXPECT_EQ (changes->take(), 1) << "one theme chosen";

    playQuietly();
    EXPECT_EQ (changes->count(), 0) << "ticks after the edits";

    expectRestoreUnreported (before);
    EXPECT_EQ ((int) savedTree (type)["theme"], 0);
}

INSTANTIATE_TEST_SUITE_P (Formats,
                          HostedStateEdits,
                          ::testing::Values (Format::vst3, Format::lv2),
                          [] (const auto& test) { return std::string (hosttest::formatName (test.param)); });

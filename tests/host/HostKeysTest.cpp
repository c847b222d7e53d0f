// Keys that a user presses for the host while a plug-in's window is the active one (Space to
// play, letters the host binds, Return) reach no control of the editor that the user did not
// click: the host activates the plug-in's window the way GTK hosts do (the display's input focus
// on the plug-in's own window, and XEmbed's messages for an embedded LV2 UI), the keys come from
// the X server's test extension, and what the plug-ins publish and save is read back. Needs a
// display: WINDOWS in tests/CMakeLists.txt gives it one.
#include "AudioThread.h"
#include "EditorSpots.h"
#include "EmbeddedState.h"
#include "HostedEditor.h"
#include "HostedPlugin.h"
#include "ListPick.h"
#include "PluginWindowFocus.h"
#include "PublishedNames.h"
#include "ScreenGrab.h"
#include "ScreenInput.h"
#include "VeltrixFreezeButton.h"

#include "tests/support/DesktopWindow.h"

#include <gtest/gtest.h>

#include <functional>

using hosttest::Embedding;
using hosttest::Format;
using hosttest::publishedNames;
using hosttest::pressKeys;
using hosttest::runHostLoop;

namespace
{
constexpr double kSampleRate = 48000.0;
constexpr int kMaxBlock = 512;
constexpr int kBlocksPerHop = 2; // the relay publishes once every 1024 samples
const juce::Point<int> kWindowPosition{ 20, 20 };
const juce::Point<int> kRelaySize{ 360, 250 };
const juce::Point<int> kVeltrixSize{ 1040, 680 };
const juce::Identifier kRelayState{ "RelayState" };

// Play and stop, a letter that hosts bind, Return, arrows and Tab.
const juce::StringArray kHostKeys{ "space", "x", "Return", "Down", "Up", "Tab" };

Embedding embeddingOf (Format format)
{
    return format == Format::lv2 ? Embedding::xembed : Embedding::plain;
}

// A plug-in and its editor in the host's window, the window activated by the host before the
// user presses keys.
class HostKeys : public ::testing::TestWithParam<Format>
{
protected:
    void TearDown() override
    {
        hosttest::closeEditor (window);
        runHostLoop (hosttest::kPollMs);

        if (plugin != nullptr)
            plugin->releaseResources();
    }

    void open (const hosttest::BuiltPlugin& built, juce::Point<int> size)
    {
        editorSize = size;
        plugin = hosttest::loadPlugin (built, GetParam(), kSampleRate, kMaxBlock);
        ASSERT_NE (plugin, nullptr);
        plugin->prepareToPlay (kSampleRate, kMaxBlock);
        window = hosttest::openEditor (*plugin, kWindowPosition);
        ASSERT_NE (window, nullptr);

        hosttest::settleEmbedding (*plugin, *window);

        ASSERT_TRUE (hosttest::showsTheEditor (hosttest::grabOnceItShows (*window, hosttest::showsTheEditor)));
    }

    void activate() const { hosttest::activatePluginWindow (*window, editorSize, embeddingOf (GetParam())); }
    void deactivate() const { hosttest::deactivatePluginWindow (*window, editorSize, embeddingOf (GetParam())); }
    void click (juce::Point<int> position) const { hosttest::clickWindow (*window, position); }

    juce::MemoryBlock saved() const
    {
        juce::MemoryBlock blob;
        plugin->getStateInformation (blob);
        return blob;
    }

    // Runs the host's loop until `shows` holds for the window on the display; whether it did.
    bool showsOnceHandled (const std::function<bool (const juce::Image&)>& shows) const
    {
        return shows (hosttest::grabOnceItShows (*window, shows));
    }

    std::unique_ptr<juce::AudioPluginInstance> plugin;
    std::unique_ptr<juce::AudioProcessorEditor> window;
    juce::Point<int> editorSize;
};

class RelayEditorHostKeys : public HostKeys
{
protected:
    void SetUp() override { open (hosttest::kRelay, kRelaySize); }

    juce::ValueTree savedTree() const
    {
        const auto embedded = hosttest::findEmbeddedState (saved(), kRelayState);
        return embedded.has_value() ? embedded->tree : juce::ValueTree();
    }

    juce::String savedName() const { return savedTree().getProperty ("trackName").toString(); }

    // One hop of silence: the relay publishes its name.
    void publish() const
    {
        juce::AudioBuffer<float> buffer (2, kMaxBlock);
        juce::MidiBuffer midi;

        for (int i = 0; i < kBlocksPerHop; ++i)
        {
            buffer.clear();
            plugin->processBlock (buffer, midi);
        }
    }

    // The names Veltrix reads in `group` after a hop, from a process of its own. The host goes on
    // playing while it reads: a slot counts as gone two seconds after its last publish, and a
    // loaded machine may take longer than that to start the reader.
    juce::String publishedWhilePlaying (int group) const
    {
        publish();
        const hosttest::AudioThread playing (*plugin, kSampleRate, kMaxBlock, hosttest::kSilence);
        return publishedNames (group);
    }

    // Runs the host's loop until the saved name ends with `typed` (the keystroke has been
    // handled, and every key before it); the saved name then.
    juce::String nameOnceTyped (const juce::String& typed) const
    {
        juce::String name;
        testsupport::runMessageLoopUntil (
            [&]
            {
                name = savedName();
                return name.endsWith (typed);
            },
            hosttest::kPatienceMs);
        return name;
    }
};

class VeltrixEditorHostKeys : public HostKeys
{
protected:
    void SetUp() override { open (hosttest::kVeltrix, kVeltrixSize); }
};
} // namespace

TEST_P (RelayEditorHostKeys, LeaveTheNameAloneUntilTheUserClicksTheField)
{
    ASSERT_EQ (publishedWhilePlaying (0), "Track");
    const auto before = savedTree();
    ASSERT_TRUE (before.isValid());

    // A click and a keystroke are handled after the keys sent before them: the name the user
    // types shows whether those keys reached the field.
    activate();
    pressKeys (kHostKeys);
    click (hosttest::kNameFieldEnd);
    pressKeys ({ "s" });
    EXPECT_EQ (nameOnceTyped ("s"), "Tracks") << "the host's keys went to the field";
    EXPECT_EQ (publishedWhilePlaying (0), "Tracks") << "the name follows each keystroke";

    // The user turns to another program while typing, comes back, ends the name with Return, and
    // later uses the host's keys in the plug-in's window again.
    deactivate();
    activate();
    click (hosttest::kNameFieldEndAgain);
    pressKeys ({ "Return" });
    deactivate();
    activate();
    pressKeys (kHostKeys);
    click (hosttest::kNameFieldEnd);
    pressKeys ({ "2" });
    EXPECT_EQ (nameOnceTyped ("2"), "Tracks2") << "the host's keys went to the field after Return";
    EXPECT_EQ (publishedWhilePlaying (0), "Tracks2");

    auto expected = before.createCopy();
    expected.setProperty ("trackName", "Tracks2", nullptr);
    EXPECT_TRUE (savedTree().isEquivalentTo (expected)) << savedTree().toXmlString();
}

// The usual order: the number picked from the box's list with the mouse, then the name typed.
TEST_P (RelayEditorHostKeys, TakeTheTypingAfterANumberPickedWithTheMouse)
{
    activate();
    ASSERT_TRUE (hosttest::pickFromList ([this] (juce::Point<int> at) { return window->localPointToGlobal (at); },
                                         hosttest::kRelayBox,
                                         hosttest::kThirdRelayItem,
                                         [this] { return savedTree().getProperty ("slot").toString() == "3"; }))
        << "the pick from the list changed no number";

    click (hosttest::kNameFieldEnd);
    pressKeys ({ "q" });
    EXPECT_EQ (nameOnceTyped ("q"), "Trackq");
    EXPECT_EQ (publishedWhilePlaying (2), "Trackq");

    // A click on no control ends the typing; had the host's keys reached the field or the box,
    // the name or the number would show them.
    click (hosttest::kRelayBackground);
    pressKeys (kHostKeys);
    click (hosttest::kNameFieldEndAgain);
    pressKeys ({ "2" });
    EXPECT_EQ (nameOnceTyped ("2"), "Trackq2");
    EXPECT_EQ (savedTree().getProperty ("slot").toString(), "3");
}

// Veltrix's first control is the Snap button: Return on it would open the screenshot's save
// dialog, a window of its own on the desktop. Buttons take no keys, also once clicked.
TEST_P (VeltrixEditorHostKeys, PressNoButtonAndOpenNoDialog)
{
    ASSERT_FALSE (hosttest::showsFrozen (hosttest::grabWindow (*window)));
    const auto before = saved();
    const int windowsBefore = hosttest::desktopWindowsShowing();

    activate();
    pressKeys (kHostKeys);
    click (hosttest::kFreezeButton);
    EXPECT_TRUE (showsOnceHandled (hosttest::showsFrozen)) << "the click after the keys freezes the analysis";
    EXPECT_EQ (hosttest::desktopWindowsShowing(), windowsBefore) << "a dialog opened";

    // Had Return pressed Freeze again, the next click would freeze the analysis once more.
    pressKeys (kHostKeys);
    click (hosttest::kFreezeButton);
    EXPECT_TRUE (showsOnceHandled ([] (const juce::Image& image) { return ! hosttest::showsFrozen (image); }))
        << "the keys after the click pressed Freeze";
    EXPECT_EQ (hosttest::desktopWindowsShowing(), windowsBefore) << "a dialog opened";
    EXPECT_EQ (saved(), before) << "the keys changed a saved setting";
}

INSTANTIATE_TEST_SUITE_P (Formats,
                          RelayEditorHostKeys,
                          ::testing::Values (Format::vst3, Format::lv2),
                          [] (const auto& test) { return std::string (hosttest::formatName (test.param)); });

INSTANTIATE_TEST_SUITE_P (Formats,
                          VeltrixEditorHostKeys,
                          ::testing::Values (Format::vst3, Format::lv2),
                          [] (const auto& test) { return std::string (hosttest::formatName (test.param)); });

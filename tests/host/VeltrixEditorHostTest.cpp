// Veltrix's editor in real hosts (JUCE's VST3 and LV2 hosting, the plug-in's own copy of JUCE
// behind the format's interface), with audio running and relays publishing from another
// process: every page at both ends of the size range, grabbed from the display as PNGs for a
// person to look at, with no auto-mixer tab and no relay ever given a gain (read from the block
// by a third process); the host resizing it inside and outside its limits; and twenty openings
// and closings in one host process. Needs a display: scripts/with-display.sh.
#include "AudioThread.h"
#include "EmbeddedState.h"
#include "HostedEditor.h"
#include "HostedPlugin.h"
#include "ScreenGrab.h"
#include "ScreenInput.h"
#include "VeltrixFreezeButton.h"
#include "VeltrixTabs.h"

#include "kit/Palette.h"
#include "tests/support/Deadline.h"
#include "tests/support/DesktopWindow.h"
#include "tests/support/SnapshotPng.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>

using hosttest::activeTab;
using hosttest::Format;
using hosttest::kFreezeButton;
using hosttest::kPollMs;
using hosttest::runHostLoop;
using hosttest::showsFrozen;
using hosttest::showsTheEditor;
using hosttest::TabSpan;

namespace
{
constexpr double kSampleRate = 48000.0;
constexpr int kMaxBlock = 512;
const juce::Identifier kStateType{ "CalyxaState" };
const juce::Point<int> kWindowPosition{ 20, 20 };

// A tone with a little noise, the right channel a little quieter.
hosttest::Signal toneWithNoise()
{
    return [random = juce::Random (3)] (int channel, long long sample) mutable
    {
        const auto t = (double) sample / kSampleRate;
        const auto tone = (float) (0.3 * std::sin (juce::MathConstants<double>::twoPi * 440.0 * t));
        return (channel == 0 ? tone : 0.8f * tone) + 0.05f * (random.nextFloat() - 0.5f);
    };
}

// Tracks with Veltrix Relay on them, playing in another process until the test ends.
hosttest::Started relaysElsewhere (int relayNumber, const juce::StringArray& names)
{
    juce::StringArray command{ VELTRIX_RELAY_PUBLISHER, juce::String (relayNumber), "600" };
    command.addArray (names);
    return hosttest::Started (command);
}

// The block's auto-mix state as the relays read it, from a process of its own: the header's
// flag and lease owner, the number of live relays in `group`, and how many live relays of any
// group have a target gain other than 0 dB.
struct LeaseState
{
    bool read = false;
    juce::int64 active = -1, owner = -1;
    int relaysInGroup = 0, gainsOffUnity = 0;
};

LeaseState readLeaseState (int group)
{
    LeaseState state;
    juce::ChildProcess probe;

    if (! probe.start (VELTRIX_LEASE_PROBE))
        return state;

    const auto lines = juce::StringArray::fromLines (probe.readAllProcessOutput().trimEnd());
    state.read = probe.getExitCode() == 0 && ! lines.isEmpty();

    if (! state.read)
        return state;

    const auto header = juce::StringArray::fromTokens (lines[0], "\t", "");
    state.active = header[0].getLargeIntValue();
    state.owner = header[1].getLargeIntValue();

    for (int i = 1; i < lines.size(); ++i)
    {
        const auto slot = juce::StringArray::fromTokens (lines[i], "\t", "");
        state.relaysInGroup += slot[0].getIntValue() == group - 1 ? 1 : 0;
        state.gainsOffUnity += slot[2].getDoubleValue() != 0.0 ? 1 : 0;
    }

    return state;
}


// The gold rule under the header (58.5 px down, wobbling a pixel) crosses column x.
bool showsHeaderRule (const juce::Image& image, int x)
{
    for (int y = 55; y <= 62; ++y)
        if (image.getPixelAt (x, y) != vorn::palette::kBackground)
            return true;

    return false;
}

// How many pixels of `area` are none of the colours a plot shows without curves.
int curvePixels (const juce::Image& image, juce::Rectangle<int> area)
{
    int count = 0;

    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
        {
            const auto c = image.getPixelAt (x, y);
            count += c.getSaturation() > 0.35f && c.getBrightness() > 0.35f ? 1 : 0;
        }

    return count;
}

class VeltrixEditorHosted : public ::testing::TestWithParam<Format>
{
protected:
    void SetUp() override
    {
        plugin = hosttest::loadPlugin (hosttest::kVeltrix, GetParam(), kSampleRate, kMaxBlock);
        ASSERT_NE (plugin, nullptr);
        ASSERT_TRUE (plugin->hasEditor());
    }

    void TearDown() override
    {
        hosttest::closeEditor (window);
        runHostLoop (kPollMs);

        if (plugin != nullptr)
            plugin->releaseResources();
    }

    // Sets settings the way a project restores them.
    void restore (const std::function<void (juce::ValueTree&)>& change) const
    {
        juce::MemoryBlock saved;
        plugin->getStateInformation (saved);
        auto embedded = hosttest::findEmbeddedState (saved, kStateType);
        ASSERT_TRUE (embedded.has_value());
        auto project = embedded->tree.createCopy();
        change (project);
        const auto blob = hosttest::replaceEmbeddedState (saved, kStateType, project);
        plugin->setStateInformation (blob.getData(), (int) blob.getSize());
    }

    void openWindow()
    {
        window = hosttest::openEditor (*plugin, kWindowPosition);
        ASSERT_NE (window, nullptr);
        settleEmbedding();
    }

    void settleEmbedding() const
    {
        hosttest::settleEmbedding (*plugin, *window);
    }

    // Runs the host's loop until the window shows what `shows` looks for; the last grab.
    juce::Image grabOnceItShows (const std::function<bool (const juce::Image&)>& shows) const
    {
        return hosttest::grabOnceItShows (*window, shows);
    }

    // Clicks the tab right of the active one and waits for the page to change.
    juce::Image clickNextTab (const juce::Image& current) const
    {
        const auto tab = activeTab (current);
        hosttest::clickWindow (*window, { tab.right + 20, 30 });
        return grabOnceItShows ([tab] (const juce::Image& image) { return activeTab (image).left >= tab.right; });
    }

    // <build folder>/veltrix-editor-<format>-<what>.png
    juce::File snapshotFile (const juce::String& what) const
    {
        return testsupport::snapshotFile ("veltrix-editor-" +
                                          juce::String (hosttest::formatName (GetParam())).toLowerCase() + "-" + what);
    }

    std::unique_ptr<juce::AudioPluginInstance> plugin;
    std::unique_ptr<juce::AudioProcessorEditor> window;
};
} // namespace

TEST_P (VeltrixEditorHosted, ShowsEveryPageWithRelaysPlayingElsewhere)
{
    // A group of its own for each format: a publisher that was killed leaves its slots live for
    // two more seconds, which the next format's pictures would otherwise show as extra tracks.
    const int group = GetParam() == hosttest::Format::vst3 ? 3 : 4;
    const auto relays = relaysElsewhere (group, { "Kick", "Bass", "Lead Vox" });
    ASSERT_TRUE (relays.isRunning());
    ASSERT_TRUE (testsupport::pollUntil ([group] { return readLeaseState (group).relaysInGroup == 3; },
                                         hosttest::kPatienceMs,
                                         kPollMs))
        << "the relays elsewhere never took their slots";
    restore (
        [group] (juce::ValueTree& project)
        {
            project.setProperty ("selectedRelay", group - 1, nullptr);
            project.setProperty ("relay" + juce::String (group - 1), "Rhythm", nullptr);
            project.setProperty ("mainCurve", true, nullptr);
        });

    plugin->prepareToPlay (kSampleRate, kMaxBlock);
    const hosttest::AudioThread audio (*plugin, kSampleRate, kMaxBlock, toneWithNoise());

    // Each size in an editor of its own, which opens on the first page.
    for (const auto size : { juce::Point<int> (1040, 680), juce::Point<int> (760, 460) })
    {
        const auto label = juce::String (size.x) + "x" + juce::String (size.y);
        SCOPED_TRACE (label);
        openWindow();
        window->setSize (size.x, size.y);

        auto page = grabOnceItShows (
            [&] (const juce::Image& image)
            { return showsTheEditor (image) && image.getWidth() == size.x && activeTab (image).left > 0; });
        ASSERT_TRUE (showsTheEditor (page));
        ASSERT_EQ (page.getBounds(), juce::Rectangle<int> (0, 0, size.x, size.y));
        runHostLoop (1000); // a second of analysis on screen
        page = hosttest::grabWindow (*window);
        testsupport::writePng (page, snapshotFile ("single-" + label));

        page = clickNextTab (page);
        ASSERT_TRUE (showsTheEditor (page));
        const auto overlay = juce::Rectangle<int> (26, 148, size.x - 56, size.y - 188);
        page = grabOnceItShows ([&] (const juce::Image& image) { return curvePixels (image, overlay) > 200; });
        EXPECT_GT (curvePixels (page, overlay), 200) << "the relays' and the main curves";
        testsupport::writePng (page, snapshotFile ("multitrack-" + label));

        page = clickNextTab (page);
        ASSERT_TRUE (showsTheEditor (page));
        testsupport::writePng (page, snapshotFile ("settings-" + label));

        // The settings page's tab is the last: right of it the header has no tab.
        const auto last = activeTab (page);
        hosttest::clickWindow (*window, { last.right + 20, 30 });
        runHostLoop (500);
        EXPECT_EQ (activeTab (hosttest::grabWindow (*window)).left, last.left) << "three tabs";

        // Every page has been open with relays playing: none of them was ever given a gain.
        const auto lease = readLeaseState (group);
        ASSERT_TRUE (lease.read);
        EXPECT_EQ (lease.active, 0) << "autoMixActive";
        EXPECT_EQ (lease.owner, 0) << "autoMixOwnerId";
        EXPECT_EQ (lease.relaysInGroup, 3) << "the relays playing elsewhere";
        EXPECT_EQ (lease.gainsOffUnity, 0);
        hosttest::closeEditor (window);
    }
}

// VST3 asks the plug-in for its size constraints, so the host's window itself is held to the
// limits. LV2 has no such question: the host's frame takes any size, and the plug-in keeps its
// editor inside the limits within it.
TEST_P (VeltrixEditorHosted, HostResizesWithinTheLimitsOnly)
{
    const bool framesFollowTheLimits = GetParam() == Format::vst3;
    plugin->prepareToPlay (kSampleRate, kMaxBlock);
    openWindow();
    ASSERT_TRUE (showsTheEditor (grabOnceItShows (showsTheEditor)));
    EXPECT_EQ (window->getWidth(), 1040);
    EXPECT_EQ (window->getHeight(), 680);

    struct Case
    {
        int w, h, editorW, editorH;
    };

    const Case cases[] = {
        { 900, 600, 900, 600 },     { 500, 300, 760, 460 }, { 1200, 1000, 1200, 1000 },
        { 2400, 1800, 1600, 1200 }, { 760, 460, 760, 460 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE ("asked for " + std::to_string (c.w) + "x" + std::to_string (c.h));
        window->setSize (c.w, c.h);
        const int frameW = framesFollowTheLimits ? c.editorW : c.w;
        const int frameH = framesFollowTheLimits ? c.editorH : c.h;
        testsupport::runMessageLoopUntil ([&] { return window->getWidth() == frameW && window->getHeight() == frameH; },
                                          hosttest::kPatienceMs);
        EXPECT_EQ (window->getWidth(), frameW);
        EXPECT_EQ (window->getHeight(), frameH);

        // Only what fits on the display's 1280 x 1024 can be read back.
        if (frameW > 1240 || frameH > 980)
            continue;

        // The header's rule runs to 20 px from the editor's right edge: where it ends shows the
        // editor's own width, also when the frame around it is narrower.
        const int ruleEnd = juce::jmin (frameW, c.editorW - 20);
        const bool roomRightOfTheEditor = c.editorW + 10 < frameW;
        const auto laidOut = [&] (const juce::Image& i)
        {
            return showsTheEditor (i) && activeTab (i).left > 0 && showsHeaderRule (i, ruleEnd - 10) &&
                   ! (roomRightOfTheEditor && showsHeaderRule (i, c.editorW - 10));
        };
        const auto image = grabOnceItShows (laidOut);
        ASSERT_TRUE (showsTheEditor (image));
        EXPECT_TRUE (showsHeaderRule (image, ruleEnd - 10));

        if (roomRightOfTheEditor)
        {
            EXPECT_FALSE (showsHeaderRule (image, c.editorW - 10));
        }
    }
}

TEST_P (VeltrixEditorHosted, OpensAndClosesTwentyTimesWithAudioRunning)
{
    restore ([] (juce::ValueTree& project) { project.setProperty ("theme", 2, nullptr); });
    plugin->prepareToPlay (kSampleRate, kMaxBlock);
    const hosttest::AudioThread audio (*plugin, kSampleRate, kMaxBlock, toneWithNoise());

    juce::MemoryBlock before;
    plugin->getStateInformation (before);
    const auto statm = []
    {
        long pages = 0;
        std::ifstream ("/proc/self/statm") >> pages;
        return pages * 4096L;
    };
    long firstSize = 0;
    TabSpan firstPage;

    for (int i = 0; i < 20; ++i)
    {
        SCOPED_TRACE ("opening " + std::to_string (i + 1));
        openWindow();
        const auto image = grabOnceItShows ([] (const juce::Image& shown)
                                            { return showsTheEditor (shown) && activeTab (shown).left > 0; });
        ASSERT_TRUE (showsTheEditor (image));

        if (i == 0)
        {
            // The user freezes the analysis: every later editor shows it frozen.
            firstPage = activeTab (image);
            hosttest::clickWindow (*window, kFreezeButton);
            ASSERT_TRUE (showsFrozen (grabOnceItShows (showsFrozen)));
        }

        EXPECT_TRUE (showsFrozen (image) || i == 0) << "Freeze is shown on";
        EXPECT_EQ (activeTab (image).left, firstPage.left) << "opens on the first page every time";
        EXPECT_EQ (activeTab (image).right, firstPage.right);
        EXPECT_EQ (plugin->getActiveEditor(), window.get());
        hosttest::closeEditor (window);
        testsupport::runMessageLoopUntil ([this] { return plugin->getActiveEditor() == nullptr; },
                                          hosttest::kPatienceMs);
        EXPECT_EQ (plugin->getActiveEditor(), nullptr);

        if (i == 1)
            firstSize = statm();
    }

    juce::MemoryBlock after;
    plugin->getStateInformation (after);
    EXPECT_EQ (after, before) << "opening and closing changed no saved setting (Freeze is not saved)";

    // Eighteen more editors after the second one: each builds a 1.2 MB ring image, among the rest.
    EXPECT_LT (statm() - firstSize, 16L << 20) << "memory grows with each editor";
}

INSTANTIATE_TEST_SUITE_P (Formats,
                          VeltrixEditorHosted,
                          ::testing::Values (Format::vst3, Format::lv2),
                          [] (const auto& test) { return std::string (hosttest::formatName (test.param)); });

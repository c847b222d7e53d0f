// The orders in which people click and type, in a GTK host with a window manager: Debian's
// jalv.gtk3 under openbox. A click on a text field, then typing, edits that field whatever held
// the keys before; a dialog the user opens takes the typing; after a click on no control the
// host's keys change nothing and open no list. The pointer and the keys come from the X server's
// test extension; what the plug-ins publish is read from the block, what they save from the state
// jalv writes through its File menu. Skipped where jalv.gtk3, jackd or openbox is not installed.
#include "EditorSpots.h"
#include "EmbeddedState.h"
#include "JalvSession.h"
#include "ListPick.h"
#include "PluginWindowFocus.h"
#include "PublishedNames.h"
#include "ScreenInput.h"
#include "VeltrixFreezeButton.h"
#include "VeltrixTabs.h"

#include "kit/Palette.h"
#include "tests/support/DesktopWindow.h"
#include "tests/support/KitTestSupport.h"

#include <gtest/gtest.h>

using hosttest::pressKeys;
using hosttest::publishedNames;
using hosttest::typeKeys;

namespace
{
const juce::Point<int> kRelaySize{ 360, 250 };
const juce::Point<int> kVeltrixSize{ 1040, 680 };
const juce::StringArray kHostKeys{ "space", "x", "Down", "Up", "Return", "Tab" };

// A host hands the display's focus around after a click, which the editor shows for a moment:
// what a test waits for must show in this many readings of the screen in a row.
constexpr int kSteadyReadings = 3;

// The moment a person takes between a click and the next key, in which the host hands the
// display's focus around; keys sent sooner would be handled before the focus has settled.
constexpr int kPersonsPauseMs = 400;

// A box draws its text from 8 px in to 18 px before its right edge, clear of the arrow; its
// outline, which turns gold while the box has the keys, lies within a few pixels of its edges.
constexpr int kBoxTextLeft = 8;
constexpr int kBoxTextRight = 18;
constexpr int kBoxOutline = 3;

// The relay's number box; Veltrix's THEME box, VIEWING box and value box of SMOOTHING, and the
// middle of the window, where the rename dialog opens.
const juce::Rectangle<int> kRelayBoxArea{ 84, 116, 72, 24 };
const juce::Rectangle<int> kThemeBoxArea{ 122, 116, 150, 24 };
const juce::Rectangle<int> kViewingBoxArea{ 98, 116, 136, 24 };
const juce::Rectangle<int> kSmoothingValueBox{ 334, 176, 48, 20 };
const juce::Rectangle<int> kDialogMiddle{ 470, 320, 100, 40 };

bool showsTheEditor (const juce::Image& editor)
{
    return editor.getPixelAt (2, 2) == vorn::palette::kBackground;
}

// The relay's name field draws a second row of its outline, in gold, while it has the keys.
bool showsTheNameFieldFocused (const juce::Image& editor)
{
    return editor.getPixelAt (200, 87) != vorn::palette::kDeep;
}

// A host's session of one plug-in, its editor showing.
class JalvKeys : public ::testing::Test
{
protected:
    void open (const juce::String& bundle, const juce::String& uri, juce::Point<int> size)
    {
        if (const auto missing = hosttest::JalvSession::missingPrograms(); missing.isNotEmpty())
            GTEST_SKIP() << "missing: " << missing << " (Debian: apt-get install jalv jackd2 openbox)";

        jalv = std::make_unique<hosttest::JalvSession> (bundle, uri, size);
        ASSERT_TRUE (showsTheEditor (jalv->showEditor (showsTheEditor))) << "jalv showed no editor";
    }

    void click (juce::Point<int> position) const { jalv->click (position); }

    // Picks `item` from the list of the box at `box`, which shows in `boxArea`; the list opens on
    // the current choice, so a change of the box's text shows the pick. The click that opens the
    // list gives the box the keys, which its outline shows whether or not an item is picked.
    bool pick (juce::Point<int> box, juce::Point<int> item, juce::Rectangle<int> boxArea) const
    {
        const auto textArea =
            boxArea.withTrimmedLeft (kBoxTextLeft).withTrimmedRight (kBoxTextRight).reduced (0, kBoxOutline);
        const auto before = jalv->grabEditor().getClippedImage (textArea);
        return hosttest::pickFromList (
            [this] (juce::Point<int> at) { return jalv->toScreen (at); },
            box,
            item,
            [&] { return ! kittest::samePixels (jalv->grabEditor().getClippedImage (textArea), before); });
    }

    static void pauseLikeAPerson()
    {
        testsupport::runMessageLoopUntil ([] { return false; }, kPersonsPauseMs);
    }

    // Runs until the editor shows what `shows` looks for, steadily; whether it did.
    bool showsOnceHandled (const std::function<bool (const juce::Image&)>& shows) const
    {
        int inARow = 0;
        return testsupport::runMessageLoopUntil (
            [&]
            {
                inARow = shows (jalv->grabEditor()) ? inARow + 1 : 0;
                return inARow >= kSteadyReadings;
            });
    }

    // Clicks at `position` and waits until `area` shows the click's effect, so that no key is
    // typed before the click has been handled: a person sees the caret before typing.
    void clickUntilShown (juce::Point<int> position, juce::Rectangle<int> area) const
    {
        const auto before = jalv->grabEditor().getClippedImage (area);
        click (position);
        EXPECT_TRUE (showsOnceHandled ([&] (const juce::Image& now)
                                       { return ! kittest::samePixels (now.getClippedImage (area), before); }))
            << "the click showed nothing";
    }

    std::unique_ptr<hosttest::JalvSession> jalv;
};

class RelayInJalv : public JalvKeys
{
protected:
    void SetUp() override { open (VELTRIX_RELAY_LV2_BUNDLE, VELTRIX_RELAY_LV2_URI, kRelaySize); }

    // Clicks the name field and waits until it shows that it has the keys.
    void clickName (juce::Point<int> position) const
    {
        click (position);
        EXPECT_TRUE (showsOnceHandled (showsTheNameFieldFocused)) << "the name field did not take the keys";
    }

    // Waits until the name field shows that it no longer has the keys.
    void expectNameFieldLeft (const char* how) const
    {
        EXPECT_TRUE (showsOnceHandled ([] (const juce::Image& image) { return ! showsTheNameFieldFocused (image); }))
            << how << " left the keys in the field";
    }

    // Whether the relay publishes `name` in `group` (numbered from 0) before patience runs out:
    // every key before the last typed one has been handled then.
    static bool publishes (int group, const juce::String& name)
    {
        return testsupport::runMessageLoopUntil ([=] { return publishedNames (group) == name; });
    }
};

class VeltrixInJalv : public JalvKeys
{
protected:
    void SetUp() override { open (VELTRIX_LV2_BUNDLE, VELTRIX_LV2_URI, kVeltrixSize); }

    void showPage (juce::Point<int> tab) const
    {
        const auto before = hosttest::activeTab (jalv->grabEditor());
        click (tab);
        EXPECT_TRUE (showsOnceHandled ([before] (const juce::Image& image)
                                       { return hosttest::activeTab (image).left != before.left; }))
            << "the tab did not open";
    }

    // The editor handles keys and clicks in order: once a click on Freeze has frozen the
    // analysis, every key before it has been handled.
    void settleInput() const
    {
        click (hosttest::kFreezeButton);
        EXPECT_TRUE (showsOnceHandled (hosttest::showsFrozen)) << "the click on Freeze was not handled";
    }

    juce::ValueTree savedTree() const
    {
        const auto embedded = hosttest::findEmbeddedState (jalv->savedState(), "CalyxaState");
        return embedded.has_value() ? embedded->tree : juce::ValueTree();
    }
};
} // namespace

TEST_F (RelayInJalv, ClickTypeTabClickTypeReturnPutsBothTextsIntoTheName)
{
    ASSERT_TRUE (publishes (0, "Track"));

    clickName (hosttest::kNameFieldEnd);
    typeKeys ("ab");
    pressKeys ({ "Tab" });
    expectNameFieldLeft ("Tab");
    clickName (hosttest::kNameFieldEndAgain);
    typeKeys ("cd");
    pressKeys ({ "Return" });
    EXPECT_TRUE (publishes (0, "Trackabcd")) << publishedNames (0);

    // Return ended the typing: the host's keys reach no field, the next click on it does.
    pressKeys (kHostKeys);
    clickName (hosttest::kNameFieldEnd);
    typeKeys ("e");
    EXPECT_TRUE (publishes (0, "Trackabcde")) << publishedNames (0);
}

TEST_F (RelayInJalv, NameTypedAfterANumberPickedWithTheMouse)
{
    ASSERT_TRUE (publishes (0, "Track"));

    ASSERT_TRUE (pick (hosttest::kRelayBox, hosttest::kThirdRelayItem, kRelayBoxArea)) << "no number was picked";
    ASSERT_TRUE (publishes (2, "Track")) << "the relay did not move to group 3";
    clickName (hosttest::kNameFieldEnd);
    typeKeys ("q");
    EXPECT_TRUE (publishes (2, "Trackq")) << publishedNames (2);

    // A click on no control, then the host's keys: neither the name nor the number changes.
    click (hosttest::kRelayBackground);
    expectNameFieldLeft ("A click on the background");
    pressKeys (kHostKeys);
    clickName (hosttest::kNameFieldEnd);
    typeKeys ("2");
    EXPECT_TRUE (publishes (2, "Trackq2")) << publishedNames (2);
}

TEST_F (VeltrixInJalv, ThemePickedWithTheMouseStaysWhenTheHostsKeysFollowAClickOnTheBackground)
{
    showPage (hosttest::kSettingsTab);
    ASSERT_TRUE (pick (hosttest::kThemeBox, hosttest::kSecondThemeItem, kThemeBoxArea)) << "no theme was picked";
    pauseLikeAPerson();

    const int windowsBefore = hosttest::desktopWindowsShowing();
    click (hosttest::kVeltrixBackground);
    pauseLikeAPerson();
    pressKeys ({ "Down", "Return" });
    settleInput();
    EXPECT_EQ (hosttest::desktopWindowsShowing(), windowsBefore) << "a key opened a list";
    EXPECT_EQ ((int) savedTree().getProperty ("theme"), 1) << "the second theme, NEON";
}

TEST_F (VeltrixInJalv, SmoothingTypedIntoItsValueBox)
{
    showPage (hosttest::kSettingsTab);
    clickUntilShown (hosttest::kSmoothingValue, kSmoothingValueBox);
    typeKeys ("0.5");
    pressKeys ({ "Return" });
    settleInput();
    EXPECT_FLOAT_EQ ((float) savedTree().getProperty ("smoothing"), 0.5f);
}

TEST_F (VeltrixInJalv, GroupRenamedAfterItWasPickedFromTheViewingList)
{
    showPage (hosttest::kMultiTrackTab);
    ASSERT_TRUE (pick (hosttest::kViewingBox, hosttest::kThirdGroupItem, kViewingBoxArea)) << "no group was picked";
    clickUntilShown (hosttest::kRenameButton, kDialogMiddle);
    typeKeys ("drums");
    pressKeys ({ "Return" });
    settleInput();

    const auto saved = savedTree();
    EXPECT_EQ ((int) saved.getProperty ("selectedRelay"), 2);
    EXPECT_EQ (saved.getProperty ("relay2").toString(), "drums");
}

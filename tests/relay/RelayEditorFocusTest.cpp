// Where the relay editor's keyboard goes when a host activates its window: to neither the name
// field nor the number box, so keys the user presses for the host (Space, letters, Return) never
// rename the track; the field takes keys once the user clicks it, and gives them back with
// Return for good, also when the window is activated again later. The window holds the display's
// focus, so this program has a display of its own.
#include "tests/relay/RelayEditorFixture.h"
#include "tests/support/DesktopWindow.h"
#include "tests/support/PeerInput.h"
#include "tests/support/PluginWindow.h"

using namespace relayeditortest;
using testsupport::keyboardOnNoControl;
using testsupport::pressKey;

namespace
{
class RelayEditorFocus : public RelayEditorFixture
{
protected:
    void SetUp() override
    {
        RelayEditorFixture::SetUp();
        window = std::make_unique<testsupport::PluginWindow> (*editor);
        ASSERT_TRUE (testsupport::showWithDisplayFocus (*window));
    }

    void type (const juce::String& text) const { testsupport::typeText (*window, text); }
    void click (juce::Component& control) const { testsupport::clickInWindow (*window, control); }
    void activate() const { testsupport::activateWindow (*window); }
    void deactivate() const { testsupport::deactivateWindow (*window); }

    juce::String storedName() const
    {
        const juce::SpinLock::ScopedLockType lock (relay->trackNameLock);
        return relay->trackName;
    }

    // The host's keys reached nothing: the name is `name`, the number still 1.
    void expectHostKeysIgnored (const juce::String& name) const
    {
        EXPECT_TRUE (keyboardOnNoControl (*editor));
        testsupport::pressHostKeys (*window);
        EXPECT_EQ (storedName(), name);
        EXPECT_EQ (editor->nameEditor.getText(), name);
        EXPECT_EQ (relay->relayNumber.load(), 1);
        EXPECT_EQ (editor->relayBox.getSelectedId(), 1);
    }

    std::unique_ptr<testsupport::PluginWindow> window;
};
} // namespace

TEST_F (RelayEditorFocus, ActivatingTheWindowHandsTheKeysToNoControl)
{
    activate();
    expectHostKeysIgnored ("Track");

    // Again after the window was left with nothing holding the keys.
    deactivate();
    activate();
    expectHostKeysIgnored ("Track");
}

// JUCE gives a window that is activated again the keys its last focused control had when the
// window lost the focus, however long ago that was.
TEST_F (RelayEditorFocus, TheClickedFieldTakesTheKeysAndReturnGivesThemBackForGood)
{
    activate();
    click (editor->nameEditor);
    ASSERT_TRUE (editor->nameEditor.hasKeyboardFocus (true));
    type ("s");
    EXPECT_EQ (storedName(), "Tracks") << "the name follows each keystroke";

    // The user turns to another window while typing, comes back and ends the name with Return.
    deactivate();
    activate();
    click (editor->nameEditor);
    pressKey (*window, juce::KeyPress (juce::KeyPress::returnKey));
    EXPECT_FALSE (editor->nameEditor.hasKeyboardFocus (true)) << "Return ends the editing";

    deactivate();
    activate();
    expectHostKeysIgnored ("Tracks");

    // Tab still moves the keys on from a field the user clicked.
    click (editor->nameEditor);
    pressKey (*window, juce::KeyPress (juce::KeyPress::tabKey));
    EXPECT_TRUE (editor->relayBox.hasKeyboardFocus (true));
    EXPECT_EQ (storedName(), "Tracks") << "Tab types nothing";
}

// A host window that holds the display's focus gives it to the plug-in's window only after the
// click (Ardour): JUCE then hands the keyboard back to what held it when the window last lost the
// focus, the editor, taking it from the field that the click had just given it.
TEST_F (RelayEditorFocus, TheClickedFieldKeepsTheKeysWhenTheWindowGetsTheFocusAfterTheClick)
{
    activate();
    deactivate();
    click (editor->nameEditor);
    activate();
    EXPECT_TRUE (editor->nameEditor.hasKeyboardFocus (true));
    type ("s");
    EXPECT_EQ (storedName(), "Tracks");

    // The same click with the window activated later once more, after Return ended the name.
    pressKey (*window, juce::KeyPress (juce::KeyPress::returnKey));
    deactivate();
    activate();
    expectHostKeysIgnored ("Tracks");
}

// Where the relay editor's keyboard goes: to the name field once the user clicks it, whatever
// held the keys before and whether the host activates the window before or after the click; to
// no control otherwise, so keys the user presses for the host (Space, letters, Return, arrows,
// Tab) never rename the track or change its relay number. Return and Tab end the typing. The
// window holds the display's focus, so this program has a display of its own.
#include "tests/relay/RelayEditorFixture.h"
#include "tests/support/DesktopWindow.h"
#include "tests/support/PeerInput.h"
#include "tests/support/PluginWindow.h"
#include "tests/support/UserOrder.h"

using namespace relayeditortest;
using testsupport::keyboardOnNoControl;
using testsupport::pressKey;

namespace
{
// Inside the STATUS panel, where no control is.
const juce::Point<int> kBackground{ 200, 200 };

class RelayEditorFocus : public RelayEditorFixture
{
public:
    void type (const juce::String& text) const { testsupport::typeText (*window, text); }
    void clickName() const { testsupport::clickInWindow (*window, editor->nameEditor); }
    void clickBackground() const { testsupport::clickInWindow (*window, *editor, kBackground); }
    void activate() const { testsupport::activateWindow (*window); }
    void deactivate() const { testsupport::deactivateWindow (*window); }
    void pressReturn() const { pressKey (*window, juce::KeyPress (juce::KeyPress::returnKey)); }
    void pressTab() const { pressKey (*window, juce::KeyPress (juce::KeyPress::tabKey)); }

    // The user opens the number box's list with a click and picks `number` from it.
    void pickNumber (int number) const
    {
        testsupport::clickInWindow (*window, editor->relayBox);
        editor->relayBox.setSelectedId (number, juce::sendNotificationSync);
        editor->relayBox.hidePopup();
        deliverMessages();
    }

    juce::String storedName() const
    {
        const juce::SpinLock::ScopedLockType lock (relay->trackNameLock);
        return relay->trackName;
    }

protected:
    void SetUp() override
    {
        RelayEditorFixture::SetUp();
        window = std::make_unique<testsupport::PluginWindow> (*editor);
        ASSERT_TRUE (testsupport::showWithDisplayFocus (*window));
        activate();
    }

    // The host's keys reach nothing: the name and the number stay as they are, no list opens.
    void expectHostKeysIgnored() const
    {
        EXPECT_TRUE (keyboardOnNoControl (*editor));
        const auto name = storedName();
        const int number = relay->relayNumber.load();

        testsupport::pressHostKeys (*window);

        EXPECT_EQ (storedName(), name);
        EXPECT_EQ (editor->nameEditor.getText(), name);
        EXPECT_EQ (relay->relayNumber.load(), number);
        EXPECT_EQ (editor->relayBox.getSelectedId(), number);
        EXPECT_FALSE (editor->relayBox.isPopupActive()) << "a key opened the number list";
    }

    std::unique_ptr<testsupport::PluginWindow> window;
};

using Order = testsupport::UserOrder<RelayEditorFocus>;

class ClickOnTheName : public RelayEditorFocus, public ::testing::WithParamInterface<Order>
{
};

class KeysForTheHost : public RelayEditorFocus, public ::testing::WithParamInterface<Order>
{
};
} // namespace

// Every order ends with one click on the field: what the user types next goes into the name.
TEST_P (ClickOnTheName, TakesTheTypingWhateverHadTheKeysBefore)
{
    GetParam().steps (*this);
    ASSERT_TRUE (editor->nameEditor.hasKeyboardFocus (true));

    type ("s");
    EXPECT_TRUE (storedName().endsWith ("s")) << storedName();
    EXPECT_TRUE (editor->nameEditor.getText().endsWith ("s"));
}

INSTANTIATE_TEST_SUITE_P (Orders,
                          ClickOnTheName,
                          ::testing::Values (Order{ "FreshWindow",
                                                    [] (const RelayEditorFocus& user) { user.clickName(); } },
                                             Order{ "NumberPickedWithTheMouse",
                                                    [] (const RelayEditorFocus& user)
                                                    {
                                                        user.pickNumber (3);
                                                        user.clickName();
                                                    } },
                                             // The host gives the window the focus only after the click (Ardour does).
                                             Order{ "HostActivatesAfterTheClick",
                                                    [] (const RelayEditorFocus& user)
                                                    {
                                                        user.pickNumber (3);
                                                        user.deactivate();
                                                        user.clickName();
                                                        user.activate();
                                                    } },
                                             Order{ "AnotherWindowUsedInBetween",
                                                    [] (const RelayEditorFocus& user)
                                                    {
                                                        user.pickNumber (2);
                                                        user.deactivate();
                                                        user.activate();
                                                        user.clickName();
                                                    } },
                                             Order{ "AfterTabLeftTheField",
                                                    [] (const RelayEditorFocus& user)
                                                    {
                                                        user.clickName();
                                                        user.type ("1");
                                                        user.pressTab();
                                                        user.clickName();
                                                    } },
                                             Order{ "AfterReturnEndedTheName",
                                                    [] (const RelayEditorFocus& user)
                                                    {
                                                        user.clickName();
                                                        user.pressReturn();
                                                        user.clickName();
                                                    } },
                                             Order{ "AfterAClickOnTheBackground",
                                                    [] (const RelayEditorFocus& user)
                                                    {
                                                        user.clickName();
                                                        user.clickBackground();
                                                        user.clickName();
                                                    } }),
                          testsupport::userOrderName);

// Each order leaves no control the user clicked for typing.
TEST_P (KeysForTheHost, ChangeNothing)
{
    GetParam().steps (*this);
    expectHostKeysIgnored();

    // Nor once the window has been left and activated again.
    deactivate();
    activate();
    expectHostKeysIgnored();
}

INSTANTIATE_TEST_SUITE_P (Orders,
                          KeysForTheHost,
                          ::testing::Values (Order{ "WindowActivatedWithNoClick", [] (const RelayEditorFocus&) {} },
                                             Order{ "BackgroundClickedAfterTyping",
                                                    [] (const RelayEditorFocus& user)
                                                    {
                                                        user.clickName();
                                                        user.type ("s");
                                                        user.clickBackground();
                                                    } },
                                             Order{ "BackgroundClickedAfterANumberWasPicked",
                                                    [] (const RelayEditorFocus& user)
                                                    {
                                                        user.pickNumber (4);
                                                        user.clickBackground();
                                                    } },
                                             Order{ "NumberPickedWhileTyping",
                                                    [] (const RelayEditorFocus& user)
                                                    {
                                                        user.clickName();
                                                        user.pickNumber (5);
                                                    } },
                                             Order{ "ReturnEndedTheName",
                                                    [] (const RelayEditorFocus& user)
                                                    {
                                                        user.clickName();
                                                        user.type ("s");
                                                        user.pressReturn();
                                                    } },
                                             Order{ "TabLeftTheField",
                                                    [] (const RelayEditorFocus& user)
                                                    {
                                                        user.clickName();
                                                        user.pressTab();
                                                    } },
                                             Order{ "BackgroundClickedBeforeTheHostActivatedTheWindow",
                                                    [] (const RelayEditorFocus& user)
                                                    {
                                                        user.clickName();
                                                        user.deactivate();
                                                        user.clickBackground();
                                                        user.activate();
                                                    } }),
                          testsupport::userOrderName);

// JUCE gives a window that is activated again the keys its last focused control had when the
// window lost the focus: a field still being typed in keeps them, one whose typing ended does not.
TEST_F (RelayEditorFocus, TheFieldKeepsTheTypingAcrossAnotherWindowUntilReturn)
{
    clickName();
    type ("s");
    deactivate();
    activate();
    type ("2");
    EXPECT_EQ (storedName(), "Tracks2");

    pressReturn();
    EXPECT_FALSE (editor->nameEditor.hasKeyboardFocus (true)) << "Return ends the editing";
    deactivate();
    activate();
    expectHostKeysIgnored();
}

// The editor as the user works it. Keystrokes go through the window's peer to the focused
// control, as they do in a host; keyboard focus needs a window on a display, so this program
// gets a display of its own (WINDOWS in tests/CMakeLists.txt, or scripts/with-display.sh).
#include "tests/relay/RelayEditorFixture.h"
#include "tests/support/BrokenNames.h"
#include "tests/support/DesktopWindow.h"
#include "tests/support/PastedNames.h"
#include "tests/support/PeerInput.h"
#include "tests/support/PluginWindow.h"
#include "tests/support/RawText.h"
#include "tests/support/StateChangeCounter.h"

#include "engine/relaylink/TrackNameField.h"
#include "engine/relaylink/Utf8.h"
#include "kit/NameLength.h"
#include "tests/support/RepaintSpy.h"

#include <string>

using namespace relayeditortest;

namespace
{
std::string slotName (const relay::RelaySlot& slot)
{
    char name[relay::kTrackNameBytes];
    relay::readTrackName (slot, name);
    return std::string (name, strnlen (name, sizeof (name)));
}

juce::String storedName (CalyxaRelayProcessor& relay)
{
    const juce::SpinLock::ScopedLockType lock (relay.trackNameLock);
    return relay.trackName;
}

// What a host hands back when it loads a project.
void restore (CalyxaRelayProcessor& relay, int relayNumber, const juce::String& name)
{
    juce::ValueTree tree ("RelayState");
    tree.setProperty ("slot", relayNumber, nullptr);
    tree.setProperty ("trackName", name, nullptr);
    juce::MemoryBlock bytes;
    {
        juce::MemoryOutputStream out (bytes, false);
        tree.writeToStream (out);
    }
    relay.setStateInformation (bytes.getData(), (int) bytes.getSize());
}

// The name in the state the relay hands the host when it saves the project.
juce::String savedName (CalyxaRelayProcessor& relay)
{
    juce::MemoryBlock bytes;
    relay.getStateInformation (bytes);
    return juce::ValueTree::readFromData (bytes.getData(), bytes.getSize())["trackName"].toString();
}

// The first `length` characters of a name in words, as a user types them: the field lays its
// text out word by word.
juce::String wordsOf (int length)
{
    return juce::String::repeatedString ("Kick Drum ", length / 10 + 1).substring (0, length);
}

bool ownsSlot (const CalyxaRelayProcessor& relay, const relay::RelaySlot& slot)
{
    return slot.writerId == relay.writerId && slot.state.load() == relay::kSlotLive;
}

class RelayEditorWindowTest : public RelayEditorFixture
{
protected:
    void SetUp() override
    {
        RelayEditorFixture::SetUp();
        window = std::make_unique<testsupport::PluginWindow> (*editor);
        ASSERT_TRUE (testsupport::showWithKeyboardFocus (*window));
    }

    // The user clicks the name field, which then takes the keys.
    void clickName() const
    {
        testsupport::clickInWindow (*window, editor->nameEditor);
        ASSERT_TRUE (editor->nameEditor.hasKeyboardFocus (true));
    }

    void press (const juce::KeyPress& key) const
    {
        ASSERT_NE (editor->getPeer(), nullptr);
        editor->getPeer()->handleKeyPress (key);
    }

    void type (const juce::String& text) const
    {
        for (const auto c : text)
            press (juce::KeyPress ((int) c, juce::ModifierKeys(), c));

        deliverMessages();
    }

    // Select all, then type over it.
    void retype (const juce::String& text) const
    {
        press (juce::KeyPress ('a', juce::ModifierKeys::commandModifier, 0));
        type (text);
    }

    void pressReturn() const
    {
        press (juce::KeyPress (juce::KeyPress::returnKey));
        deliverMessages();
    }

    std::unique_ptr<testsupport::PluginWindow> window;
};

// The user picks a number in the box.
void choose (CalyxaRelayEditor& editor, int relayNumber)
{
    editor.relayBox.setSelectedId (relayNumber, juce::sendNotificationSync);
}

// For what needs no keyboard: the editor is not on the desktop and nothing has focus.
class RelayEditorInteractionTest : public RelayEditorFixture
{
protected:
    // The field holds `inField`, the window paints, and later ticks leave the field alone: a
    // stored name longer than the field holds never equals the field's text, yet must not set
    // it again on every tick.
    void expectFieldHoldsOnly (const juce::String& inField) const
    {
        const auto text = editor->nameEditor.getText();
        EXPECT_TRUE (text == inField) << "the field holds " << text.length() << " characters";
        EXPECT_TRUE (snapshot().isValid());

        auto* spy = new testsupport::RepaintSpy();
        editor->nameEditor.setCachedComponentImage (spy);
        spy->clear(); // installing it repaints

        for (int tick = 0; tick < 3; ++tick)
            editor->timerCallback();

        EXPECT_FALSE (spy->wholeComponent || ! spy->areas.empty()) << "a tick laid the field out again";
        editor->nameEditor.setCachedComponentImage (nullptr);
    }
};
} // namespace

TEST_F (RelayEditorWindowTest, EveryKeystrokeReachesTheProcessorAndTheSlotGetsItAtTheNextPublish)
{
    publishOnce (*relay);
    ASSERT_EQ (slotName (slot (0, 0)), "Track");

    clickName();
    retype ("K");
    EXPECT_EQ (storedName (*relay), "K") << "the first keystroke already";

    type ("ick");
    EXPECT_EQ (editor->nameEditor.getText(), "Kick");
    EXPECT_EQ (storedName (*relay), "Kick");
    EXPECT_EQ (slotName (slot (0, 0)), "Track") << "the slot waits for the next publish";

    publishOnce (*relay);
    EXPECT_EQ (slotName (slot (0, 0)), "Kick");
}

TEST_F (RelayEditorWindowTest, LongNameStaysWholeInFieldAndProcessorAndIsCutOnlyInTheSlot)
{
    const juce::String longName = juce::String::repeatedString ("0123456789", 7);
    clickName();
    retype (longName);
    publishOnce (*relay);

    EXPECT_EQ (editor->nameEditor.getText(), longName);
    EXPECT_EQ (storedName (*relay), longName);
    EXPECT_EQ (slotName (slot (0, 0)), longName.substring (0, 63).toStdString());
}

TEST_F (RelayEditorWindowTest, TickNeverOverwritesTheFieldWhileTypingAndDoesAfterReturn)
{
    clickName();
    retype ("Kick");

    // The host loads a project while the user is still in the field.
    restore (*relay, 1, "Snare");
    editor->timerCallback();
    EXPECT_EQ (editor->nameEditor.getText(), "Kick");
    // Only a tick carries the processor's loudness to the editor: once it shows, a tick has run.
    relay->shortTermLufs = -17.5f;
    ASSERT_TRUE (testsupport::runMessageLoopUntil ([this] { return editor->shortTermLufs == -17.5f; }))
        << "the timer ticks";
    EXPECT_EQ (editor->nameEditor.getText(), "Kick") << "nor does the timer's own tick";
    EXPECT_EQ (storedName (*relay), "Snare") << "the ticks leave the processor alone as well";

    pressReturn();
    EXPECT_FALSE (editor->nameEditor.hasKeyboardFocus (true)) << "Return ends the editing";

    editor->timerCallback();
    EXPECT_EQ (editor->nameEditor.getText(), "Snare");
}

TEST_F (RelayEditorInteractionTest, AnotherNumberFreesTheOldGroupsSlotOnce)
{
    publishOnce (*relay);
    auto neighbour = makeRelay (1);
    publishOnce (*neighbour);
    ASSERT_TRUE (ownsSlot (*relay, slot (0, 0)));
    ASSERT_TRUE (ownsSlot (*neighbour, slot (0, 1)));

    choose (*editor, 4);
    EXPECT_EQ (relay->relayNumber.load(), 4);
    EXPECT_EQ (slot (0, 0).state.load(), relay::kSlotFree);
    EXPECT_EQ (slot (0, 0).writerId, 0u);
    EXPECT_TRUE (ownsSlot (*neighbour, slot (0, 1))) << "only this relay's slot goes";

    publishOnce (*relay);
    EXPECT_TRUE (ownsSlot (*relay, slot (3, 0))) << "the next hop claims a slot in the new group";

    // A newcomer takes the freed slot; nothing the editor does later may free anything again.
    auto newcomer = makeRelay (1);
    publishOnce (*newcomer);
    ASSERT_TRUE (ownsSlot (*newcomer, slot (0, 0)));

    for (int tick = 0; tick < 3; ++tick)
        editor->timerCallback();

    choose (*editor, 4);
    EXPECT_EQ (editor->relayBox.getSelectedId(), 4);
    EXPECT_TRUE (ownsSlot (*newcomer, slot (0, 0)));
    EXPECT_TRUE (ownsSlot (*relay, slot (3, 0)));
}

// A restore moved the relay to 5 before the box caught up; picking 5 then changes nothing.
TEST_F (RelayEditorInteractionTest, ChoosingTheNumberAlreadyInUseFreesNothing)
{
    restore (*relay, 5, "Track");
    publishOnce (*relay);
    ASSERT_TRUE (ownsSlot (*relay, slot (4, 0)));
    ASSERT_EQ (editor->relayBox.getSelectedId(), 1) << "no tick yet";

    choose (*editor, 5);
    EXPECT_EQ (relay->relayNumber.load(), 5);
    EXPECT_TRUE (ownsSlot (*relay, slot (4, 0)));
}

TEST_F (RelayEditorInteractionTest, RestoredStateReachesFieldAndBoxOnTheNextTick)
{
    restore (*relay, 6, juce::CharPointer_UTF8 ("Gitarre \xc3\xbc"));
    EXPECT_EQ (editor->nameEditor.getText(), "Track");
    EXPECT_EQ (editor->relayBox.getSelectedId(), 1);

    editor->timerCallback();
    EXPECT_EQ (editor->nameEditor.getText(), juce::String (juce::CharPointer_UTF8 ("Gitarre \xc3\xbc")));
    EXPECT_EQ (editor->relayBox.getSelectedId(), 6);
    EXPECT_EQ (relay->relayNumber.load(), 6) << "showing the number is no choice of the user";
}

// A name of any length, from a restored project, in a window already open and in one opened
// afterwards: the field holds no more than it can lay out safely and cheaply, the processor and
// the saved state keep the whole name.
TEST_F (RelayEditorInteractionTest, NameOfAnyLengthFillsTheFieldOnlyUpToTheLimitAndIsSavedWhole)
{
    const int limit = vorn::kMaxNameLength;
    const juce::String wide = juce::CharPointer_UTF8 ("\xe9\x9f\xb3"); // three bytes in UTF-8

    const struct
    {
        const char* what;
        juce::String name;
        juce::String inField;
    } cases[] = {
        { "at the limit", wordsOf (limit), wordsOf (limit) },
        { "one past it", wordsOf (limit + 1), wordsOf (limit) },
        { "10 MB", wordsOf (10 << 20), wordsOf (limit) },
        { "counted in characters",
          juce::String::repeatedString (wide, 2 * limit),
          juce::String::repeatedString (wide, limit) },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        restore (*relay, 1, c.name);
        editor->timerCallback();
        expectFieldHoldsOnly (c.inField);

        editor = std::make_unique<CalyxaRelayEditor> (*relay);
        expectFieldHoldsOnly (c.inField);

        EXPECT_TRUE (storedName (*relay) == c.name) << "the processor keeps the whole name";
        EXPECT_TRUE (savedName (*relay) == c.name) << "and saves it whole";
    }
}

TEST_F (RelayEditorWindowTest, TypingStopsAtTheLimit)
{
    const auto full = wordsOf (vorn::kMaxNameLength);
    restore (*relay, 1, full);
    editor->timerCallback();
    clickName();
    editor->nameEditor.moveCaretToEnd();

    type ("x");
    EXPECT_EQ (editor->nameEditor.getText(), full) << "a full field takes no more";
    EXPECT_EQ (storedName (*relay), full);

    // Room for one character takes one of two typed.
    press (juce::KeyPress (juce::KeyPress::backspaceKey));
    type ("xy");
    const auto edited = full.dropLastCharacters (1) + "x";
    EXPECT_EQ (editor->nameEditor.getText(), edited);
    EXPECT_EQ (storedName (*relay), edited);
}

// A name restored with a project may hold any bytes: the processor keeps its well-formed
// characters, which the field shows (read without a step past the name's end: the address
// sanitizer build checks), the slot publishes and the next save writes.
TEST_F (RelayEditorInteractionTest, NameOfAnyBytesIsKeptAsItsCharactersWhichTheFieldShows)
{
    for (const auto& n : testsupport::brokenNames())
    {
        SCOPED_TRACE (n.what);
        const auto state = testsupport::stateWithRawStrings ("RelayState", { { "trackName", n.stored } });
        relay->setStateInformation (state.getData(), (int) state.getSize());
        const auto kept = juce::String::fromUTF8 (n.kept.data(), (int) n.kept.size());
        const auto inField = kept.substring (0, vorn::kMaxNameLength);
        editor->timerCallback();
        expectFieldHoldsOnly (inField);

        editor = std::make_unique<CalyxaRelayEditor> (*relay);
        expectFieldHoldsOnly (inField);

        EXPECT_EQ (testsupport::bytesOf (storedName (*relay)), n.kept);
        EXPECT_EQ (testsupport::bytesOf (savedName (*relay)), n.kept);
        publishOnce (*relay);
        EXPECT_EQ (slotName (slot (0, 0)), n.kept.substr (0, relay::kTrackNameMaxBytes));
    }
}

// A restored name that differs from what the field shows only in bytes that form no character is
// still a new name: the field shows it at the next tick.
TEST_F (RelayEditorInteractionTest, RestoredNameWithBrokenBytesReachesTheField)
{
    relay->setTrackName ("Bass");
    editor->timerCallback();
    ASSERT_EQ (editor->nameEditor.getText(), "Bass");

    const auto state = testsupport::stateWithRawStrings ("RelayState", { { "trackName", "Bass\xF0Snare" } });
    relay->setStateInformation (state.getData(), (int) state.getSize());
    editor->timerCallback();
    EXPECT_EQ (editor->nameEditor.getText(), "BassSnare");
}

// Keys that leave the field's text as it was still make the field tell of a change; the stored
// name, of which the field may hold only the well-formed start, stays as it is, and the host
// hears of no edit. An edit of the text stores what the field holds.
TEST_F (RelayEditorWindowTest, OnlyAChangeOfTheFieldsTextChangesTheName)
{
    const auto longName = wordsOf (2000);
    const auto badByte = testsupport::rawString ("Bass\xFF");
    const auto end = [this] { editor->nameEditor.moveCaretToEnd(); };
    const auto start = [this] { editor->nameEditor.setCaretPosition (0); };
    const auto command = [] (char key) { return juce::KeyPress (key, juce::ModifierKeys::commandModifier, 0); };

    const struct
    {
        const char* what;
        juce::String stored;
        std::function<void()> keys;
    } cases[] = {
        { "a letter refused at the limit", longName, [&] { end(); type ("x"); } },
        { "Delete at the end", longName, [&] { end(); press (juce::KeyPress (juce::KeyPress::deleteKey)); } },
        { "Backspace at the start", longName, [&] { start(); press (juce::KeyPress (juce::KeyPress::backspaceKey)); } },
        { "Ctrl+X with nothing selected", longName, [&] { end(); press (command ('x')); } },
        { "a paste refused at the limit",
          longName,
          [&]
          {
              juce::SystemClipboard::copyTextToClipboard ("Snare");
              end();
              press (command ('v'));
          } },
        { "a letter refused at the limit of 10 MB", wordsOf (10 << 20), [&] { end(); type ("x"); } },
        { "Delete at the end of a name with a bad byte", badByte, [&] { end(); press (juce::KeyPress (juce::KeyPress::deleteKey)); } },
    };

    testsupport::StateChangeCounter edits (*relay);

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        relay->setTrackName (c.stored);
        const auto before = storedName (*relay);
        editor->timerCallback();
        clickName();
        c.keys();
        deliverMessages();

        EXPECT_EQ (storedName (*relay).length(), before.length());
        EXPECT_TRUE (storedName (*relay) == before) << "the stored name stays as it was";
        EXPECT_EQ (edits.take(), 0);
        pressReturn();
    }

    relay->setTrackName (longName);
    editor->timerCallback();
    clickName();
    end();
    press (juce::KeyPress (juce::KeyPress::backspaceKey));
    deliverMessages();
    EXPECT_TRUE (storedName (*relay) == wordsOf (vorn::kMaxNameLength - 1)) << "an edit stores the field's text";
    EXPECT_EQ (edits.take(), 1);
}

// Restored names with bytes that form no character, edited as a person does: the edit is stored,
// the slot publishes it and the host hears of it.
TEST_F (RelayEditorWindowTest, AnEditOfANameRestoredWithBrokenBytesIsStored)
{
    const auto command = [] (char key) { return juce::KeyPress (key, juce::ModifierKeys::commandModifier, 0); };

    const struct
    {
        const char* what;
        std::string restored;
        std::function<void()> keys;
        const char* edited;
    } cases[] = {
        { "Snare selected and deleted",
          "Bass\xF0Snare",
          [&]
          {
              editor->nameEditor.setHighlightedRegion ({ 4, 9 });
              press (juce::KeyPress (juce::KeyPress::deleteKey));
          },
          "Bass" },
        { "all selected and deleted",
          "\x80\xBF" "abc",
          [&]
          {
              press (command ('a'));
              press (juce::KeyPress (juce::KeyPress::deleteKey));
          },
          "" },
    };

    testsupport::StateChangeCounter edits (*relay);

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        const auto state = testsupport::stateWithRawStrings ("RelayState", { { "trackName", c.restored } });
        relay->setStateInformation (state.getData(), (int) state.getSize());
        editor->timerCallback();
        clickName();
        c.keys();
        deliverMessages();

        EXPECT_EQ (editor->nameEditor.getText(), c.edited);
        EXPECT_EQ (storedName (*relay), c.edited);
        EXPECT_EQ (edits.take(), 1);
        publishOnce (*relay);
        EXPECT_EQ (slotName (slot (0, 0)), c.edited);
        pressReturn();
    }
}

// The field lets in pasted text without reading past it (the address sanitizer build checks
// JUCE's own length limit, which steps by trusting lead bytes).
TEST_F (RelayEditorWindowTest, APasteLetsInOneLineOfWellFormedCharacters)
{
    testsupport::StateChangeCounter edits (*relay);

    for (const auto& c : testsupport::pastedNames())
    {
        SCOPED_TRACE (c.what);
        relay->setTrackName (c.before);
        editor->timerCallback();
        clickName();
        press (juce::KeyPress (juce::KeyPress::endKey));
        juce::SystemClipboard::copyTextToClipboard (testsupport::rawString (c.pasted));
        press (juce::KeyPress ('v', juce::ModifierKeys::commandModifier, 0));
        deliverMessages();

        EXPECT_EQ (editor->nameEditor.getText(), c.after);
        EXPECT_EQ (storedName (*relay), c.after);
        EXPECT_EQ (edits.take(), 1);
        pressReturn();
    }
}

// A restored name may hold line breaks; the one-line field shows them as blanks, so Home goes to
// the start of the name and an edit changes only what the user changed. The stored name stays as
// it is until then.
TEST_F (RelayEditorWindowTest, ANameWithLineBreaksIsEditedAsOneLine)
{
    const auto longName = wordsOf (500) + "\r\n" + wordsOf (1498);
    const auto shown = (wordsOf (500) + "  " + wordsOf (1498)).substring (0, vorn::kMaxNameLength);
    testsupport::StateChangeCounter edits (*relay);

    restore (*relay, 1, longName);
    editor->timerCallback();
    EXPECT_EQ (editor->nameEditor.getText(), shown);

    clickName();
    press (juce::KeyPress (juce::KeyPress::endKey));
    press (juce::KeyPress (juce::KeyPress::homeKey));
    press (juce::KeyPress (juce::KeyPress::backspaceKey));
    deliverMessages();
    EXPECT_TRUE (storedName (*relay) == longName) << "Backspace at the start changes nothing";
    EXPECT_EQ (edits.take(), 0);

    press (juce::KeyPress (juce::KeyPress::endKey));
    press (juce::KeyPress (juce::KeyPress::backspaceKey));
    deliverMessages();
    EXPECT_EQ (storedName (*relay), shown.dropLastCharacters (1));
    EXPECT_EQ (edits.take(), 1);
}

TEST_F (RelayEditorWindowTest, BoxKeepsItsSelectionWhileItsListIsOpen)
{
    editor->relayBox.showPopup();
    ASSERT_TRUE (editor->relayBox.isPopupActive());
    restore (*relay, 7, "Track");
    editor->timerCallback();
    EXPECT_EQ (editor->relayBox.getSelectedId(), 1);

    editor->relayBox.hidePopup();
    deliverMessages();
    editor->timerCallback();
    EXPECT_EQ (editor->relayBox.getSelectedId(), 7);
}

// The timer runs by itself, four times a second, from construction to destruction.
TEST_F (RelayEditorInteractionTest, TicksOnItsOwn)
{
    beatHub();
    publishOnce (*relay);
    ASSERT_EQ (editor->linkState, relay::LinkState::noHubOpen) << "before the first tick";

    // A loaded machine may deliver the tick late, but only the editor's own timer can deliver it;
    // hub and relay play on meanwhile, so that a late tick still finds them fresh.
    EXPECT_TRUE (testsupport::runMessageLoopUntil (
        [&]
        {
            beatHub();
            publishOnce (*relay);
            return editor->linkState == relay::LinkState::linked;
        }));
}

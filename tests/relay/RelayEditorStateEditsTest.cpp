// The relay's name and number are its whole saved state: every edit that changes one tells the
// host once, so that quitting asks to save the project; an edit that leaves them as they were,
// a tick and a restore tell it nothing.
#include "tests/relay/RelayEditorFixture.h"
#include "tests/support/StateChangeCounter.h"

using namespace relayeditortest;

namespace
{
// A key typed into the name field where the caret or selection stands; the field tells of the
// change as it always does, with one notification per change, after the fact.
void typeKey (CalyxaRelayEditor& editor, const juce::String& key)
{
    editor.nameEditor.insertTextAtCaret (key);
}

void selectName (CalyxaRelayEditor& editor, juce::Range<int> range)
{
    editor.nameEditor.setHighlightedRegion (range);
}

class RelayEditorStateEdits : public RelayEditorFixture
{
protected:
    juce::String storedName() const
    {
        const juce::SpinLock::ScopedLockType lock (relay->trackNameLock);
        return relay->trackName;
    }

    void tick (int times) const
    {
        for (int i = 0; i < times; ++i)
            editor->timerCallback();
    }
};

struct EditCase
{
    const char* what;
    std::function<void (CalyxaRelayEditor&)> edit;
    int reports;
    const char* name; // the stored name after the edit
    int relayNumber;
};
} // namespace

TEST_F (RelayEditorStateEdits, EachChangeReportsOnceAndNothingElseDoes)
{
    const EditCase cases[] = {
        { "the first key types over the whole name",
          [] (auto& e)
          {
              selectName (e, { 0, 5 });
              typeKey (e, "K");
          },
          1,
          "K",
          1 },
        { "each further key", [] (auto& e) { typeKey (e, "i"); }, 1, "Ki", 1 },
        { "two keys before the field tells of either",
          [] (auto& e)
          {
              typeKey (e, "c");
              typeKey (e, "k");
          },
          1,
          "Kick",
          1 },
        { "the last letter typed over with itself",
          [] (auto& e)
          {
              selectName (e, { 3, 4 });
              typeKey (e, "k");
          },
          0,
          "Kick",
          1 },
        { "the field tells of a text the processor holds already",
          [] (auto& e) { e.nameEditor.onTextChange(); },
          0,
          "Kick",
          1 },
        { "another relay number",
          [] (auto& e) { e.relayBox.setSelectedId (4, juce::sendNotificationSync); },
          1,
          "Kick",
          4 },
        { "the box tells of the number in use", [] (auto& e) { e.relayBox.onChange(); }, 0, "Kick", 4 },
    };

    testsupport::StateChangeCounter changes (*relay);

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        c.edit (*editor);
        deliverMessages();
        EXPECT_EQ (changes.take(), c.reports);
        EXPECT_EQ (storedName(), c.name);
        EXPECT_EQ (relay->relayNumber.load(), c.relayNumber);
    }

    tick (8);
    EXPECT_EQ (changes.count(), 0) << "ticks with nothing changed";
    EXPECT_EQ (changes.offMessageThread(), 0);
}

// The host already holds a state it restores: neither the restore nor the ticks that bring the
// field and the box in line with it report anything.
TEST_F (RelayEditorStateEdits, RestoreAndTheTicksAfterItReportNothing)
{
    testsupport::StateChangeCounter changes (*relay);

    juce::ValueTree tree ("RelayState");
    tree.setProperty ("slot", 6, nullptr);
    tree.setProperty ("trackName", "Snare", nullptr);
    juce::MemoryBlock bytes;
    {
        juce::MemoryOutputStream out (bytes, false);
        tree.writeToStream (out);
    }

    relay->setStateInformation (bytes.getData(), (int) bytes.getSize());
    tick (8);
    deliverMessages();

    EXPECT_EQ (editor->nameEditor.getText(), "Snare") << "the field followed the restore";
    EXPECT_EQ (editor->relayBox.getSelectedId(), 6);
    EXPECT_EQ (changes.count(), 0);
}

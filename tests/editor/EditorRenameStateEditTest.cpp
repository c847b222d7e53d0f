// A relay-group name is part of the saved state: a rename tells the host once, a rename to the
// name already stored or a cancelled one tells it nothing. The dialog needs a display.
#include "DialogSupport.h"
#include "EditorFixture.h"

#include "tests/support/DesktopWindow.h"
#include "tests/support/StateChangeCounter.h"

using editortest::click;
using editortest::EditorFixture;
using editortest::press;

namespace
{
class EditorRenameStateEdit : public EditorFixture
{
protected:
    void TearDown() override
    {
        EditorFixture::TearDown();
        editortest::deliverMessages(); // dismissed dialogs are deleted asynchronously
    }
};
} // namespace

TEST_F (EditorRenameStateEdit, ARenameReportsOnlyWhenTheStoredNameChanges)
{
    auto& e = open();
    processor->selectedRelay = 2;
    e.setActiveTab (e.kMultiTrackTab);
    testsupport::StateChangeCounter changes (*processor);

    struct Case
    {
        const char* typed;
        int key;
        int reports;
    };

    const Case cases[] = {
        { "Drums", juce::KeyPress::returnKey, 1 },
        { "  Drums ", juce::KeyPress::returnKey, 0 }, // stored trimmed: the same name
        { "Bass", juce::KeyPress::escapeKey, 0 },
        { "", juce::KeyPress::returnKey, 1 }, // back to the default name
        { "Relay 3", juce::KeyPress::returnKey, 0 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String ("typed '") + c.typed + "'");
        click (e.renameButton);
        auto* dialog = e.activeDialog.getComponent();
        ASSERT_NE (dialog, nullptr);
        dialog->getTextEditor ("name")->setText (c.typed);
        press (*dialog, c.key);
        ASSERT_TRUE (testsupport::runMessageLoopUntil ([&] { return e.activeDialog == nullptr; }));
        EXPECT_EQ (changes.take(), c.reports);
    }

    tick (30);
    EXPECT_EQ (changes.count(), 0) << "ticks showing the new names";
    EXPECT_EQ (changes.offMessageThread(), 0);
}

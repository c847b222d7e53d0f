// Where the editor's keyboard goes when a host activates its window: to no control, so keys the
// user presses for the host (Space, letters, Return) press no button and open no dialog; a
// control takes keys once the user clicks it, and a dialog the user opened takes them while it
// is open. The window holds the display's focus, so this program has a display of its own.
#include "DialogSupport.h"
#include "EditorFixture.h"

#include "tests/support/DesktopWindow.h"
#include "tests/support/PeerInput.h"
#include "tests/support/PluginWindow.h"

using editortest::EditorFixture;
using testsupport::keyboardOnNoControl;
using testsupport::pressKey;

namespace
{
// What holds the keyboard, for a failure's message.
std::string focusedControl()
{
    auto* focused = juce::Component::getCurrentlyFocusedComponent();

    if (auto* button = dynamic_cast<juce::Button*> (focused))
        return "the button " + button->getButtonText().toStdString();

    return focused != nullptr ? typeid (*focused).name() : "nothing";
}

class EditorFocus : public EditorFixture
{
protected:
    void SetUp() override
    {
        EditorFixture::SetUp();
        window = std::make_unique<testsupport::PluginWindow> (open());
        ASSERT_TRUE (testsupport::showWithDisplayFocus (*window));
    }

    void activate() const { testsupport::activateWindow (*window); }

    void pressHostKeys() const { testsupport::pressHostKeys (*window); }

    // Nothing the host's keys could have done: no save dialog, no other dialog, Freeze still off.
    void expectUntouched() const
    {
        EXPECT_TRUE (editor->screenshotChooser == nullptr) << "Snap was pressed";
        EXPECT_EQ (editor->activeDialog.getComponent(), nullptr);
        EXPECT_FALSE (processor->freeze.load()) << "Freeze was pressed";
    }

    std::unique_ptr<testsupport::PluginWindow> window;
};
} // namespace

TEST_F (EditorFocus, ActivatingTheWindowOnAnyPageHandsTheKeysToNoControlButToOneTheUserClicksOrOpens)
{
    for (const int page : { 0, 1, 3, 0 })
    {
        SCOPED_TRACE ("page " + std::to_string (page));
        editor->setActiveTab (page);
        testsupport::deactivateWindow (*window);
        activate();
        EXPECT_TRUE (keyboardOnNoControl (*editor)) << "the keyboard went to " << focusedControl();

        pressHostKeys();
        expectUntouched();
    }

    // A button the user clicked takes the keys, and Shift-Tab moves them back to the one before.
    testsupport::clickInWindow (*window, editor->freezeButton);
    ASSERT_TRUE (processor->freeze.load());
    EXPECT_TRUE (editor->freezeButton.hasKeyboardFocus (false));
    pressKey (*window, juce::KeyPress (juce::KeyPress::returnKey));
    EXPECT_FALSE (processor->freeze.load()) << "Return presses the button the user clicked";
    pressKey (*window, juce::KeyPress (juce::KeyPress::tabKey, juce::ModifierKeys::shiftModifier, 0));
    EXPECT_TRUE (editor->snapButton.hasKeyboardFocus (false)) << "the keyboard went to " << focusedControl();

    // A dialog the user opened takes the keys while it is open, and leaves them to no control.
    editor->promptRenameRelay();
    auto* dialog = editor->activeDialog.getComponent();
    ASSERT_NE (dialog, nullptr);
    EXPECT_TRUE (dialog->hasKeyboardFocus (true)) << "the dialog takes the keys";
    editortest::press (*dialog, juce::KeyPress::escapeKey);
    ASSERT_TRUE (testsupport::runMessageLoopUntil ([this] { return editor->activeDialog == nullptr; }));
    EXPECT_TRUE (keyboardOnNoControl (*editor)) << "the keyboard went to " << focusedControl();
    pressHostKeys();
    expectUntouched();
}

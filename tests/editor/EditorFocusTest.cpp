// Where the editor's keyboard goes: to a slider's value box once the user clicks it, to a dialog
// the user opened (its text field), and otherwise to no control, so keys the user presses for
// the host (Space, letters, Return, arrows, Tab) press no button, open no list or dialog and
// change no setting; also when the host activates the window only after the click. The window
// holds the display's focus, so this program has a display of its own.
#include "DialogSupport.h"
#include "EditorFixture.h"

#include "tests/support/DesktopWindow.h"
#include "tests/support/PeerInput.h"
#include "tests/support/PluginWindow.h"
#include "tests/support/UserOrder.h"

using editortest::EditorFixture;
using testsupport::keyboardOnNoControl;
using testsupport::pressKey;

namespace
{
// In the header, between the tabs and the sun mark, where no control is.
const juce::Point<int> kBackground{ 700, 30 };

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
public:
    void activate() const { testsupport::activateWindow (*window); }
    void deactivate() const { testsupport::deactivateWindow (*window); }
    void click (juce::Component& target) const { testsupport::clickInWindow (*window, target); }
    void clickBackground() const { testsupport::clickInWindow (*window, *editor, kBackground); }
    void type (const juce::String& text) const { testsupport::typeText (*window, text); }
    void pressReturn() const { pressKey (*window, juce::KeyPress (juce::KeyPress::returnKey)); }
    CalyxaAudioProcessorEditor& ui() const { return *editor; }

    // The user opens `box`'s list with a click and picks `id` from it.
    void pick (juce::ComboBox& box, int id) const
    {
        click (box);
        box.setSelectedId (id, juce::sendNotificationSync);
        box.hidePopup();
        testsupport::deliverMessages();
    }

protected:
    void SetUp() override
    {
        EditorFixture::SetUp();
        window = std::make_unique<testsupport::PluginWindow> (open());
        ASSERT_TRUE (testsupport::showWithDisplayFocus (*window));
        activate();
    }

    void pressHostKeys() const { testsupport::pressHostKeys (*window); }

    // Nothing the host's keys could have done: no save dialog, no other dialog, no list open,
    // Freeze as it was.
    void expectUntouchedBy (const std::function<void()>& keys) const
    {
        EXPECT_TRUE (keyboardOnNoControl (*editor)) << "the keyboard went to " << focusedControl();
        const bool frozen = processor->freeze.load();
        keys();
        EXPECT_TRUE (editor->screenshotChooser == nullptr) << "Snap was pressed";
        EXPECT_EQ (editor->activeDialog.getComponent(), nullptr);
        EXPECT_EQ (processor->freeze.load(), frozen) << "Freeze was pressed";

        for (auto* box : editortest::childrenOfType<juce::ComboBox> (*editor))
            EXPECT_FALSE (box->isPopupActive()) << "a key opened the list of " << box->getTooltip();
    }

    juce::String relayName (int group) const
    {
        const juce::ScopedLock lock (processor->stateLock);
        return processor->relayNames[group];
    }

    std::unique_ptr<testsupport::PluginWindow> window;
};

// The slider's value box, where the user types a value.
juce::Label& valueBoxOf (juce::Slider& slider)
{
    return *editortest::childrenOfType<juce::Label> (slider).front();
}
} // namespace

TEST_F (EditorFocus, ActivatingTheWindowOrClickingAButtonHandsTheKeysToNoControl)
{
    for (const int page : { 0, 1, 3, 0 })
    {
        SCOPED_TRACE ("page " + std::to_string (page));
        editor->setActiveTab (page);
        deactivate();
        activate();
        expectUntouchedBy ([this] { pressHostKeys(); });
    }

    // Buttons use no key: Return after a click on Freeze does not press it again.
    click (editor->freezeButton);
    ASSERT_TRUE (processor->freeze.load());
    expectUntouchedBy ([this] { pressHostKeys(); });

    // A dialog the user opened types into its field while it is open, and leaves the keys to no
    // control when it closes.
    editor->promptRenameRelay();
    auto* dialog = editor->activeDialog.getComponent();
    ASSERT_NE (dialog, nullptr);
    EXPECT_TRUE (dialog->getTextEditor ("name")->hasKeyboardFocus (false))
        << "the keyboard went to " << focusedControl();
    editortest::press (*dialog, juce::KeyPress::escapeKey);
    ASSERT_TRUE (testsupport::runMessageLoopUntil ([this] { return editor->activeDialog == nullptr; }));
    expectUntouchedBy ([this] { pressHostKeys(); });
}

//==============================================================================
namespace
{
// A value typed into a slider's value box and what it stores: limited to the range and the step
// like a dragged one.
struct TypedValue
{
    const char* name;
    int page;
    juce::Slider CalyxaAudioProcessorEditor::*slider;
    std::atomic<float> CalyxaAudioProcessor::*setting;
    const char* typed;
    float stored;
    bool hostActivatesAfterTheClick;
};

void PrintTo (const TypedValue& row, std::ostream* out)
{
    *out << row.name;
}

class ValueBoxes : public EditorFocus, public ::testing::WithParamInterface<TypedValue>
{
};
} // namespace

TEST_P (ValueBoxes, TakeWhatTheUserTypesAfterOneClickAndNothingAfterReturn)
{
    const auto& row = GetParam();
    editor->setActiveTab (row.page);
    auto& box = valueBoxOf (ui().*row.slider);

    if (row.hostActivatesAfterTheClick)
        deactivate();

    click (box);

    if (row.hostActivatesAfterTheClick)
        activate();

    type (row.typed);
    pressReturn();
    EXPECT_FLOAT_EQ ((processor.get()->*row.setting).load(), row.stored);
    EXPECT_FLOAT_EQ ((float) (ui().*row.slider).getValue(), row.stored);

    expectUntouchedBy ([this] { pressHostKeys(); });
    EXPECT_FLOAT_EQ ((processor.get()->*row.setting).load(), row.stored) << "the host's keys moved the slider";
}

INSTANTIATE_TEST_SUITE_P (Typed,
                          ValueBoxes,
                          ::testing::Values (TypedValue{ "Smoothing",
                                                         3,
                                                         &CalyxaAudioProcessorEditor::smoothingSlider,
                                                         &CalyxaAudioProcessor::smoothing,
                                                         "0.5",
                                                         0.5f,
                                                         false },
                                             TypedValue{ "SmoothingAfterHostActivates",
                                                         3,
                                                         &CalyxaAudioProcessorEditor::smoothingSlider,
                                                         &CalyxaAudioProcessor::smoothing,
                                                         "0.5",
                                                         0.5f,
                                                         true },
                                             TypedValue{ "SmoothingToItsStep",
                                                         3,
                                                         &CalyxaAudioProcessorEditor::smoothingSlider,
                                                         &CalyxaAudioProcessor::smoothing,
                                                         "0.33",
                                                         0.35f,
                                                         false },
                                             TypedValue{ "SmoothingToItsTop",
                                                         3,
                                                         &CalyxaAudioProcessorEditor::smoothingSlider,
                                                         &CalyxaAudioProcessor::smoothing,
                                                         "7",
                                                         0.95f,
                                                         true },
                                             TypedValue{ "Clash",
                                                         1,
                                                         &CalyxaAudioProcessorEditor::clashSlider,
                                                         &CalyxaAudioProcessor::clashThresh,
                                                         "-20",
                                                         -20.0f,
                                                         false },
                                             TypedValue{ "ClashAfterHostActivates",
                                                         1,
                                                         &CalyxaAudioProcessorEditor::clashSlider,
                                                         &CalyxaAudioProcessor::clashThresh,
                                                         "-7.4",
                                                         -7.0f,
                                                         true },
                                             TypedValue{ "ClashToItsBottom",
                                                         1,
                                                         &CalyxaAudioProcessorEditor::clashSlider,
                                                         &CalyxaAudioProcessor::clashThresh,
                                                         "-40",
                                                         -36.0f,
                                                         false },
                                             // Text without a number leaves the value as it was.
                                             TypedValue{ "SmoothingKeptOnLetters",
                                                         3,
                                                         &CalyxaAudioProcessorEditor::smoothingSlider,
                                                         &CalyxaAudioProcessor::smoothing,
                                                         "abc",
                                                         0.7f,
                                                         false },
                                             TypedValue{ "SmoothingKeptOnAnEmptyBox",
                                                         3,
                                                         &CalyxaAudioProcessorEditor::smoothingSlider,
                                                         &CalyxaAudioProcessor::smoothing,
                                                         "\b",
                                                         0.7f,
                                                         true },
                                             TypedValue{ "ClashKeptOnLetters",
                                                         1,
                                                         &CalyxaAudioProcessorEditor::clashSlider,
                                                         &CalyxaAudioProcessor::clashThresh,
                                                         "abc",
                                                         -12.0f,
                                                         true },
                                             TypedValue{ "ClashKeptOnAnEmptyBox",
                                                         1,
                                                         &CalyxaAudioProcessorEditor::clashSlider,
                                                         &CalyxaAudioProcessor::clashThresh,
                                                         "\b",
                                                         -12.0f,
                                                         false }),
                          testsupport::userOrderName);

//==============================================================================
namespace
{
// A list the user picks from with the mouse, and the setting it writes.
struct PickedFromAList
{
    const char* name;
    int page;
    juce::ComboBox CalyxaAudioProcessorEditor::*box;
    std::atomic<std::int32_t> CalyxaAudioProcessor::*setting;
    int pickedId;
};

void PrintTo (const PickedFromAList& row, std::ostream* out)
{
    *out << row.name;
}

class Lists : public EditorFocus, public ::testing::WithParamInterface<PickedFromAList>
{
};
} // namespace

TEST_P (Lists, KeepTheirChoiceWhenTheHostsKeysComeAfterAClickOnTheBackground)
{
    const auto& row = GetParam();
    editor->setActiveTab (row.page);
    pick (ui().*row.box, row.pickedId);
    ASSERT_EQ ((processor.get()->*row.setting).load(), row.pickedId - 1);

    clickBackground();
    expectUntouchedBy ([this] { pressHostKeys(); });
    EXPECT_EQ ((processor.get()->*row.setting).load(), row.pickedId - 1);

    // The same when the host activates the window after that click.
    deactivate();
    clickBackground();
    activate();
    expectUntouchedBy ([this] { pressHostKeys(); });
    EXPECT_EQ ((processor.get()->*row.setting).load(), row.pickedId - 1);
}

INSTANTIATE_TEST_SUITE_P (
    Picked,
    Lists,
    ::testing::Values (
        PickedFromAList{ "Theme", 3, &CalyxaAudioProcessorEditor::themeBox, &CalyxaAudioProcessor::theme, 2 },
        PickedFromAList{
            "Viewing", 1, &CalyxaAudioProcessorEditor::relayGroupBox, &CalyxaAudioProcessor::selectedRelay, 3 }),
    testsupport::userOrderName);

//==============================================================================
namespace
{
using Order = testsupport::UserOrder<EditorFocus>;

class RenameDialog : public EditorFocus, public ::testing::WithParamInterface<Order>
{
};
} // namespace

// Each order ends with the dialog open: what the user types next names the viewed group.
TEST_P (RenameDialog, TakesTheTypingWhateverHadTheKeysBefore)
{
    editor->setActiveTab (1);
    GetParam().steps (*this);
    ASSERT_NE (editor->activeDialog.getComponent(), nullptr);

    type ("Drums");
    pressReturn();
    ASSERT_TRUE (testsupport::runMessageLoopUntil ([this] { return editor->activeDialog == nullptr; }));
    const int group = processor->selectedRelay.load();
    EXPECT_EQ (relayName (group), "Drums");
    EXPECT_EQ (editor->relayGroupBox.getText(), juce::String (group + 1) + ": Drums");
    expectUntouchedBy ([this] { pressHostKeys(); });
}

// A restored name may hold line breaks and other controls. The one-line field shows them as
// blanks, so the dialog keeps the name selected as it opens and typing replaces it, whatever the
// name holds; OK at once keeps the name byte for byte.
TEST_F (EditorFocus, TypingInTheRenameDialogReplacesANameOfAnyCharacters)
{
    const auto longName = juce::String::repeatedString ("Drums ", 84).toStdString() + "\r\n" +
                          juce::String::repeatedString ("Bass ", 300).toStdString();

    const struct
    {
        const char* what;
        std::string stored;
    } cases[] = {
        { "plain", "Kick" },
        { "CR LF", "Kick\r\nSnare" },
        { "LF", "Kick\nSnare" },
        { "a tab", "Kick\tSnare" },
        { "a line separator", "Kick\xE2\x80\xA8Snare" },
        { "CR LF inside the first characters of a long name", longName },
    };

    // The user clicks Rename, types `text` once the dialog has opened, and presses Return.
    const auto renameTyping = [this] (const juce::String& text)
    {
        click (editor->renameButton);
        ASSERT_NE (editor->activeDialog.getComponent(), nullptr);
        testsupport::deliverMessages(); // what the field hears of its text as it opens
        type (text);
        pressReturn();
        ASSERT_TRUE (testsupport::runMessageLoopUntil ([this] { return editor->activeDialog == nullptr; }));
    };

    editor->setActiveTab (1);

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        restoreNames (c.stored);
        renameTyping ({});
        EXPECT_EQ (testsupport::bytesOf (relayName (0)), c.stored) << "OK at once keeps the name";

        renameTyping ("Drums");
        EXPECT_EQ (relayName (0), "Drums");
    }
}

INSTANTIATE_TEST_SUITE_P (
    Orders,
    RenameDialog,
    ::testing::Values (Order{ "RenameClicked", [] (const EditorFocus& user) { user.click (user.ui().renameButton); } },
                       Order{ "GroupPickedThenRenameClicked",
                              [] (const EditorFocus& user)
                              {
                                  user.pick (user.ui().relayGroupBox, 3);
                                  user.click (user.ui().renameButton);
                              } },
                       // The host gives the window the focus only after the click.
                       Order{ "HostActivatesAfterTheClick",
                              [] (const EditorFocus& user)
                              {
                                  user.pick (user.ui().relayGroupBox, 5);
                                  user.deactivate();
                                  user.click (user.ui().renameButton);
                                  user.activate();
                              } }),
    testsupport::userOrderName);

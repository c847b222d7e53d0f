// Dialogs live inside the editor's window as children: they move and close with it and draw
// with its look-and-feel. Each is modal with deletion on dismissal, so the modal manager (not
// the editor) deletes it; nothing here runs a modal loop, results arrive through callbacks.
#include "CalyxaAudioProcessorEditor.h"

#include "EditorText.h"
#include "Screenshot.h"
#include "kit/NameLength.h"

namespace
{
constexpr int kOk = 1;
constexpr int kCancel = 0;
const juce::String kNameField{ "name" };

juce::File firstLocalFile (const juce::FileChooser& chooser)
{
    for (const auto& url : chooser.getURLResults())
        if (url.isLocalFile())
            return url.getLocalFile();

    return {};
}
} // namespace

juce::AlertWindow* CalyxaAudioProcessorEditor::makeDialog (const juce::String& title, const juce::String& message)
{
    // A replaced dialog behaves as if it were cancelled.
    if (auto* previous = activeDialog.getComponent())
        previous->exitModalState (kCancel);

    auto* dialog = new juce::AlertWindow (title, message, juce::MessageBoxIconType::NoIcon, this);
    addAndMakeVisible (dialog);
    dialog->sendLookAndFeelChange();
    centreDialog (*dialog);
    activeDialog = dialog;

    // The dialog takes the typing until it closes; then the keys stay with the editor.
    typingFocus.choose (dialog);
    return dialog;
}

// A dialog wider than the editor overhangs both sides equally; its top never goes above 0.
void CalyxaAudioProcessorEditor::centreDialog (juce::Component& dialog) const
{
    dialog.setTopLeftPosition (getWidth() / 2 - dialog.getWidth() / 2,
                               juce::jmax (0, getHeight() / 2 - dialog.getHeight() / 2));
}

// Centred once more, as its buttons and fields gave it its final size. The modal manager deletes
// it when dismissed. The user's typing goes to its first field, where it has one.
void CalyxaAudioProcessorEditor::showDialog (juce::AlertWindow& dialog, juce::ModalComponentManager::Callback* onClosed)
{
    centreDialog (dialog);
    dialog.enterModalState (true, onClosed, true);
    typingFocus.settle();
}

void CalyxaAudioProcessorEditor::showNotice (const juce::String& title, const juce::String& message)
{
    auto* dialog = makeDialog (title, message);
    dialog->addButton (
        "OK", kOk, juce::KeyPress (juce::KeyPress::returnKey), juce::KeyPress (juce::KeyPress::escapeKey));
    showDialog (*dialog, nullptr);
}

//==============================================================================
void CalyxaAudioProcessorEditor::saveScreenshot()
{
    // Taken before the save dialog opens, so the dialog is never in the picture.
    const auto scale = editorui::screenshotScale (editorui::desktopDisplays(), getScreenBounds());
    const auto image = createComponentSnapshot (getLocalBounds(), true, scale);
    const auto suggested = screenshotDir.getChildFile (editorui::screenshotFileName (juce::Time::getCurrentTime()));

    // Replacing a chooser that is still open closes its dialog without a result.
    screenshotChooser = std::make_unique<juce::FileChooser> ("Save screenshot", suggested, "*.png", true);

    juce::Component::SafePointer<CalyxaAudioProcessorEditor> editor (this);
    screenshotChooser->launchAsync (juce::FileBrowserComponent::saveMode | juce::FileBrowserComponent::canSelectFiles,
                                    [editor, image] (const juce::FileChooser& chooser)
                                    {
                                        const auto file = firstLocalFile (chooser);

                                        if (file == juce::File())
                                            return;

                                        // A failed write still opens the next dialog there.
                                        if (editor != nullptr)
                                            editor->screenshotDir = file.getParentDirectory();

                                        const bool written = editorui::writePngReplacing (file, image);

                                        if (editor != nullptr)
                                            editor->screenshotChosen (file, written);
                                    });
}

void CalyxaAudioProcessorEditor::screenshotChosen (const juce::File& file, bool written)
{
    if (written)
    {
        snapButton.setButtonText ("Saved");
        snapFeedbackTicks = kSnapFeedbackTicks;
        return;
    }

    showNotice ("Screenshot not saved",
                "Veltrix could not write the PNG to\n" + file.getFullPathName() +
                    "\n\nPick another folder, such as Desktop or Pictures, and try again.");
}

//==============================================================================
void CalyxaAudioProcessorEditor::promptRenameRelay()
{
    const int group = audioProcessor.selectedRelay.load();
    auto* dialog = makeDialog (editorui::renameTitle (group), editorui::renameMessage (group));

    juce::String preset;

    if (relay::isGroupIndex (group))
        preset = storedRelayName (group);

    // The field gets the start of a long name, which it can lay out safely and cheaply, on one
    // line: a line break in a one-line field would make JUCE set the text again as the dialog
    // opens, which drops the selection that typing replaces. So what the field holds as it opens,
    // not the stored name, tells whether the user edited it.
    dialog->addTextEditor (kNameField, vorn::nameForField (preset));
    auto& field = *dialog->getTextEditor (kNameField);
    vorn::filterNameField (field);
    const auto opened = field.getText();
    dialog->addButton ("OK", kOk, juce::KeyPress (juce::KeyPress::returnKey));
    dialog->addButton ("Cancel", kCancel, juce::KeyPress (juce::KeyPress::escapeKey));

    juce::Component::SafePointer<CalyxaAudioProcessorEditor> editor (this);
    juce::Component::SafePointer<juce::AlertWindow> safeDialog (dialog);

    // Cancel, Escape, a newer dialog or a closed editor change nothing; nor does OK on a field
    // left as it opened, which keeps the stored name whatever it holds.
    const auto renamed = [editor, safeDialog, group, opened] (int result)
    {
        if (result != kOk || editor == nullptr || safeDialog == nullptr)
            return;

        const auto typed = safeDialog->getTextEditorContents (kNameField);

        if (typed != opened && relay::isGroupIndex (group))
            editor->audioProcessor.editRelayName (group, editorui::renamedRelay (typed, group));

        editor->refreshRelayNames();
    };

    showDialog (*dialog, juce::ModalCallbackFunction::create (renamed));
}

#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace vorn
{
// Decides where an editor's keyboard goes: to the text field the user clicked last, to the dialog
// the user opened, or else to the editor itself, which uses no key. Keys pressed for the host
// (Space, letters, Return, arrows, Tab) then reach no control the user did not choose to type in.
//
// JUCE moves the keyboard on several roads of its own: a click grabs it for the control under the
// pointer; a window that the host activates gives it back to whatever held it when the window
// last lost the focus, or else to the first control that wants it; Tab hands it to the next one.
// On Linux the host often activates the plug-in's window only after the click, so the second road
// runs after the first. Rather than follow each road, the controls are kept from wanting the
// keyboard at all: only the chosen text field wants it, so every road ends on that field or on
// the editor, and the editor passes the keyboard on to the field when it receives it.
class TypingFocus : private juce::MouseListener
{
public:
    explicit TypingFocus (juce::Component& editorToWatch);
    ~TypingFocus() override;

    // Once the editor has added its controls: none of them takes the keyboard until chosen. Value
    // boxes (ValueBox) and dialogs keep theirs from their own content.
    void keepKeysFromControls();

    // What the user typing goes to from now on: a text field, a value box or a dialog; nothing
    // (the editor) to end the typing. The keyboard follows when the editor next receives it.
    void choose (juce::Component* target);

    // Ends the typing in a field and takes the keyboard from it now.
    void forget();

    // The editor's focusGained: the keyboard goes on to what the user chose. Tab, pressed in a
    // field, lands here too: it ends the typing.
    void editorGainedFocus (juce::Component::FocusChangeType cause);

    // Gives the keyboard to what the user chose, now. Takes effect only while the window holds
    // the display's focus; otherwise it happens when the host activates the window.
    void settle();

private:
    void mouseDown (const juce::MouseEvent&) override;
    void releaseKeys();

    juce::Component& editor;
    juce::Component::SafePointer<juce::Component> chosen;

    JUCE_DECLARE_NON_COPYABLE (TypingFocus)
};
} // namespace vorn

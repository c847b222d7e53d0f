#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace vorn
{
// Keeps the keyboard with the control the user clicked when the host's window hands the focus
// to the plug-in's window.
//
// The editor holds the keyboard itself whenever its window is activated, so that keys pressed
// for the host reach no control. But a click lands before the window's focus event: JUCE either
// drops the clicked control's request for the keyboard (the window does not have the focus yet)
// or grants it and then, at the focus event, gives the keyboard back to whatever held it when
// the window last lost the focus, often the editor itself (as in Ardour). Either way the focus
// event reaches the editor, which calls `editorGainedFocus`; that passes the keyboard on to the
// control clicked last, once. Code that gives the editor the keyboard on purpose calls `forget`
// first.
class ClickedFocus : private juce::MouseListener
{
public:
    explicit ClickedFocus (juce::Component& editorToWatch);
    ~ClickedFocus() override;

    void editorGainedFocus();
    void forget();

private:
    void mouseDown (const juce::MouseEvent&) override;

    juce::Component& editor;
    juce::Component::SafePointer<juce::Component> clickedControl;

    JUCE_DECLARE_NON_COPYABLE (ClickedFocus)
};
} // namespace vorn

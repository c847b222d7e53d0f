#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace hosttest
{
// A left click at `position` in a window on the desktop, made by the X server's test extension
// as a real pointer would, so that it reaches windows of other code embedded in it (a plug-in's
// editor). Fails the current test when it cannot.
void clickWindow (juce::Component& window, juce::Point<int> position);

// Keys that need a name of their own.
enum class Key
{
    returnKey,
    downKey
};

// Keys typed on the display's keyboard by the same extension, as a real keyboard would: they go
// to the window that holds the keyboard focus, such as a plug-in's editor once a click has given
// a control of it the focus. `text` holds lower-case letters, digits and spaces only. Fail the
// current test when they cannot.
void typeKeys (const juce::String& text);
void pressKey (Key);
} // namespace hosttest

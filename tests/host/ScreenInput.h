#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace hosttest
{
// A left click at `position` in a window on the desktop, made by the X server's test extension
// as a real pointer would, so that it reaches windows of other code embedded in it (a plug-in's
// editor). Fails the current test when it cannot.
void clickWindow (juce::Component& window, juce::Point<int> position);

// The same at `onScreen`, in the display's coordinates, whoever's window is there.
void clickScreen (juce::Point<int> onScreen);

// Moves the pointer to `onScreen` without a click.
void movePointer (juce::Point<int> onScreen);

// Presses and releases each key in turn, named as X names them ("space", "x", "Return"; keys
// held together joined by '+', as in "Alt_L+s"), made by the X server's test extension as a real
// keyboard would: each goes to the window that holds the display's input focus. Fails the
// current test when it cannot.
void pressKeys (const juce::StringArray& keyNames);

// Types `text`, made of lower-case letters, digits, '.' and '-', one key after the other.
void typeKeys (const juce::String& text);
} // namespace hosttest

#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace testsupport
{
// Runs the message loop until `holds` is true or `patienceMs` have passed on the steady clock;
// whether it became true. A loaded machine may take its time to map a window or deliver an
// event, so window tests wait for what they need rather than for a fixed time, and the patience
// is spent only when it never comes.
bool runMessageLoopUntil (const std::function<bool()>& holds, int patienceMs = 20000);

// Puts `window` on the desktop and waits until it holds the display's input focus. Every window
// test program has a display of its own (WINDOWS in tests/CMakeLists.txt), so no other program
// can take the focus away. False when the focus never arrives.
bool showWithDisplayFocus (juce::Component& window);

// The same, then hands the keyboard to the window, which passes it on to its first control that
// wants it unless the window wants it itself. False when the focus never arrives.
bool showWithKeyboardFocus (juce::Component& window);
} // namespace testsupport

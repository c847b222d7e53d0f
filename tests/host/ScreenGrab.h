#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace hosttest
{
// What the display shows of a window on the desktop, read back from the X server, so that it
// includes windows of other code embedded in it (a plug-in's editor). Returns an invalid image
// (and fails the current test) when the window is not showing on a display.
juce::Image grabWindow (juce::Component& window);
} // namespace hosttest

#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace hosttest
{
// What the display shows of a window on the desktop, read back from the X server, so that it
// includes windows of other code embedded in it (a plug-in's editor). Returns an invalid image
// (and fails the current test) when the window is not showing on a display.
juce::Image grabWindow (juce::Component& window);

// The same for a window of another program: the first viewable window, searched depth first
// from the root, for which `wanted` holds (given its name and size). An invalid image, without
// a failure, while there is none.
juce::Image grabOtherWindow (const std::function<bool (const juce::String& name, int width, int height)>& wanted);

// Where that window shows on the display; empty while there is none.
juce::Rectangle<int> screenAreaOfOtherWindow (
    const std::function<bool (const juce::String& name, int width, int height)>& wanted);
} // namespace hosttest

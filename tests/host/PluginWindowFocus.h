#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace hosttest
{
// How a host hands the keyboard to a plug-in's window: it gives the window the display's input
// focus and, when it embeds the window through XEmbed (as GTK hosts embed an LV2 UI), also tells
// it that its top-level window is active and that it has the focus.
enum class Embedding
{
    plain,
    xembed
};

// Activates the plug-in's own window inside the host's `window` the way a host does when the
// user activates the plug-in's window: the deepest viewable window of `size` in it, which the
// plug-in's copy of JUCE made for its editor. Returns once the display's input focus stays
// there while the host's loop runs. Fails the current test when there is no such window or the
// focus does not stay.
void activatePluginWindow (juce::Component& window, juce::Point<int> size, Embedding);

// The user turns to another program: the plug-in's window loses the display's input focus (and,
// embedded through XEmbed, is told that it is no longer focused or active).
void deactivatePluginWindow (juce::Component& window, juce::Point<int> size, Embedding);

// How many windows show on the display's desktop: a dialog that opens adds one.
int desktopWindowsShowing();
} // namespace hosttest

#pragma once

#include <juce_graphics/juce_graphics.h>

namespace hosttest
{
// The active tab of Veltrix's header as the screen shows it, read from its gold underline.
struct TabSpan
{
    int left = -1, right = -1; // the tab's hit box, right exclusive; -1 while none shows
};

TabSpan activeTab (const juce::Image& image);
} // namespace hosttest

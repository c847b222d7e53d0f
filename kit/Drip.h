#pragma once

#include <juce_graphics/juce_graphics.h>

namespace vorn
{
// One paint drip hanging from the edge point (x, y), `length` pixels down to the centre of its
// bulb. Its shape comes from its position and length alone, so it is the same on every paint.
// Sets the colour of `g` and leaves it so.
void drawDrip (juce::Graphics& g, float x, float y, float length, juce::Colour colour);
} // namespace vorn

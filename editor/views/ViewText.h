#pragma once

#include <juce_graphics/juce_graphics.h>

// Number and text rules that every view of the main editor shares, so a value reads the same
// wherever it is shown. Pure functions; message thread only where a font is involved.
namespace vorn
{
// The nearest integer, halves away from zero (2.5 -> 3, -2.5 -> -3). JUCE's roundToInt sends
// ties to even, which moves drawn edges by a pixel at exact halves. Non-finite input gives 0;
// results are limited to the range of int.
int roundHalfAway (double value);

// `value` with exactly `decimals` places, rounded half away from zero, with no sign for
// positive values and never a negative zero ("-0.04" with one place reads "0.0"). Not a number
// reads "--"; infinities read "INF" and "-INF".
juce::String fixedText (double value, int decimals);

// fixedText with a "+" before values of 0 or more: "+1.5", "+0.0", "-3.2".
juce::String signedFixedText (double value, int decimals);

// The width of `text` in `font`, rounded up to a whole pixel.
int textWidth (const juce::Font& font, const juce::String& text);
} // namespace vorn

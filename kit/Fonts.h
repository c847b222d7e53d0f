#pragma once

#include <juce_graphics/juce_graphics.h>

// Every text of both editors is set in one of the four embedded faces, so the look never
// depends on the fonts installed on the user's machine. Heights are JUCE font heights
// (ascent plus descent) in pixels. Message thread.
namespace vorn
{
// Space Mono, for labels, values and buttons; `bold` picks the Bold face. An extra kerning of
// 0, below 0 or NaN keeps the face's own spacing.
juce::Font monoFont (float height, float extraKerning, bool bold);

// Barlow Condensed Italic, for subtitles and hints.
juce::Font hintFont (float height);

// Anton, for titles and large numbers.
juce::Font displayFont (float height, float extraKerning);
} // namespace vorn

#pragma once

#include <juce_graphics/juce_graphics.h>

// The editors' hand-drawn titles: lettering turned into outlines that can be wobbled and given a
// shadow, instead of text drawn as glyphs.
namespace vorn
{
// The outlines of `text` set in `font` on one line, stretched `stretch` times in width and moved
// so that the line starts at `origin.x` on the baseline `origin.y`.
juce::Path
letteringOutline (const juce::Font& font, const juce::String& text, float stretch, juce::Point<float> origin);

// `path` moved `offset` pixels right and down: the offset shadow of a title.
juce::Path shadowOf (const juce::Path& path, float offset);
} // namespace vorn

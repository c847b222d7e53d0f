/*
 * Turns a line of text into a path and shifts paths to make shadows.
 */
#include "Lettering.h"

namespace vorn
{
juce::Path letteringOutline (const juce::Font& font, const juce::String& text, float stretch, juce::Point<float> origin)
{
    juce::GlyphArrangement glyphs;
    // The huge width keeps the line from being curtailed.
    glyphs.addCurtailedLineOfText (font, text, 0.0f, 0.0f, 1.0e10f, false);

    juce::Path outline;
    glyphs.createPath (outline);
    // x is stretched before origin.x is added, so the line's start stays put.
    outline.applyTransform (juce::AffineTransform (stretch, 0.0f, origin.x, 0.0f, 1.0f, origin.y));
    return outline;
}

juce::Path shadowOf (const juce::Path& path, float offset)
{
    juce::Path shadow (path);
    shadow.applyTransform (juce::AffineTransform::translation (offset, offset));
    return shadow;
}
} // namespace vorn

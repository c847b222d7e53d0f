#pragma once

#include <juce_graphics/juce_graphics.h>

// Hand-drawn panels. These set the colour (and font) of `g` themselves and leave them as last
// used; they neither save nor restore the graphics state.
namespace vorn
{
// The alpha of a panel's outline, drawn in the off-white of the palette.
inline constexpr juce::uint8 kPanelOutlineAlpha = 0x42;

// A 1-px wobbly outline half a pixel inside `area`, so that it covers whole pixels, in the
// colour that `g` has.
void strokeWobblyOutline (juce::Graphics& g, juce::Rectangle<float> area, int seed, float amplitude);

// The offset pink outline that peeks out below and right of a panel: the panel's area moved
// by `offset` pixels both ways, outlined with the given wobble.
void drawPanelUnderFrame (
    juce::Graphics& g, juce::Rectangle<float> area, int seed, float amplitude = 1.8f, float offset = 4.0f);

// A whole panel: its under-frame, the straight-edged fill and the wobbly outline.
void drawPanelFrame (juce::Graphics& g,
                     juce::Rectangle<float> area,
                     int seed,
                     float outlineAmplitude = 1.2f,
                     float underFrameAmplitude = 1.8f);

// The font of a panel's title.
juce::Font panelTitleFont();

// A panel's title line: the title on the left, the subtitle right-aligned after it, or left
// out when it does not fit.
void drawPanelTitle (juce::Graphics& g,
                     juce::Rectangle<int> titleArea,
                     const juce::String& title,
                     const juce::String& subtitle);
} // namespace vorn

/*
 * Builds a panel in layers, each painted over the last: the shifted pink outline, the opaque fill
 * that hides whatever of it lies inside the panel, then the faint off-white outline. Both outlines
 * come from one seed, but the under-frame adds 1 to it, so the two wander differently and still
 * look the same on every repaint. The title line is a separate call that has to follow the frame,
 * since the fill would cover it.
 */
#include "Panels.h"

#include "Fonts.h"
#include "Palette.h"
#include "Wobble.h"

namespace vorn
{
namespace
{
    constexpr juce::uint8 kUnderFrameAlpha = 0x8c;
    constexpr float kUnderFrameThickness = 2.0f;
    constexpr float kOutlineThickness = 1.0f;
    constexpr int kSubtitleGap = 16;
} // namespace

void drawPanelUnderFrame (juce::Graphics& g, juce::Rectangle<float> area, int seed, float amplitude, float offset)
{
    g.setColour (palette::kPink.withAlpha (kUnderFrameAlpha));
    g.strokePath (wobblyRect (area.translated (offset, offset), seed + 1, amplitude),
                  juce::PathStrokeType (kUnderFrameThickness));
}

void drawPanelFrame (
    juce::Graphics& g, juce::Rectangle<float> area, int seed, float outlineAmplitude, float underFrameAmplitude)
{
    drawPanelUnderFrame (g, area, seed, underFrameAmplitude);

    g.setColour (palette::kPanel);
    g.fillRect (area);

    g.setColour (palette::kOffWhite.withAlpha (kPanelOutlineAlpha));
    strokeWobblyOutline (g, area, seed, outlineAmplitude);
}

// For an area at x = 14 and 100 wide the path runs from 14.5 to 113.5, so the stroke fills 14 to
// 114. An area less than a pixel wide or high collapses to zero that way, and wobblyRect skips the
// sides without length.
void strokeWobblyOutline (juce::Graphics& g, juce::Rectangle<float> area, int seed, float amplitude)
{
    // Half a pixel in, so that the 1-px stroke covers whole pixels.
    const juce::Rectangle<float> outline (area.getX() + 0.5f,
                                          area.getY() + 0.5f,
                                          juce::jmax (0.0f, area.getWidth() - 1.0f),
                                          juce::jmax (0.0f, area.getHeight() - 1.0f));
    g.strokePath (wobblyRect (outline, seed, amplitude), juce::PathStrokeType (kOutlineThickness));
}

juce::Font panelTitleFont()
{
    return monoFont (10.0f, 0.22f, true);
}

void drawPanelTitle (juce::Graphics& g,
                     juce::Rectangle<int> titleArea,
                     const juce::String& title,
                     const juce::String& subtitle)
{
    const auto titleFont = panelTitleFont();
    g.setFont (titleFont);
    g.setColour (palette::kGold);
    g.drawText (title, titleArea, juce::Justification::centredLeft, false);

    if (subtitle.isEmpty())
        return;

    // Rounded up so that the gap starts past the title's last, partly covered pixel: a title 40.3
    // px wide counts as 41.
    const int titleWidth = (int) std::ceil (titleFont.getStringWidthFloat (title));
    // In a strip of 200 that leaves 200 - (41 + 16) = 143 px. A title wider than the strip gives
    // 0, and the width test below then drops the subtitle.
    const int avail = juce::jmax (0, titleArea.getWidth() - (titleWidth + kSubtitleGap));

    // A subtitle that does not fit is left out rather than squeezed.
    const auto subtitleFont = hintFont (13.5f);
    if (subtitleFont.getStringWidthFloat (subtitle) > (float) avail)
        return;

    g.setFont (subtitleFont);
    g.setColour (palette::kGrey);
    g.drawText (subtitle,
                juce::Rectangle<int> (
                    titleArea.getX() + titleWidth + kSubtitleGap, titleArea.getY(), avail, titleArea.getHeight()),
                juce::Justification::centredRight,
                false);
}
} // namespace vorn

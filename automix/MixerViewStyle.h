#pragma once

#include "kit/Fonts.h"
#include "kit/Palette.h"

#include <juce_graphics/juce_graphics.h>

#include <cmath>

// What the parts of the mixer view share: the margins, the translucent colours, and how a
// text is set.
namespace automix::mixerstyle
{
constexpr int kMarginX = 14; // left and right of the drawn area
constexpr int kMarginY = 8;  // above and below it

inline const juce::Colour kRule = vorn::palette::kOffWhite.withAlpha ((juce::uint8) 0x1a);
inline const juce::Colour kFaintLine = vorn::palette::kOffWhite.withAlpha ((juce::uint8) 0x2e);
inline const juce::Colour kGoldLine = vorn::palette::kGold.withAlpha ((juce::uint8) 0xb2);

// Values within 0.05 of zero read as zero and are drawn dim.
inline juce::Colour valueColour (float value, juce::Colour awayFromZero)
{
    return std::abs (value) < 0.05f ? vorn::palette::kDim : awayFromZero;
}

// Every text of the view is cut with an ellipsis when it does not fit.
inline void drawLabel (juce::Graphics& g,
                       const juce::String& text,
                       juce::Rectangle<int> area,
                       const juce::Font& font,
                       juce::Colour colour,
                       juce::Justification justification)
{
    g.setFont (font);
    g.setColour (colour);
    g.drawText (text, area, justification, true);
}
} // namespace automix::mixerstyle

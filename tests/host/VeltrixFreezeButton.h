#pragma once

#include "kit/Palette.h"

#include <juce_graphics/juce_graphics.h>

namespace hosttest
{
// Inside the Freeze button of a 1040-wide Veltrix editor, as the display shows it.
inline const juce::Point<int> kFreezeButton{ 1040 - 104 + 42, 31 };

// The button is pink (a little lighter under the mouse) while the analysis is frozen.
inline bool showsFrozen (const juce::Image& image)
{
    const auto inside = image.getPixelAt (kFreezeButton.x - 30, kFreezeButton.y - 6);
    return inside == vorn::palette::kPink || inside == juce::Colour (0xfff052a7);
}
} // namespace hosttest

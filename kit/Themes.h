#pragma once

#include <juce_graphics/juce_graphics.h>

#include <array>

// The user-selectable colour sets of the analysis curves.
namespace vorn::themes
{
constexpr int kNumThemes = 4;
constexpr int kTrackColours = 8;

struct Theme
{
    const char* name;                        // display name, upper case
    juce::Colour colours[1 + kTrackColours]; // [0] main curve, [1..8] relay tracks 1 to 8
};

extern const std::array<Theme, kNumThemes> kThemes;

// The row every reader uses for a stored theme index: out-of-range values (a restored state
// may carry up to 7) fall back to the first theme.
const Theme& themeForIndex (int themeIndex) noexcept;
} // namespace vorn::themes

#pragma once

#include "engine/relaylink/RelayBlock.h"

#include <juce_graphics/juce_graphics.h>

#include <optional>

// How the mixer view writes its numbers and reads its faders.
namespace automix
{
// A fader reaches from +12 dB at its top to -12 dB at its bottom.
constexpr float kFaderRangeDb = relay::kMaxGainDb;

// "+" before values of 0 or more, then one decimal place: "+1.5", "+0.0", "-3.2".
juce::String signedGainText (float gainDb);

// One decimal place: "-14.2".
juce::String levelText (float lufs);

// levelText, or "--" while nothing has been measured.
juce::String measuredLevelText (bool hasMeasured, float lufs);

// "C" within 4 % of the centre, else "L" or "R" and the percentage: "L40", "R5".
juce::String panText (float pan);

// The gain a fader box gives the mouse at height `y`: +12 dB at the top, -12 at the bottom,
// 0 within 0.4 dB of the centre, limited to +-12 when the mouse is outside the box. Nothing
// when the box has no height (no gain can be read from it).
std::optional<float> faderGainAt (int y, juce::Rectangle<int> box) noexcept;
} // namespace automix

#include "StereoFieldText.h"

#include "kit/Palette.h"

#include <cmath>

namespace vorn
{
namespace
{
    // Float thresholds: the fields are floats, and a value stored as exactly 0.05f must read
    // as the threshold itself, not as the double just above it.
    constexpr float kPhaseCancels = -0.4f;
    constexpr float kPhaseDoubtful = -0.05f;
    constexpr float kMonoBelow = 0.3f;
    constexpr float kNarrowBelow = 0.7f;
    constexpr float kOptimalBelow = 1.2f;
    constexpr float kCentreBand = 0.05f;
} // namespace

StereoVerdict stereoVerdict (bool active, float correlation, float width)
{
    if (! active)
        return { "NO SIGNAL", palette::kGrey };
    if (correlation < kPhaseCancels)
        return { "PHASE: CANCELS IN MONO", palette::kMagenta };
    if (correlation < kPhaseDoubtful)
        return { "CHECK MONO", palette::kGold };
    if (width < kMonoBelow)
        return { "MONO / TOO NARROW", palette::kOrange };
    if (width < kNarrowBelow)
        return { "NARROW", palette::kGold };
    if (width < kOptimalBelow)
        return { "OPTIMAL", palette::kOffWhite };
    return { "TOO WIDE / PHASE", palette::kMagenta };
}

juce::String stereoBalanceText (bool active, float balance)
{
    if (! active)
        return "--";

    // Not a number reads as centred; the limit keeps the percentage a small whole number.
    const float b = std::isnan (balance) ? 0.0f : juce::jlimit (-1.0f, 1.0f, balance);

    if (b < -kCentreBand)
        return juce::String ((int) (-b * 100.0f)) + "% L";
    if (b > kCentreBand)
        return juce::String ((int) (b * 100.0f)) + "% R";
    return "C";
}
} // namespace vorn

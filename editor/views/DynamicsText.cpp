/*
 * Turns the panel's levels into text, colours and the headroom verdict. Each function tests for a
 * missing value or lets NaN fail its comparisons, then formats with fixedText or picks a colour by
 * threshold.
 */
#include "DynamicsText.h"

#include "editor/views/ViewText.h"
#include "kit/Palette.h"

#include <cmath>

namespace vorn
{
namespace
{
    // Float thresholds, compared with float fields: a field holding exactly -0.1f is at the
    // threshold, not just below the double -0.1.
    constexpr float kNoLoudness = -119.5f;
    constexpr float kNoRange = 0.05f;
    constexpr float kNoMeterNumber = -89.95f;
    constexpr float kOverZero = 0.0f;
    constexpr float kHotAbove = -1.0f;
    constexpr float kCeiling = -0.1f;
    constexpr float kHotHeadroom = -3.0f;
    constexpr float kGoodHeadroom = -12.0f;

    bool noLoudness (float value)
    {
        return std::isnan (value) || value <= kNoLoudness;
    }
} // namespace

juce::String loudnessText (float value)
{
    return noLoudness (value) ? juce::String ("-INF") : fixedText (value, 1);
}

juce::String loudnessRangeText (float lu)
{
    // NaN fails this comparison, so it gives "--" as well.
    return lu > kNoRange ? fixedText (lu, 1) : juce::String ("--");
}

juce::String meterNumberText (float db)
{
    if (std::isnan (db) || db <= kNoMeterNumber)
        return "-INF";

    const auto text = fixedText (db, 1);
    // The sign follows the rounded value: 0.04 rounds to 0 and gets no plus, 0.06 rounds to 0.1
    // and does.
    return std::round ((double) db * 10.0) > 0.0 ? "+" + text : text;
}

juce::Colour truePeakColour (float dbtp)
{
    if (dbtp > kOverZero)
        return palette::kOrange;
    if (dbtp > kHotAbove)
        return palette::kGold;
    return palette::kOffWhite;
}

HeadroomVerdict headroomVerdict (float tp)
{
    if (noLoudness (tp))
        return { "--", palette::kGrey, "play audio to check mastering headroom" };

    const auto withPeak = [tp] (const char* markAndWord)
    { return juce::String (markAndWord) + "  " + fixedText (tp, 1) + " DBTP"; };

    // Tested from the loudest down, so the order matters. Exactly -0.1 is TIGHTEN, while -3 and
    // -12 are both GOOD. These limits differ from truePeakColour's: -0.1 is orange here but gold
    // there.
    if (tp >= kCeiling)
        return { withPeak ("!! TIGHTEN"), palette::kOrange, "hitting the ceiling; pull down toward -6 to -3 dBTP" };
    if (tp > kHotHeadroom)
        return { withPeak ("! CAUTION"), palette::kGold, "a little hot; -6 to -3 dBTP gives mastering more room" };
    if (tp >= kGoodHeadroom)
        return { withPeak ("ok GOOD"), palette::kOffWhite, "good headroom for mastering" };
    return { withPeak ("ok PLENTY"), palette::kOffWhite, "lots of headroom; mastering brings the level up" };
}
} // namespace vorn

#include "MixerText.h"

#include "editor/views/ViewText.h"

#include <cmath>

namespace automix
{
namespace
{
    constexpr float kFaderDeadZoneDb = 0.4f;
    constexpr int kCentredPanPercent = 4;
} // namespace

juce::String signedGainText (float gainDb)
{
    return vorn::signedFixedText (gainDb, 1);
}

juce::String levelText (float lufs)
{
    return vorn::fixedText (lufs, 1);
}

juce::String measuredLevelText (bool hasMeasured, float lufs)
{
    return hasMeasured ? levelText (lufs) : juce::String ("--");
}

juce::String panText (float pan)
{
    const int percent = vorn::roundHalfAway (std::abs (pan) * 100.0f);

    if (percent <= kCentredPanPercent)
        return "C";

    return (pan < 0.0f ? "L" : "R") + juce::String (percent);
}

std::optional<float> faderGainAt (int y, juce::Rectangle<int> box) noexcept
{
    // A box that collapsed (the host shrank the window mid-drag) would divide by zero, and the
    // resulting NaN would reach the relay's gain.
    if (box.getHeight() <= 0)
        return std::nullopt;

    const auto top = (float) box.getY();
    const auto height = (float) box.getHeight();
    const float clampedY = juce::jlimit (top, top + height, (float) y);
    float gain = kFaderRangeDb - 2.0f * kFaderRangeDb * (clampedY - top) / height;

    if (std::abs (gain) < kFaderDeadZoneDb)
        gain = 0.0f;

    return juce::jlimit (-kFaderRangeDb, kFaderRangeDb, gain);
}
} // namespace automix

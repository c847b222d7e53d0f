/*
 * Turns numbers into the text and whole pixels that views show, dealing with non-finite input
 * before any rounding or cast.
 */
#include "ViewText.h"

#include <cmath>
#include <limits>

namespace vorn
{
int roundHalfAway (double value)
{
    if (! std::isfinite (value))
        return 0;

    constexpr auto lowest = static_cast<double> (std::numeric_limits<int>::lowest());
    constexpr auto highest = static_cast<double> (std::numeric_limits<int>::max());
    // Limiting comes before the cast, because casting a double outside the range of int is
    // undefined.
    return static_cast<int> (juce::jlimit (lowest, highest, std::round (value)));
}

juce::String fixedText (double value, int decimals)
{
    if (std::isnan (value))
        return "--";

    if (std::isinf (value))
        return value > 0 ? "INF" : "-INF";

    decimals = juce::jlimit (0, 9, decimals);
    const auto scale = std::pow (10.0, decimals);
    auto scaled = std::round (value * scale);

    // Beyond 2^53 every double is a whole number already: nothing is left to round.
    if (! std::isfinite (scaled) || std::abs (scaled) > 9.0e15)
        scaled = value * scale;

    // -0.04 with one place scales to -0.4 and rounds to -0.0, which equals 0.0 and is replaced by
    // it.
    if (scaled == 0.0)
        scaled = 0.0; // drops the sign of a negative zero

    return juce::String (scaled / scale, decimals);
}

juce::String signedFixedText (double value, int decimals)
{
    // Not a number fails the test and stays "--", while infinity becomes "+INF".
    return (value >= 0.0 ? "+" : "") + fixedText (value, decimals);
}

int textWidth (const juce::Font& font, const juce::String& text)
{
    return static_cast<int> (std::ceil (font.getStringWidthFloat (text)));
}
} // namespace vorn

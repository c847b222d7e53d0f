/*
 * Checks how numbers become whole values and display text, and how text width is measured in
 * pixels. The rounding tests walk tables of inputs and expected results, naming the input on
 * failure so the bad row can be found. No state is shared, so the tests can run in any order.
 */
#include "editor/views/ViewText.h"
#include "kit/Fonts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
TEST (ViewText, RoundsHalvesAwayFromZero)
{
    struct Case
    {
        double value;
        int expected;
    };

    // 0.49999999999999994 catches floor(x + 0.5): that sum rounds to 1.0 and would give 1. Finite
    // values beyond int clamp to its limits, yet infinity gives 0, like NaN.
    const Case cases[] = {
        { 2.5, 3 },       { 3.5, 4 }, { -2.5, -3 }, { 0.49999999999999994, 0 }, { 1.4999, 1 },
        { -0.5, -1 },     { 0.0, 0 }, { 1e12, std::numeric_limits<int>::max() },
        { -1e12, std::numeric_limits<int>::lowest() },
        { std::numeric_limits<double>::quiet_NaN(), 0 },
        { std::numeric_limits<double>::infinity(), 0 },
    };

    for (const auto& c : cases)
        EXPECT_EQ (vorn::roundHalfAway (c.value), c.expected) << "value " << c.value;
}

TEST (ViewText, FixedTextRoundsAwayAndDropsNegativeZero)
{
    struct Case
    {
        double value;
        int decimals;
        const char* expected;
    };

    // The sign goes only when the rounded digits are all zero: -0.04 at one place gives "0.0", but
    // -0.25 keeps its minus as "-0.3".
    const Case cases[] = {
        { 0.25, 1, "0.3" },   // a tie that printf would send to even ("0.2")
        { -0.25, 1, "-0.3" }, { 0.05f, 1, "0.1" }, { 0.04, 1, "0.0" }, { -0.04, 1, "0.0" },
        { -0.0, 1, "0.0" },   { -14.24, 1, "-14.2" }, { 1.0, 2, "1.00" }, { -0.004, 2, "0.00" },
        { 0.125, 2, "0.13" }, { 4.5, 1, "4.5" }, { 440.4, 0, "440" }, { 439.5, 0, "440" },
        { std::numeric_limits<double>::quiet_NaN(), 1, "--" },
        { std::numeric_limits<double>::infinity(), 1, "INF" },
        { -std::numeric_limits<double>::infinity(), 1, "-INF" },
    };

    for (const auto& c : cases)
        EXPECT_EQ (vorn::fixedText (c.value, c.decimals), juce::String (c.expected))
            << "value " << c.value << " with " << c.decimals << " places";
}

TEST (ViewText, HugeValuesStayNumbers)
{
    // 1e20 exceeds a 64-bit integer, so formatting through one would overflow.
    const auto text = vorn::fixedText (1.0e20, 1);
    EXPECT_TRUE (text.startsWith ("100000000000000000000")) << text;
    EXPECT_TRUE (text.endsWith (".0")) << text;
}

TEST (ViewText, TextWidthRoundsUpToWholePixels)
{
    const auto font = vorn::monoFont (10.0f, 0.08f, false);
    const auto exact = font.getStringWidthFloat ("SPECTRUM");
    const auto width = vorn::textWidth (font, "SPECTRUM");

    // Rounding to nearest could leave the width narrower than the text.
    EXPECT_EQ (width, static_cast<int> (std::ceil (exact)));
    EXPECT_GE (static_cast<float> (width), exact);
    EXPECT_EQ (vorn::textWidth (font, {}), 0);
}
} // namespace

/*
 * Checks the text and colour rules behind the dynamics readouts by calling the formatting
 * functions directly, with no component or painting. Each test walks a table of inputs and
 * expected results, and streams the input into the failure message so the failing row can be
 * found. The rows sit mostly on either side of a threshold or rounding step, so moving a limit
 * even slightly should fail a test.
 */
#include "editor/views/DynamicsText.h"

#include "tests/views/StereoDynamicsSupport.h"

#include <gtest/gtest.h>

#include <limits>

namespace
{
using namespace viewtest;

// NaN compares false with every number, so a chain of range checks can drop it into the wrong
// branch; the tables pin where it must end up.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

struct TextCase
{
    float value;
    const char* text;
};

TEST (DynamicsText, LoudnessReadsOneDecimalOrInfinity)
{
    // The cut-off is inclusive: -119.5 already reads as no value, while -119.4 is printed. -0.04
    // rounds to zero and must lose its minus sign.
    const TextCase cases[] = {
        { -120.0f, "-INF" }, { -119.5f, "-INF" }, { -119.4f, "-119.4" }, { -14.24f, "-14.2" },
        { 0.3f, "0.3" },     { -0.04f, "0.0" },   { -23.25f, "-23.3" }, // a tie goes away from zero
        { kNaN, "-INF" },    { -kInf, "-INF" },
    };

    for (const auto& c : cases)
        EXPECT_EQ (vorn::loudnessText (c.value), juce::String (c.text)) << c.value;
}

TEST (DynamicsText, RangeNeedsMoreThanFiveHundredthsOfALoudnessUnit)
{
    // 0.05 itself still gives dashes; 0.06 is enough and rounds up to 0.1.
    const TextCase cases[] = {
        { 0.0f, "--" }, { 0.05f, "--" }, { 0.06f, "0.1" }, { 7.25f, "7.3" }, { 12.0f, "12.0" }, { kNaN, "--" },
    };

    for (const auto& c : cases)
        EXPECT_EQ (vorn::loudnessRangeText (c.value), juce::String (c.text)) << c.value;
}

TEST (DynamicsText, MeterNumbersCarryASignAboveZeroAndNeverMinusZero)
{
    // The sign follows the rounded number: 0.05 becomes +0.1, but 0.04 becomes a plain 0.0.
    const TextCase cases[] = {
        { 0.05f, "+0.1" },   { 0.04f, "0.0" },   { -0.04f, "0.0" }, { -0.05f, "-0.1" },
        { 0.25f, "+0.3" },   { -6.25f, "-6.3" }, { 6.2f, "+6.2" },  { -89.94f, "-89.9" },
        { -89.95f, "-INF" }, { -90.0f, "-INF" }, { kNaN, "-INF" },
    };

    for (const auto& c : cases)
        EXPECT_EQ (vorn::meterNumberText (c.value), juce::String (c.text)) << c.value;
}

TEST (DynamicsText, TruePeakColourWarnsJustBelowZeroAndOverIt)
{
    // Exactly 0 is still gold, and -1.0 is already cream.
    const struct
    {
        float dbtp;
        juce::uint32 colour;
    } cases[] = {
        { 0.01f, kOrange }, { 0.0f, kGold },     { -0.99f, kGold },
        { -1.0f, kCream },  { -120.0f, kCream }, { kNaN, kCream },
    };

    for (const auto& c : cases)
        EXPECT_EQ (vorn::truePeakColour (c.dbtp).getARGB(), c.colour) << c.dbtp;
}

TEST (DynamicsText, HeadroomVerdictFromTheMaximumTruePeak)
{
    // Limits apply to the unrounded level, so -2.99 is a caution and -3.0 is good although both
    // print -3.0; likewise -12.0 and -12.01.
    const struct
    {
        float tp;
        const char* text;
        juce::uint32 colour;
        const char* advice;
    } cases[] = {
        { -120.0f, "--", kGrey, "play audio to check mastering headroom" },
        { -119.5f, "--", kGrey, "play audio to check mastering headroom" },
        { kNaN, "--", kGrey, "play audio to check mastering headroom" },
        { 0.5f, "!! TIGHTEN  0.5 DBTP", kOrange, "hitting the ceiling; pull down toward -6 to -3 dBTP" },
        { -0.1f, "!! TIGHTEN  -0.1 DBTP", kOrange, "hitting the ceiling; pull down toward -6 to -3 dBTP" },
        // Just below the ceiling: a caution, though its number still reads -0.1.
        { -0.11f, "! CAUTION  -0.1 DBTP", kGold, "a little hot; -6 to -3 dBTP gives mastering more room" },
        { -2.99f, "! CAUTION  -3.0 DBTP", kGold, "a little hot; -6 to -3 dBTP gives mastering more room" },
        { -3.0f, "ok GOOD  -3.0 DBTP", kCream, "good headroom for mastering" },
        { -12.0f, "ok GOOD  -12.0 DBTP", kCream, "good headroom for mastering" },
        { -12.01f, "ok PLENTY  -12.0 DBTP", kCream, "lots of headroom; mastering brings the level up" },
        { -119.4f, "ok PLENTY  -119.4 DBTP", kCream, "lots of headroom; mastering brings the level up" },
        { kInf, "!! TIGHTEN  INF DBTP", kOrange, "hitting the ceiling; pull down toward -6 to -3 dBTP" },
    };

    for (const auto& c : cases)
    {
        const auto verdict = vorn::headroomVerdict (c.tp);
        EXPECT_EQ (verdict.text, juce::String (c.text)) << c.tp;
        EXPECT_EQ (verdict.colour.getARGB(), c.colour) << c.tp;
        EXPECT_EQ (verdict.advice, juce::String (c.advice)) << c.tp;
    }
}
} // namespace

/*
 * Checks the two functions that turn stereo readings into words, calling them directly with no
 * view or painting. Each test walks a table of inputs and expected results, so a new threshold or
 * wording needs its rows changed here.
 */
#include "editor/views/StereoFieldText.h"

#include "tests/views/StereoDynamicsSupport.h"

#include <gtest/gtest.h>

#include <limits>

namespace
{
using namespace viewtest;

TEST (StereoFieldText, VerdictTakesTheFirstRowThatMatches)
{
    struct Case
    {
        bool active;
        float correlation, width;
        const char* text;
        juce::uint32 colour;
    };

    // Rows sit on both sides of each width limit, and the limit itself belongs to the wider band:
    // 0.29 is too narrow but 0.3 is NARROW, 1.19 is OPTIMAL but 1.2 is too wide. The second row
    // has a correlation of -1, which would read as cancelling if the signal were active, so it
    // proves that activity is tested first.
    const Case cases[] = {
        { false, 1.0f, 1.0f, "NO SIGNAL", kGrey },
        { false, -1.0f, 0.0f, "NO SIGNAL", kGrey },
        { true, -0.41f, 1.0f, "PHASE: CANCELS IN MONO", kMagenta },
        { true, -0.4f, 1.0f, "CHECK MONO", kGold },  // exactly -0.4 is not below it
        { true, -0.06f, 0.0f, "CHECK MONO", kGold }, // phase outranks width
        { true, -0.05f, 1.0f, "OPTIMAL", kCream },   // exactly -0.05 passes on to the width
        { true, 1.0f, 0.0f, "MONO / TOO NARROW", kOrange },
        { true, 1.0f, 0.29f, "MONO / TOO NARROW", kOrange },
        { true, 1.0f, 0.3f, "NARROW", kGold },
        { true, 1.0f, 0.69f, "NARROW", kGold },
        { true, 1.0f, 0.7f, "OPTIMAL", kCream },
        { true, 1.0f, 1.19f, "OPTIMAL", kCream },
        { true, 1.0f, 1.2f, "TOO WIDE / PHASE", kMagenta },
        { true, 1.0f, 2.0f, "TOO WIDE / PHASE", kMagenta },
    };

    for (const auto& c : cases)
    {
        const auto verdict = vorn::stereoVerdict (c.active, c.correlation, c.width);
        EXPECT_EQ (verdict.text, juce::String (c.text)) << "correlation " << c.correlation << ", width " << c.width;
        EXPECT_EQ (verdict.colour.getARGB(), c.colour) << c.text;
    }
}

TEST (StereoFieldText, BalanceReadsWholePercentTowardsTheLouderSide)
{
    struct Case
    {
        bool active;
        float balance;
        const char* text;
    };

    // The sign picks the letter and the size gives the percentage: 0.051 is 5.1 percent, cut to 5.
    // As the centre band reaches 0.05, no reading from 1% to 4% is expected. Infinities stop at
    // 100%.
    const Case cases[] = {
        { true, 0.0f, "C" },
        { true, 0.05f, "C" }, // the edges of the centre band still read centre
        { true, -0.05f, "C" },
        { true, 0.051f, "5% R" },
        { true, -0.5f, "50% L" },
        { true, 0.999f, "99% R" }, // truncated, not rounded
        { true, -0.999f, "99% L" },
        { true, 1.0f, "100% R" },
        { true, -1.0f, "100% L" },
        { false, 0.5f, "--" },
        { false, 0.0f, "--" },
        { true, std::numeric_limits<float>::quiet_NaN(), "C" },
        { true, std::numeric_limits<float>::infinity(), "100% R" },
        { true, -std::numeric_limits<float>::infinity(), "100% L" },
    };

    for (const auto& c : cases)
        EXPECT_EQ (vorn::stereoBalanceText (c.active, c.balance), juce::String (c.text)) << "balance " << c.balance;
}
} // namespace

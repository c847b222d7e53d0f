/*
 * Checks the text and stepping rules of the spectrumrules functions by calling them directly with
 * literal values. Most tests walk a local table of cases, and results are compared exactly,
 * without a tolerance. The loops stream the input into the failure message, so a failing row can
 * be told apart.
 */
#include "editor/views/SpectrumRules.h"

#include <gtest/gtest.h>

#include <limits>

TEST (SpectrumRules, HeaderTexts)
{
    EXPECT_EQ (spectrumrules::tiltText (4.5f), "TILT 4.5 DB/OCT");
    EXPECT_EQ (spectrumrules::tiltText (0.0f), "TILT 0.0 DB/OCT");

    struct Case
    {
        float cal;
        const char* expected;
    };
    // Negative zero has to print as +0.0, so the sign cannot come from the sign bit alone.
    const Case cases[] = { { 0.0f, "+0.0 DB" },  { -0.5f, "-0.5 DB" },   { 24.0f, "+24.0 DB" },
                           { -3.5f, "-3.5 DB" }, { -24.0f, "-24.0 DB" }, { -0.0f, "+0.0 DB" } };
    for (const auto& c : cases)
        EXPECT_EQ (spectrumrules::calValueText (c.cal), juce::String (c.expected)) << "cal " << c.cal;
}

TEST (SpectrumRules, ReadoutLevelIsMinusInfinityFromMinus98)
{
    struct Case
    {
        float level;
        const char* expected;
    };
    // -98 itself already counts as minus infinity, while -97.9 still prints. -0.04 rounds to zero
    // and must lose its minus sign.
    const Case cases[] = { { -99.0f, "-INF DB" }, { -98.0f, "-INF DB" }, { -97.9f, "-97.9 DB" }, { 3.25f, "3.3 DB" },
                           { -3.25f, "-3.3 DB" }, { -0.04f, "0.0 DB" },  { 48.0f, "48.0 DB" } };

    for (const auto& c : cases)
        EXPECT_EQ (spectrumrules::levelReadoutText (c.level), juce::String (c.expected)) << "level " << c.level;
}

TEST (SpectrumRules, TiltStepsThroughZeroThreeFourAndAHalfAndSix)
{
    struct Case
    {
        float from, to;
    };
    // A value within 0.25 of a step counts as that step: 4.75 acts as 4.5 and goes to 6, but 4.76
    // matches no step and goes to 3, as do 5, -1 and NaN.
    const Case cases[] = { { 4.5f, 6.0f },
                           { 6.0f, 0.0f },
                           { 0.0f, 3.0f },
                           { 3.0f, 4.5f },
                           { 5.0f, 3.0f },
                           { 4.75f, 6.0f },
                           { 4.76f, 3.0f },
                           { 5.75f, 0.0f },
                           { 3.25f, 4.5f },
                           { -1.0f, 3.0f },
                           { std::numeric_limits<float>::quiet_NaN(), 3.0f } };

    for (const auto& c : cases)
        EXPECT_EQ (spectrumrules::nextTilt (c.from), c.to) << "from " << c.from;
}

TEST (SpectrumRules, CalibrationStaysWithinPlusMinus24)
{
    EXPECT_EQ (spectrumrules::steppedCal (0.0f, 0.5f), 0.5f);
    EXPECT_EQ (spectrumrules::steppedCal (0.0f, -0.5f), -0.5f);
    EXPECT_EQ (spectrumrules::steppedCal (24.0f, 0.5f), 24.0f);
    EXPECT_EQ (spectrumrules::steppedCal (-24.0f, -0.5f), -24.0f);
    // The limit applies after the step: 30 - 0.5 is 29.5, which is cut to 24.
    EXPECT_EQ (spectrumrules::steppedCal (30.0f, -0.5f), 24.0f);
}

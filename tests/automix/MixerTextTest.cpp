/*
 * Checks the mixer's number formatting and the mapping from a mouse height to a fader gain. The
 * text cases concentrate on rounding and signs around zero, the fader cases on the ends of the box
 * and the dead zone at its centre.
 */
#include "automix/MixerText.h"

#include <gtest/gtest.h>

namespace
{
TEST (MixerText, SignedGainAndLevel)
{
    struct Case
    {
        float value;
        const char* gain;
        const char* level;
    };

    // One decimal, with ties going away from zero: -14.25 gives -14.3. The plus sign depends on
    // the value before rounding, so 0.04 shows "+0.0" while -0.04 shows "0.0".
    const Case cases[] = {
        { 1.5f, "+1.5", "1.5" },
        { 0.0f, "+0.0", "0.0" },
        { -3.2f, "-3.2", "-3.2" },
        { 0.04f, "+0.0", "0.0" },
        { 0.05f, "+0.1", "0.1" },
        { -0.05f, "-0.1", "-0.1" },
        { 12.0f, "+12.0", "12.0" },
        { -12.0f, "-12.0", "-12.0" },
        { -14.25f, "-14.3", "-14.3" },
        // Below zero, so no "+"; and never a negative zero.
        { -0.04f, "0.0", "0.0" },
    };

    for (const auto& c : cases)
    {
        EXPECT_EQ (automix::signedGainText (c.value), juce::String (c.gain)) << c.value;
        EXPECT_EQ (automix::levelText (c.value), juce::String (c.level)) << c.value;
    }
}

TEST (MixerText, Pan)
{
    struct Case
    {
        float pan;
        const char* text;
    };

    // Positions closer to the centre than 0.05 read "C", so the smallest number shown is 5.
    const Case cases[] = {
        { 0.0f, "C" },     { 0.04f, "C" },  { -0.04f, "C" }, { 0.05f, "R5" },   { -0.05f, "L5" },
        { -0.35f, "L35" }, { 0.4f, "R40" }, { 0.6f, "R60" }, { -1.0f, "L100" },
    };

    for (const auto& c : cases)
        EXPECT_EQ (automix::panText (c.pan), juce::String (c.text)) << c.pan;
}

TEST (MixerText, FaderGain)
{
    // 240 px high: 0.1 dB per pixel, +12 at the top (y 100), 0 at the centre (y 220).
    const juce::Rectangle<int> box (30, 100, 44, 240);

    struct Case
    {
        int y;
        float gain;
    };

    // The gain is 12 - 24 x (y - 100) / 240, held within +-12: y 215 gives 12 - 11.5 = 0.5, just
    // outside the dead zone.
    const Case cases[] = {
        { 100, 12.0f }, { 101, 11.9f }, { 220, 0.0f },   { 340, -12.0f },  { 339, -11.9f },
        { 0, 12.0f },   { 99, 12.0f },  { 341, -12.0f }, { 1000, -12.0f }, // outside the box
        { 217, 0.0f },  { 223, 0.0f },                                     // +-0.3 dB: the dead zone
        { 215, 0.5f },  { 225, -0.5f },
    };

    for (const auto& c : cases)
    {
        const auto gain = automix::faderGainAt (c.y, box);
        // Stops the test here, as reading an empty optional below would be undefined.
        ASSERT_TRUE (gain.has_value());
        EXPECT_NEAR (*gain, c.gain, 1.0e-4f) << "y " << c.y;
    }

    // The table's tolerance would let a tiny remainder pass; these two comparisons do not.
    EXPECT_EQ (automix::faderGainAt (220, box), 0.0f) << "exactly 0 in the dead zone";
    EXPECT_EQ (automix::faderGainAt (217, box), 0.0f);
    EXPECT_FALSE (automix::faderGainAt (100, box.withHeight (0)).has_value()) << "no height, no gain";
}
} // namespace

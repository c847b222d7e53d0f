/*
 * Draws drips, panel frames and panel titles into small blank images, then checks the painted
 * pixels and the colours used. The drip tests work out from the same noise values where a droplet
 * should land and look for alpha in just that spot, so they depend on dropletSpots agreeing with
 * drawDrip. The frame and title tests draw through a recording context, which gives the list of
 * colours and the finished pixels from one drawing pass.
 */
#include "tests/support/KitTestSupport.h"

#include "kit/Drip.h"
#include "kit/Fonts.h"
#include "kit/Noise.h"
#include "kit/Palette.h"
#include "kit/Panels.h"

#include <gtest/gtest.h>

namespace
{
using kittest::alphaIn;
using kittest::argbOf;
using kittest::blankImage;

juce::Image dripImage (float x, float y, float length, juce::Colour colour = vorn::palette::kPink)
{
    auto image = blankImage (120, 120);
    juce::Graphics g (image);
    vorn::drawDrip (g, x, y, length, colour);
    return image;
}

// Where the drip's two optional droplets would go, worked out from its noise values.
struct DropletSpots
{
    juce::Rectangle<float> besideBulb, leftOfBase;
    float r3, r6;
};

// The result holds only while these formulas, constants and noise indices match those in drawDrip;
// a change to the drip's geometry has to be repeated here. The seed leaves out y, so moving a drip
// vertically shifts both spots without changing their noise.
DropletSpots dropletSpots (float x, float y, float length)
{
    // Each product is truncated before the sum. With x 30.1 and length 30.05 that is 210 + 390 =
    // 600, while truncating the sum 601.35 would give 601 and quite different noise.
    const int seed = (int) (7.0f * x) + (int) (13.0f * length);
    const auto r = [seed] (int k) { return vorn::noiseHash (seed, k); };
    const float w = 4.4f + r (1);
    const float B = 2.2f * w + 0.08f * length;
    const float T = 4.5f + 0.07f * length;
    const float R = 1.05f * w + 0.035f * length;
    const float cx = x + 2.5f;
    const float ex = cx + 0.07f * length * r (2);
    const float ey = y + length;
    const float left = 2.4f + 0.6f * r (7);

    // The first square starts at least clear of the bulb's right side by the 2.0 gap plus its
    // noise term; the second lies left of the base. The raw r3 and r6 go along because the tests
    // choose their cases by them.
    return { { ex + R + 2.0f + 2.0f * r (8), ey + 0.9f * R, 2.6f, 2.6f },
             { cx - B - 5.0f + 2.0f * r (6), y + 0.4f * T, left, left },
             r (3),
             r (6) };
}

// The context paints into the image while it records, so pixels and colours belong to the same
// drawing. Pass null for the colours when only the pixels matter.
juce::Image
titleImage (const juce::String& title, const juce::String& subtitle, std::vector<juce::Colour>* colours = nullptr)
{
    auto image = blankImage (260, 18);
    kittest::RecordingContext context (image);
    juce::Graphics g (context);
    vorn::drawPanelTitle (g, image.getBounds(), title, subtitle);

    if (colours != nullptr)
        *colours = context.colours;

    return image;
}

// Walks in from the right edge, one full-height column at a time, and returns -1 for an image with
// nothing painted.
int rightmostPaintedColumn (const juce::Image& image)
{
    for (int x = image.getWidth() - 1; x >= 0; --x)
        if (alphaIn (image, { (float) x, 0.0f, 1.0f, (float) image.getHeight() }) > 0)
            return x;
    return -1;
}
} // namespace

TEST (Drip, SameArgumentsGiveIdenticalPixels)
{
    const auto a = dripImage (40.0f, 10.0f, 45.0f);
    const auto b = dripImage (40.0f, 10.0f, 45.0f);
    EXPECT_TRUE (kittest::samePixels (a, b));
    // Two blank images would also be identical, so something must have been painted.
    EXPECT_GT (alphaIn (a, { 0, 0, 120, 120 }), 0);

    // One unit of length changes the seed too, from 280 + 585 = 865 to 280 + 598 = 878, so the
    // noise differs as well as the size.
    EXPECT_FALSE (kittest::samePixels (a, dripImage (40.0f, 10.0f, 46.0f)));
}

TEST (Drip, BulbDropletOnlyBelowLongerDrips)
{
    const float x = 40.0f, y = 10.0f;

    // The limit is strict: 30.0 has no droplet and 30.1 has one. The spot is worked out anew for
    // each length because the seed moves with it, 670 for the first and 671 for the second.
    for (float length : { 30.0f, 30.1f, 31.0f, 52.0f })
    {
        const auto spots = dropletSpots (x, y, length);
        const auto image = dripImage (x, y, length);
        const bool expected = length > 30.0f;

        EXPECT_EQ (alphaIn (image, spots.besideBulb) > 0, expected) << "length " << length;
    }
}

TEST (Drip, LeftBaseDropletFollowsTheThirdNoiseValue)
{
    // Find drips on either side of the rule; r6 < 0 keeps the droplet clear of the body's edge.
    int withDroplet = 0, without = 0;

    // A step of 0.15 in x adds 1.05 to the seed's first product, so every step gets a new seed.
    // The last possible x is 89.85, still inside the 120 pixel image.
    for (int step = 0; step < 400 && (withDroplet < 3 || without < 3); ++step)
    {
        const float x = 30.0f + 0.15f * (float) step;
        const auto spots = dropletSpots (x, 10.0f, 40.0f);

        if (spots.r6 >= 0.0f)
            continue;

        const bool expected = spots.r3 > -0.2f;
        (expected ? withDroplet : without)++;
        EXPECT_EQ (alphaIn (dripImage (x, 10.0f, 40.0f), spots.leftOfBase) > 0, expected)
            << "x " << x << " r3 " << spots.r3;
    }

    // The search may run out of steps before it has three of each kind; without these checks one
    // side of the rule could go untested.
    EXPECT_GE (withDroplet, 3);
    EXPECT_GE (without, 3);
}

TEST (Drip, ColoursOfBodyAndHighlight)
{
    const auto colours = kittest::coloursUsedBy (
        120, 120, [] (juce::Graphics& g) { vorn::drawDrip (g, 40.0f, 10.0f, 40.0f, vorn::palette::kPink); });
    EXPECT_EQ (argbOf (colours), (std::vector<juce::uint32>{ 0xffef45a0, 0x73f487c1 }));
}

TEST (PanelFrame, UnderFrameFillAndOutline)
{
    auto image = blankImage (140, 100);
    kittest::RecordingContext context (image);
    juce::Graphics g (context);
    vorn::drawPanelFrame (g, { 10.0f, 10.0f, 100.0f, 60.0f }, 3);

    // Alpha 0x8c is 140 of 255, about 55 %, and 0x42 is about 26 %. The opaque colour comes
    // second, so it covers the under-frame inside the panel and the pixel below can equal kPanel
    // exactly.
    EXPECT_EQ (argbOf (context.colours), (std::vector<juce::uint32>{ 0x8cef45a0, 0xff241a23, 0x42f7f3eb }));
    EXPECT_EQ (image.getPixelAt (60, 40), vorn::palette::kPanel) << "plain fill inside";
    EXPECT_EQ (image.getPixelAt (5, 5).getAlpha(), 0) << "nothing above-left of the panel";
    // The panel ends at x 110 and y 70. Both probes start two pixels beyond that, so an outline
    // along the edge is not enough to pass.
    EXPECT_GT (alphaIn (image, { 112.0f, 30.0f, 4.0f, 20.0f }), 0) << "the under-frame shows to the right";
    EXPECT_GT (alphaIn (image, { 40.0f, 72.0f, 20.0f, 4.0f }), 0) << "and below";
}

TEST (PanelTitle, SubtitleOnlyWhenItFits)
{
    std::vector<juce::Colour> titleOnlyColours, fittingColours;
    const auto titleOnly = titleImage ("SPECTRUM", {}, &titleOnlyColours);
    const auto tooWide = titleImage ("SPECTRUM", "a subtitle far too long to sit to the right of its title here");
    const auto fitting = titleImage ("SPECTRUM", "tilt 4.5 dB", &fittingColours);

    EXPECT_EQ (argbOf (titleOnlyColours), (std::vector<juce::uint32>{ 0xffe9b94d }));
    // Equal pixels also rule out a shortened or squeezed subtitle.
    EXPECT_TRUE (kittest::samePixels (titleOnly, tooWide)) << "a subtitle that does not fit is left out";

    EXPECT_EQ (argbOf (fittingColours), (std::vector<juce::uint32>{ 0xffe9b94d, 0xffb0a3ad }));
    // The last column is 259, so up to four blank columns are allowed after the final glyph.
    EXPECT_GE (rightmostPaintedColumn (fitting), 255) << "right-aligned in the strip";

    const int titleRight = rightmostPaintedColumn (titleOnly);
    EXPECT_LT (titleRight, (int) std::ceil (vorn::monoFont (10.0f, 0.22f, true).getStringWidthFloat ("SPECTRUM")));
}

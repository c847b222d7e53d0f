/*
 * Pins the noise functions to known values and then checks the wobbly paths point by point, after
 * unpacking a path into a list of elements with their points. The rectangle and line tests compute
 * their expected displacement with valueNoise itself, so they show how the noise is applied, while
 * its actual values are held by the hash and value-noise tests. The path test at the end uses sine
 * formulas and no noise.
 */
#include "kit/Noise.h"
#include "kit/Wobble.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

namespace
{
struct Element
{
    juce::Path::Iterator::PathElementType type;
    std::vector<juce::Point<float>> points;
};

std::vector<Element> elementsOf (const juce::Path& path)
{
    std::vector<Element> elements;

    for (juce::Path::Iterator it (path); it.next();)
    {
        Element e{ it.elementType, {} };
        // All three pairs are read, but an element sets just those it needs, so the count below
        // decides how many are kept: three for a cubic, two for a quadratic, none for a close and
        // one for a start or a line.
        const juce::Point<float> all[] = { { it.x1, it.y1 }, { it.x2, it.y2 }, { it.x3, it.y3 } };
        const int count = it.elementType == juce::Path::Iterator::cubicTo       ? 3
                          : it.elementType == juce::Path::Iterator::quadraticTo ? 2
                          : it.elementType == juce::Path::Iterator::closePath   ? 0
                                                                                : 1;
        e.points.assign (all, all + count);
        elements.push_back (e);
    }

    return elements;
}

// The vertices of a polyline path, in order (sub-path start and line-tos).
std::vector<juce::Point<float>> verticesOf (const juce::Path& path)
{
    std::vector<juce::Point<float>> vertices;

    // The type is tested before points[0] is read, as a close has no points.
    for (const auto& e : elementsOf (path))
        if (e.type == juce::Path::Iterator::startNewSubPath || e.type == juce::Path::Iterator::lineTo)
            vertices.push_back (e.points[0]);

    return vertices;
}

bool endsClosed (const juce::Path& path)
{
    const auto elements = elementsOf (path);
    return ! elements.empty() && elements.back().type == juce::Path::Iterator::closePath;
}
} // namespace

TEST (NoiseHash, KnownValues)
{
    struct Case
    {
        int seed, n;
        float expected;
        const char* what;
    };
    // h / 32767.5 - 1 takes h from 0..65535 to -1..1; 42021 gives 1.2823987 - 1. The decimals
    // further down check the same results without the formula.
    const Case cases[] = {
        { 0, 0, -1.0f, "v is 0, so h is 0" },
        { 0, 1, 42021.0f / 32767.5f - 1.0f, "folds to h = 42021" },
        { 1, 0, 29142.0f / 32767.5f - 1.0f, "folds to h = 29142" },
    };

    for (const auto& c : cases)
        EXPECT_FLOAT_EQ (vorn::noiseHash (c.seed, c.n), c.expected) << c.what;

    EXPECT_NEAR (vorn::noiseHash (0, 1), 0.2823987f, 1e-6f);
    EXPECT_NEAR (vorn::noiseHash (1, 0), -0.1106431f, 1e-6f);
}

TEST (NoiseHash, StaysInRangeAcrossWrappingInputs)
{
    // At the extremes of int plain signed arithmetic would overflow, which C++ leaves undefined,
    // so these pairs check that the result stays in range there too.
    const int values[] = { INT_MIN, INT_MIN + 1, -123456789, -1, 0, 1, 7, 65535, 987654321, INT_MAX };

    for (int seed : values)
        for (int n : values)
        {
            const float h = vorn::noiseHash (seed, n);
            EXPECT_GE (h, -1.0f) << seed << ", " << n;
            EXPECT_LE (h, 1.0f) << seed << ", " << n;
            EXPECT_EQ (h, vorn::noiseHash (seed, n)) << "a pure function";
        }
}

TEST (ValueNoise, MatchesTheHashAtIntegersAndEasesBetween)
{
    // Halfway between the hashes at 0 and 1: (-1 + 0.2823987) / 2 = -0.3588006.
    EXPECT_NEAR (vorn::valueNoise (0, 0.5f), -0.3588006f, 1e-6f);

    // -3 is there for the rounding: -3 + 1e-3 must belong to the cell from -3 to -2, and cutting
    // towards zero would pick -2 as its start.
    for (int seed : { 0, 3, -17 })
        for (int i : { -3, 0, 1, 12 })
        {
            EXPECT_EQ (vorn::valueNoise (seed, (float) i), vorn::noiseHash (seed, i));
            // Zero slope at the integers: a step of 1e-3 moves the value by far less than 1e-3.
            EXPECT_NEAR (vorn::valueNoise (seed, (float) i + 1e-3f), vorn::noiseHash (seed, i), 1e-4f);
            // Coming from below, the value has to meet the next hash. A straight blend between
            // hashes 1 apart would be off by 1e-3 here, ten times the tolerance.
            EXPECT_NEAR (vorn::valueNoise (seed, (float) i + 1.0f - 1e-3f), vorn::noiseHash (seed, i + 1), 1e-4f);
        }
}

TEST (WobblyRect, CornersExactAndSidesDisplacedInwardsWithARunningCounter)
{
    // 28 x 10: every side gets 2 segments (28 / 14 and the minimum), so 8 vertices.
    const int seed = 5;
    const float amp = 3.0f;
    const auto path = vorn::wobblyRect ({ 10.0f, 20.0f, 28.0f, 10.0f }, seed, amp);
    const auto v = verticesOf (path);

    ASSERT_EQ (v.size(), 8u);
    EXPECT_TRUE (endsClosed (path));
    EXPECT_EQ (elementsOf (path).front().type, juce::Path::Iterator::startNewSubPath);

    const juce::Point<float> corners[] = { { 10, 20 }, { 38, 20 }, { 38, 30 }, { 10, 30 } };
    // Even indices are corners, clockwise from the top left, and odd ones are the mid-points
    // between them.
    for (int c = 0; c < 4; ++c)
        EXPECT_EQ (v[(size_t) (2 * c)], corners[c]) << "corner " << c;

    // Mid-points move along the inward normal by amplitude x noise at 0.9 x (k + i).
    const auto d = [&] (float t) { return amp * vorn::valueNoise (seed, t); };
    // The counter goes on from side to side: k is 0, 2, 4, 6 and i is 1, so the noise is taken at
    // 0.9 times 1, 3, 5 and 7. Inwards is down, left, up and right in turn.
    const juce::Point<float> mids[] = { { 24.0f, 20.0f + d (0.9f * 1) },
                                        { 38.0f - d (0.9f * 3), 25.0f },
                                        { 24.0f, 30.0f - d (0.9f * 5) },
                                        { 10.0f + d (0.9f * 7), 25.0f } };
    for (int s = 0; s < 4; ++s)
    {
        EXPECT_NEAR (v[(size_t) (2 * s + 1)].x, mids[s].x, 1e-4f) << "side " << s;
        EXPECT_NEAR (v[(size_t) (2 * s + 1)].y, mids[s].y, 1e-4f) << "side " << s;
    }
}

TEST (WobblyRect, SegmentCountsFollowTheSideLengths)
{
    struct Case
    {
        juce::Rectangle<float> area;
        size_t vertices;
        const char* what;
    };
    // Sides are divided by 14 and cut to a whole number, at least 2: 50 / 14 = 3.57 gives 3. A
    // closed path does not repeat its start, so vertices equal segments.
    const Case cases[] = {
        { { 0, 0, 100, 50 }, 20, "7 + 3 + 7 + 3 segments" },
        { { 0, 0, 14, 14 }, 8, "the minimum of 2 per side" },
        { { 0, 0, 42, 1 }, 10, "3 + 2 + 3 + 2" },
    };

    for (const auto& c : cases)
        EXPECT_EQ (verticesOf (vorn::wobblyRect (c.area, 1, 2.0f)).size(), c.vertices) << c.what;
}

TEST (WobblyRect, DegenerateSides)
{
    // Width 0: the top and bottom sides are skipped and do not advance the noise counter.
    const int seed = 9;
    const float amp = 2.0f;
    const auto v = verticesOf (vorn::wobblyRect ({ 10.0f, 20.0f, 0.0f, 30.0f }, seed, amp));

    ASSERT_EQ (v.size(), 4u);
    EXPECT_EQ (v[0], juce::Point<float> (10, 20));
    // The right side comes first here, so its mid-point has counter 1 instead of 3, and the left
    // side's has 3.
    EXPECT_NEAR (v[1].x, 10.0f - amp * vorn::valueNoise (seed, 0.9f * 1), 1e-4f);
    EXPECT_EQ (v[2], juce::Point<float> (10, 50));
    EXPECT_NEAR (v[3].x, 10.0f + amp * vorn::valueNoise (seed, 0.9f * 3), 1e-4f);

    const auto empty = vorn::wobblyRect ({ 10.0f, 20.0f, 0.0f, 0.0f }, seed, amp);
    EXPECT_TRUE (elementsOf (empty).empty());
}

TEST (WobblyLine, PointCountsAndDisplacedEnds)
{
    // A line of no length has no direction and so no normal; the path stays empty.
    EXPECT_TRUE (elementsOf (vorn::wobblyLine ({ 5, 5 }, { 5, 5 }, 3, 1.0f)).empty());

    // 30 px: 2 segments, 3 points, every one displaced along the normal (0, 1), left open.
    const int seed = 7;
    const float amp = 2.0f;
    const auto path = vorn::wobblyLine ({ 0, 10 }, { 30, 10 }, seed, amp);
    const auto v = verticesOf (path);

    ASSERT_EQ (v.size(), 3u);
    EXPECT_FALSE (endsClosed (path));
    const float xs[] = { 0.0f, 15.0f, 30.0f };
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_NEAR (v[(size_t) i].x, xs[i], 1e-4f);
        EXPECT_NEAR (v[(size_t) i].y, 10.0f + amp * vorn::valueNoise (seed, 0.8f * (float) i), 1e-4f);
    }
    EXPECT_NE (v[0].y, 10.0f) << "the start point wanders too";

    // A longer, vertical rule: 100 / 12 gives 8 segments.
    EXPECT_EQ (verticesOf (vorn::wobblyLine ({ 0, 0 }, { 0, 100 }, 1, 1.0f)).size(), 9u);
}

TEST (WobblePath, DisplacesEveryPointAndKeepsTheStructure)
{
    juce::Path source;
    source.startNewSubPath (10, 20);
    source.lineTo (40, 25);
    source.quadraticTo (50, 30, 60, 45);
    source.cubicTo (70, 50, 80, 55, 90, 65);
    source.closeSubPath();
    // Differs from the default of juce::Path, so a result that did not copy the rule would be
    // caught.
    source.setUsingNonZeroWinding (false);

    const float phase = 13.0f, ampX = 1.4f, ampY = 1.0f;
    const auto result = vorn::wobblePath (source, phase, ampX, ampY);
    const auto before = elementsOf (source);
    const auto after = elementsOf (result);

    EXPECT_FALSE (result.isUsingNonZeroWinding());
    ASSERT_EQ (before.size(), after.size());

    for (size_t e = 0; e < before.size(); ++e)
    {
        ASSERT_EQ (before[e].type, after[e].type);
        ASSERT_EQ (before[e].points.size(), after[e].points.size());

        for (size_t p = 0; p < before[e].points.size(); ++p)
        {
            const auto src = before[e].points[p];
            // Both offsets come from the source point, not from the x just moved. For (10, 20) the
            // angles are 14.62 and 9.9, which gives about (11.24, 19.54). Control points of the
            // curves move by the same rule.
            const float x = src.x + ampX * std::sin (0.012f * src.x + 0.075f * src.y + phase);
            const float y = src.y + ampY * std::sin (0.04f * src.x + 0.02f * src.y + 0.7f * phase);
            EXPECT_FLOAT_EQ (after[e].points[p].x, x) << "element " << e << " point " << p;
            EXPECT_FLOAT_EQ (after[e].points[p].y, y) << "element " << e << " point " << p;
        }
    }
}

/*
 * Walks the rectangle clockwise from its top left corner, one side at a time. Each side adds its
 * exact starting corner and then its inner points, pushed along the normal by noise; its end
 * corner comes from the next side or from closing the path.
 */
#include "Wobble.h"

namespace vorn
{
juce::Path wobblyRect (juce::Rectangle<float> area, int seed, float amplitude, float segmentLength)
{
    // The noise runs on around the outline so that neighbouring sides never repeat each other.
    constexpr float kNoiseStep = 0.9f;

    const juce::Point<float> corners[] = {
        area.getTopLeft(), area.getTopRight(), area.getBottomRight(), area.getBottomLeft()
    };
    constexpr int kNumCorners = (int) std::size (corners);

    juce::Path path;
    bool started = false;
    int k = 0;

    for (int side = 0; side < kNumCorners; ++side)
    {
        const auto a = corners[side];
        const auto b = corners[(side + 1) % kNumCorners];
        const float len = a.getDistanceFrom (b);

        // Also skips a NaN length, and keeps the division by len below valid.
        if (! (len > 0.0f))
            continue;

        // A side of 100 px at 14 px gets 7 segments; one of 20 px still gets 2, so it has a point
        // that can move.
        const int n = juce::jmax (2, (int) (len / segmentLength));
        const auto dir = (b - a) / len;
        const juce::Point<float> normal (-dir.y, dir.x); // points inwards for this corner order

        if (started)
            path.lineTo (a);
        else
            path.startNewSubPath (a);

        started = true;

        for (int i = 1; i < n; ++i)
        {
            const auto p = a + dir * ((float) i / (float) n * len);
            const float d = amplitude * valueNoise (seed, kNoiseStep * (float) (k + i));
            path.lineTo (p + normal * d);
        }

        // After a side of 7 segments, which used steps 1 to 6, the next side starts at step 8.
        k += n;
    }

    if (started)
        path.closeSubPath();

    return path;
}
} // namespace vorn

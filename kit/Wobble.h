#pragma once

#include "kit/Noise.h"

#include <juce_graphics/juce_graphics.h>

// Outlines and rules that wander a little, as if drawn by hand.
namespace vorn
{
// A closed outline whose corners stay exact while the edges between them wander by up to
// `amplitude` pixels, in segments of about `segmentLength` pixels.
juce::Path wobblyRect (juce::Rectangle<float> area, int seed, float amplitude, float segmentLength = 14.0f);

// An open rule from `from` to `to` in segments of about 12 px; the ends wander too. Callers
// stroke it 1 px wide.
inline juce::Path wobblyLine (juce::Point<float> from, juce::Point<float> to, int seed, float amplitude)
{
    constexpr float kSegmentLength = 12.0f;
    constexpr float kNoiseStep = 0.8f;

    juce::Path path;
    const auto delta = to - from;
    const float len = from.getDistanceFrom (to);

    if (! (len > 0.0f))
        return path;

    const int n = juce::jmax (2, (int) (len / kSegmentLength));
    const auto dir = delta / len;
    const juce::Point<float> normal (-dir.y, dir.x);

    for (int i = 0; i <= n; ++i)
    {
        const auto p = from + dir * (len * (float) i / (float) n) +
                       normal * (amplitude * valueNoise (seed, kNoiseStep * (float) i));

        if (i == 0)
            path.startNewSubPath (p);
        else
            path.lineTo (p);
    }

    return path;
}

// The source path with every point moved along two sine fields; gives lettering a hand-made
// shimmer that depends only on `phase`.
inline juce::Path wobblePath (const juce::Path& source, float phase, float ampX, float ampY)
{
    const auto displace = [=] (float x, float y)
    {
        return juce::Point<float> (x + ampX * std::sin (0.012f * x + 0.075f * y + phase),
                                   y + ampY * std::sin (0.04f * x + 0.02f * y + 0.7f * phase));
    };

    juce::Path result;
    result.setUsingNonZeroWinding (source.isUsingNonZeroWinding());

    for (juce::Path::Iterator it (source); it.next();)
    {
        switch (it.elementType)
        {
        case juce::Path::Iterator::startNewSubPath:
            result.startNewSubPath (displace (it.x1, it.y1));
            break;
        case juce::Path::Iterator::lineTo:
            result.lineTo (displace (it.x1, it.y1));
            break;
        case juce::Path::Iterator::quadraticTo:
            result.quadraticTo (displace (it.x1, it.y1), displace (it.x2, it.y2));
            break;
        case juce::Path::Iterator::cubicTo:
            result.cubicTo (displace (it.x1, it.y1), displace (it.x2, it.y2), displace (it.x3, it.y3));
            break;
        case juce::Path::Iterator::closePath:
            result.closeSubPath();
            break;
        }
    }

    return result;
}
} // namespace vorn

#include "Goniometer.h"

#include <cmath>

namespace vorn::goniometer
{
namespace
{
    constexpr juce::uint8 kFadeAlpha = 0x4c;
    const juce::Colour kTraceColour{ 0xd9e9b94d };
    constexpr float kTraceThickness = 1.5f;

    // About 110 segments per set, whatever its size: every ninth of 1024 pairs.
    constexpr int kSegmentsPerSet = 110;

    // How far outside the image a segment may reach before it is cut: beyond the stroke's
    // half-width and the rasteriser's anti-aliasing, so what shows is unchanged.
    constexpr double kClipMargin = 4.0;

    // Cuts the segment a-b to the square lo..hi in both axes (Liang-Barsky), keeping its
    // direction. Samples may reach 1e6, which puts points ~1e8 px away: far beyond what the
    // renderer's fixed-point edge tables hold, so they must never reach it. False when nothing
    // of the segment lies inside.
    bool clipToSquare (juce::Point<double>& a, juce::Point<double>& b, double lo, double hi)
    {
        const double dx = b.x - a.x;
        const double dy = b.y - a.y;
        double t0 = 0.0;
        double t1 = 1.0;

        const auto edge = [&] (double p, double q)
        {
            if (p == 0.0)
                return q >= 0.0;

            const double t = q / p;

            if (p < 0.0)
            {
                if (t > t1)
                    return false;
                t0 = juce::jmax (t0, t);
            }
            else
            {
                if (t < t0)
                    return false;
                t1 = juce::jmin (t1, t);
            }

            return true;
        };

        if (! (edge (-dx, a.x - lo) && edge (dx, hi - a.x) && edge (-dy, a.y - lo) && edge (dy, hi - a.y)))
            return false;

        const auto start = a;
        a = { start.x + t0 * dx, start.y + t0 * dy };
        b = { start.x + t1 * dx, start.y + t1 * dy };
        return true;
    }

    bool isFinite (juce::Point<double> p)
    {
        return std::isfinite (p.x) && std::isfinite (p.y);
    }
} // namespace

float radiusFor (int size)
{
    return (float) size / 2.0f - kEdgeMargin;
}

juce::Point<double> pointOf (float left, float right, int size)
{
    const double half = (double) size / 2.0;
    const double r = (double) radiusFor (size);
    return { half + ((double) right - (double) left) * 0.5 * r, half - ((double) left + (double) right) * 0.5 * r };
}

void fadeAndTrace (
    juce::Image& image, juce::Colour background, const float* left, const float* right, int count, int capacity)
{
    juce::Graphics g (image);
    g.fillAll (background.withAlpha (kFadeAlpha));

    count = juce::jlimit (0, capacity, count);

    if (count < 2)
        return;

    const int size = image.getWidth();
    const int step = juce::jmax (1, count / kSegmentsPerSet);
    const double lo = -kClipMargin;
    const double hi = (double) size + kClipMargin;

    g.setColour (kTraceColour);
    auto previous = pointOf (left[0], right[0], size);

    for (int i = step; i < count; i += step)
    {
        const auto current = pointOf (left[i], right[i], size);
        auto a = previous;
        auto b = current;
        previous = current;

        // A pair that is not a number breaks the trace instead of bending it.
        if (isFinite (a) && isFinite (b) && clipToSquare (a, b, lo, hi))
            g.drawLine ({ a.toFloat(), b.toFloat() }, kTraceThickness);
    }
}
} // namespace vorn::goniometer

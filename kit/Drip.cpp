/*
 * Draws a paint drip as filled shapes in two passes. makeShape first turns position and length
 * into one set of measurements, and bodyPath and fillDroplets both read from it, so the parts stay
 * joined when a measurement changes. drawDrip paints the body, bulb and droplets in the given
 * colour, then lays the lighter streak and glint over them.
 */
#include "Drip.h"

#include "Noise.h"

namespace vorn
{
namespace
{
    constexpr float kHighlightBrightening = 0.55f;
    constexpr float kHighlightAlpha = 0.45f;
    constexpr float kStreakThickness = 1.2f;
    constexpr float kGlintSize = 1.9f;
    constexpr float kBulbDropletMinLength = 30.0f;
    constexpr float kLeftDropletMinNoise = -0.2f;

    struct DripShape
    {
        float r[9]; // r[1..8]: the drip's noise values
        float w, q, B, T, R;
        float y, L;
        float cx, ex, ey;
    };

    DripShape makeShape (float x, float y, float length)
    {
        DripShape s{};
        // The casts drop fractions, so a tiny move can keep the same noise: x = 10 and length = 40
        // give 70 + 520 = 590, and x = 10.1 gives 590 too.
        const int seed = (int) (7.0f * x) + (int) (13.0f * length);

        for (int k = 1; k <= 8; ++k)
            s.r[k] = noiseHash (seed, k);

        s.y = y;
        s.L = length;
        s.w = 4.4f + s.r[1];
        s.q = 0.55f * s.w;
        // With r[1] = 0 and length = 40, w is 4.4, B is 9.68 + 3.2 = 12.88 and R is 4.62 + 1.4 =
        // 6.02; a negative length adds nothing to B.
        s.B = 2.2f * s.w + juce::jmax (0.0f, 0.08f * length);
        s.T = 4.5f + 0.07f * length;
        s.R = 1.05f * s.w + 0.035f * length;
        s.cx = x + 2.5f;
        s.ex = s.cx + 0.07f * length * s.r[2];
        s.ey = y + length;
        return s;
    }

    juce::Path bodyPath (const DripShape& s)
    {
        const float cx = s.cx, ex = s.ex, ey = s.ey, y = s.y, L = s.L;
        const float w = s.w, q = s.q, B = s.B, T = s.T, R = s.R;

        juce::Path body;
        body.startNewSubPath (cx - B, y);
        body.cubicTo (cx - B, y + 0.85f * T, cx - 1.8f * w, y + T, cx - 0.5f * w, y + T + 1.5f);
        // The sides stop 0.6 R above the bulb's centre, inside the bulb, which covers the flat
        // end.
        body.cubicTo (cx - q, y + 0.35f * L, ex - 0.55f * q, y + 0.62f * L, ex - 0.5f * q, ey - 0.6f * R);
        body.lineTo (ex + 0.5f * q, ey - 0.6f * R);
        body.cubicTo (ex + 0.55f * q, y + 0.62f * L, cx + q, y + 0.35f * L, cx + 0.5f * w, y + T + 1.5f);
        body.cubicTo (cx + 1.8f * w, y + T, cx + B, y + 0.85f * T, cx + B, y);
        body.closeSubPath();
        return body;
    }

    void fillDroplets (juce::Graphics& g, const DripShape& s)
    {
        const float* r = s.r;

        g.fillEllipse (s.cx + s.B + 3.0f + 2.0f * r[4], s.y + 0.6f * s.T, 3.2f + r[5], 3.2f + r[5]);

        if (r[3] > kLeftDropletMinNoise)
        {
            const float d = 2.4f + 0.6f * r[7];
            g.fillEllipse (s.cx - s.B - 5.0f + 2.0f * r[6], s.y + 0.4f * s.T, d, d);
        }

        if (s.L > kBulbDropletMinLength)
            g.fillEllipse (s.ex + s.R + 2.0f + 2.0f * r[8], s.ey + 0.9f * s.R, 2.6f, 2.6f);
    }
} // namespace

void drawDrip (juce::Graphics& g, float x, float y, float length, juce::Colour colour)
{
    const auto s = makeShape (x, y, length);

    g.setColour (colour);
    g.fillPath (bodyPath (s));
    // Starting 1.15 R above ey and 2.3 R tall, the bulb is centred on ey.
    g.fillEllipse (s.ex - s.R, s.ey - 1.15f * s.R, 2.0f * s.R, 2.3f * s.R);
    fillDroplets (g, s);

    g.setColour (colour.brighter (kHighlightBrightening).withMultipliedAlpha (kHighlightAlpha));
    g.drawLine ({ s.cx - 0.15f * s.w, s.y + s.T + 4.0f, s.ex - 0.15f * s.q, s.ey - 1.6f * s.R }, kStreakThickness);
    g.fillEllipse (s.ex - 0.45f * s.R - 0.8f, s.ey - 0.35f * s.R - 0.8f, kGlintSize, kGlintSize);
}
} // namespace vorn

// Everything the overlay shows of a relay came from another process: names, spectra and sample
// rates may be anything. Tracks here are added directly, worse than the hub's snapshot ever
// delivers, and every drawing must stay finite, inside the view and free of "nan".
#include "OverlayTestSupport.h"
#include "PaintRecorder.h"

#include "editor/views/MultiTrackOverlay.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace overlaytest;
using viewtest::recordPaint;

namespace
{
constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

Spectrum filledWith (float value)
{
    Spectrum s;
    s.fill (value);
    return s;
}

// Even bins get `a` and odd bins `b`, so `alternating (kNaN, 1.0f)` puts NaN in bins 0, 2, 4 and
// so on, with a valid value between each pair.
Spectrum alternating (float a, float b)
{
    Spectrum s;
    for (size_t k = 0; k < s.size(); ++k)
        s[k] = k % 2 == 0 ? a : b;
    return s;
}

// All four numbers are checked, since a rectangle can have a finite origin and still a NaN or
// infinite size.
bool finite (juce::Rectangle<float> r)
{
    return std::isfinite (r.getX()) && std::isfinite (r.getY()) && std::isfinite (r.getWidth()) &&
           std::isfinite (r.getHeight());
}

struct Odd
{
    juce::String name;
    Spectrum spectrum;
    double sampleRate;
};

// Ten entries, one more than the nine labels the test below expects, so the last one shows what
// happens past that limit. 1.0e38f is finite but overflows a float once squared, and 1.0e-40f lies
// below the smallest normal float, about 1.2e-38.
std::vector<Odd> oddTracks()
{
    return {
        { "", filledWith (kNaN), std::numeric_limits<double>::quiet_NaN() },
        { juce::String::repeatedString ("W", 5000), filledWith (kInf), 48000.0 },
        { "line\nbreak\ttab\r", filledWith (-kInf), std::numeric_limits<double>::infinity() },
        { juce::String (juce::CharPointer_UTF8 ("\xf0\x9f\xa5\x81 \xd8\xb7\xd8\xa8\xd9\x84 e\xcc\x81")),
          filledWith (1.0e38f),
          -44100.0 },
        { "Denormal", filledWith (1.0e-40f), 1.0e-300 },
        { "Negative", filledWith (-0.5f), 1.0e300 },
        { "Holes", alternating (kNaN, 1.0f), 1.0 },
        { "Fast", filledWith (0.1f), 8.0e6 },
        { "Zero rate", filledWith (0.1f), 0.0 },
        { "Tenth", filledWith (0.1f), 48000.0 },
    };
}
} // namespace

TEST (OverlayNonsense, OddTracksDrawFiniteShapesAndTextsInsideTheView)
{
    MultiTrackOverlay overlay;
    // Gives the keys "relay:1" to "relay:10". They must differ, or the set of hidden keys at the
    // end would count fewer than nine.
    std::uint32_t id = 1;
    for (const auto& odd : oddTracks())
        overlay.addTrack (odd.name,
                          odd.spectrum.data(),
                          odd.sampleRate,
                          juce::Colour (0xffe9b94d),
                          "relay:" + juce::String (id++),
                          true);
    overlay.clashThreshDb = -36.0f;
    overlay.cbAssist = true;

    for (const int style : { 0, 1 })
    {
        for (const int x : { 0, 1, 300, 700, kWidth - 1 })
        {
            overlay.labelStyle = style;
            overlay.hoverPos = { x, 50 };
            const auto paint = recordPaint (overlay, kWidth, kHeight);
            const auto what = "style " + std::to_string (style) + ", cursor at " + std::to_string (x);

            for (const auto& r : paint->rects)
                EXPECT_TRUE (finite (r.area)) << what << ": " << r.area.toString();
            for (const auto& p : paint->paths)
                EXPECT_TRUE (finite (p.path.getBounds())) << what;

            for (const auto& t : paint->texts())
            {
                EXPECT_TRUE (std::isfinite (t.origin.x) && std::isfinite (t.origin.y)) << what;
                // Upper case catches "nan" and "NaN" alike. Track names are searched too, so a
                // name in `oddTracks` that contains "nan" or "inf" would fail here without any bad
                // number.
                const auto upper = t.text.toUpperCase();
                EXPECT_FALSE (upper.contains ("NAN")) << what << ": " << t.text;
                EXPECT_TRUE (! upper.contains ("INF") || t.text == "-INF") << what << ": " << t.text;
            }

            EXPECT_LE (overlay.hitZones.size(), 9u) << what;
            // Only style 0 has to reach nine zones; style 1 may have fewer, but not more.
            EXPECT_TRUE (style == 1 || overlay.hitZones.size() == 9u) << what << ": a chip for each of the first nine";
            for (const auto& zone : overlay.hitZones)
            {
                EXPECT_TRUE (overlay.getLocalBounds().contains (zone.area)) << what << ": " << zone.area.toString();
                EXPECT_LE (zone.area.getWidth(), 142) << what;
                // Ten tracks were added, so index 9, the tenth, must have no zone.
                EXPECT_LT (zone.trackIndex, 9u) << what;
            }
        }
    }

    // Whatever they say, clicking every label still toggles its own track.
    overlay.labelStyle = 0;
    // The loop above ended in style 1, and the zones belong to the last paint, so style 0 needs a
    // fresh one before the clicks.
    recordPaint (overlay, kWidth, kHeight);
    const auto zones = overlay.hitZones;
    for (const auto& zone : zones)
        overlay.mouseDown (viewtest::mouseAt (overlay, zone.area.getCentre()));
    // A second click on the same track would show it again and drop its key, so nine keys mean
    // that nine different tracks were hit.
    EXPECT_EQ (overlay.hiddenKeys.size(), 9u);
}

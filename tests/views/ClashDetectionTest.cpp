#include "OverlayTestSupport.h"

#include "editor/views/ClashDetection.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

using overlaytest::kRate;
using overlaytest::spikeAt;

namespace
{
using Flags = std::array<bool, vorn::kClashBands>;

Flags onlyBands (std::initializer_list<int> bands)
{
    Flags flags{};
    for (const int b : bands)
        flags[(size_t) b] = true;
    return flags;
}

std::string describe (const Flags& flags)
{
    std::string text;
    for (int b = 0; b < vorn::kClashBands; ++b)
        if (flags[(size_t) b])
            text += std::to_string (b) + " ";
    return text.empty() ? "none" : text;
}

vorn::ClashCurve relay (const overlaytest::Spectrum& s)
{
    return { s.data(), overlaytest::kBins, kRate, true, false };
}

// Band 14 runs from 825 Hz to 1076 Hz; its probes lie at about 847, 893, 942, 994 and 1048 Hz.
// Each of these two relays has its energy in the one bin nearest to a different probe, whose
// 1/12-octave band holds the whole of it: the first probe (bin 72, 843.75 Hz) and the last (bin
// 89, 1042.97 Hz). A bin's power spreads over the bins either side of it and no further, so no
// other probe, in this band or the next, sees either relay.
constexpr float kSpikeMag = 0.1f;
const auto kLowSpike = spikeAt (843.75, kSpikeMag);
const auto kHighSpike = spikeAt (1042.97, kSpikeMag);

// The level each relay reaches at its probe: the whole spike, 20 log10 (0.1) + calibration + 26.
float spikeLevel (float calDb)
{
    return 20.0f * std::log10 (kSpikeMag) + calDb + 26.0f;
}
} // namespace

TEST (ClashDetection, ProbesLieAtTheTenthsOfEachBand)
{
    struct Case
    {
        int band, probe;
        double hz, tolerance;
    };
    // Band 14 as the definition lists it; the first and last probes of the axis from the formula
    // 20 x 1000^((b + 0.1 + 0.2 k) / 26).
    const Case cases[] = {
        { 14, 0, 847.0, 1.0 },   { 14, 1, 893.0, 1.0 },
        { 14, 2, 942.0, 1.0 },   { 14, 3, 994.0, 1.0 },
        { 14, 4, 1048.0, 1.0 },  { 0, 0, 20.5385, 1e-3 },
        { 25, 4, 19475.6, 0.1 }, { 13, 2, 20.0 * std::pow (1000.0, 13.5 / 26.0), 1e-2 },
    };

    for (const auto& c : cases)
        EXPECT_NEAR (vorn::clashProbeHz (c.band, c.probe), c.hz, c.tolerance)
            << "band " << c.band << " probe " << c.probe;
}

TEST (ClashDetection, TwoActiveCurvesAboveTheThresholdInOneBand)
{
    const float level = spikeLevel (0.0f);
    const auto loud = overlaytest::bandOf (20.0, 20000.0, 1.0f); // every band, far above the threshold
    const vorn::ClashCurve low = relay (kLowSpike), high = relay (kHighSpike);
    const vorn::ClashCurve main{ loud.data(), overlaytest::kBins, kRate, true, true };
    vorn::ClashCurve hiddenLow = low;
    hiddenLow.visible = false;
    const vorn::ClashCurve empty{ nullptr, overlaytest::kBins, kRate, true, false };
    const vorn::ClashCurve oneBin{ loud.data(), 1, kRate, true, false };

    struct Case
    {
        const char* what;
        std::vector<vorn::ClashCurve> curves;
        float threshold, cal;
        Flags expected;
    };
    const Case cases[] = {
        { "loud at different probes of band 14", { low, high }, -12.0f, 0.0f, onlyBands ({ 14 }) },
        { "a level equal to the threshold does not count", { low, high }, level, 0.0f, onlyBands ({}) },
        { "just below it does",
          { low, high },
          std::nextafter (level, -std::numeric_limits<float>::infinity()),
          0.0f,
          onlyBands ({ 14 }) },
        { "the calibration raises the levels", { low, high }, level + 5.0f, 10.0f, onlyBands ({ 14 }) },
        { "... and lowers them", { low, high }, -12.0f, -20.0f, onlyBands ({}) },
        { "one relay hidden", { hiddenLow, high }, -12.0f, 0.0f, onlyBands ({}) },
        { "the main curve never counts", { main, high }, -12.0f, 0.0f, onlyBands ({}) },
        { "the main curve beside two relays", { main, low, high }, -12.0f, 0.0f, onlyBands ({ 14 }) },
        { "a curve without magnitudes", { empty, high }, -12.0f, 0.0f, onlyBands ({}) },
        { "a curve of one bin has nothing to measure", { oneBin, high }, -12.0f, 0.0f, onlyBands ({}) },
        { "a single curve", { high }, -100.0f, 0.0f, onlyBands ({}) },
        { "no curves", {}, -100.0f, 0.0f, onlyBands ({}) },
    };

    for (const auto& c : cases)
    {
        const auto found = vorn::findClashBands (c.curves, c.threshold, c.cal);
        EXPECT_EQ (describe (found), describe (c.expected)) << c.what;
    }
}

TEST (ClashDetection, BroadTracksClashWhereTheyOverlap)
{
    // Two relays with energy over a range of bands each; they overlap in bands 16 to 18. A band
    // counts as soon as one probe sees the energy: the ranges start 0.3 into their first band
    // and end 0.7 into their last, clear of the neighbours' probe bands.
    const auto first = overlaytest::bandOf (overlaytest::bandHz (12.3), overlaytest::bandHz (18.7), 1.0f);
    const auto second = overlaytest::bandOf (overlaytest::bandHz (16.3), overlaytest::bandHz (21.7), 1.0f);
    const auto third = overlaytest::bandOf (overlaytest::bandHz (20.3), overlaytest::bandHz (21.7), 1.0f);

    EXPECT_EQ (describe (vorn::findClashBands ({ relay (first), relay (second) }, -12.0f, 0.0f)),
               describe (onlyBands ({ 16, 17, 18 })));
    EXPECT_EQ (describe (vorn::findClashBands ({ relay (first), relay (second), relay (third) }, -12.0f, 0.0f)),
               describe (onlyBands ({ 16, 17, 18, 20, 21 })))
        << "any two of three";
}

TEST (ClashDetection, NonsenseFromAnotherProcessNeverClashes)
{
    // Magnitudes that are not numbers count as no energy; sample rates that make no sense
    // leave nothing to measure.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const auto nanSpectrum = overlaytest::bandOf (20.0, 20000.0, nan);
    const auto loud = overlaytest::bandOf (20.0, 20000.0, 1.0f);

    for (const double rate : { 0.0, -48000.0, (double) nan, std::numeric_limits<double>::infinity(), 1e300, 1e-300 })
    {
        const vorn::ClashCurve odd{ loud.data(), overlaytest::kBins, rate, true, false };
        EXPECT_EQ (describe (vorn::findClashBands ({ odd, relay (loud) }, -36.0f, 0.0f)), "none") << "rate " << rate;
    }

    EXPECT_EQ (describe (vorn::findClashBands ({ relay (nanSpectrum), relay (loud) }, -36.0f, 0.0f)), "none");
}

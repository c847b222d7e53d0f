/*
 * Checks the energy measured in a frequency band of a magnitude spectrum, and the note name given
 * to a frequency. The spectra are made so that the right answer has a closed form: bins are rate /
 * (2 x bins) hertz wide, a band reaches half its octaves to either side of its centre, and the
 * result is the root of the power integrated over bins. Input that cannot be measured or named
 * must give exactly 0 or an empty name.
 */
#include "kit/SpectrumHelpers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace
{
// At 48 kHz these bins are 24000 / 2048 = 11.71875 Hz wide; the bin positions quoted in the cases
// follow from that.
constexpr int kBins = 2048;
constexpr double kRate = 48000.0;

// With level 1 the power is 1 everywhere, so a band's expected result is simply the square root of
// its width in bins.
std::vector<float> flatSpectrum (float level = 1.0f)
{
    return std::vector<float> (kBins, level);
}

// Magnitudes whose power rises linearly with the bin (power p at bin p), so the integrated
// power of any band from lo to hi is (hi^2 - lo^2) / 2, with no need to follow the bins.
std::vector<float> linearPowerSpectrum (int bins)
{
    std::vector<float> mags ((size_t) bins);
    for (int i = 0; i < bins; ++i)
        mags[(size_t) i] = std::sqrt ((float) i);
    return mags;
}
} // namespace

TEST (BandEnergyMag, FlatSpectrumBands)
{
    const auto mags = flatSpectrum();

    struct Case
    {
        float centre, octaves, expected;
        const char* what;
    };
    // The first band is 60.3398 bins wide, and its root is 7.7679. The second runs from 0.8533 to
    // 3.4133; it keeps its width of 2.56 when moved up to bin 1, which gives 1.6. Clipping the
    // lower edge instead would leave 2.4133 bins and give about 1.553.
    const Case cases[] = {
        { 1000.0f, 1.0f, 7.7679f, "bins 60.3398 to 120.6796" },
        { 20.0f, 2.0f, 1.6f, "loBin 0.8533 slides up: bins 1 to 3.56" },
    };

    for (const auto& c : cases)
        EXPECT_NEAR (vorn::bandEnergyMag (mags.data(), kBins, kRate, c.centre, c.octaves), c.expected, 1e-3f) << c.what;
}

TEST (BandEnergyMag, DcIsNeverPartOfABand)
{
    auto mags = flatSpectrum();
    // Even a small share of this bin, taken by interpolating between bins 0 and 1, would swamp the
    // expected 1.6.
    mags[0] = 1.0e6f;
    EXPECT_NEAR (vorn::bandEnergyMag (mags.data(), kBins, kRate, 20.0f, 2.0f), 1.6f, 1e-3f);
}

TEST (BandEnergyMag, CutAtTheLastBin)
{
    const auto mags = flatSpectrum();
    const float binHz = 48000.0f / 4096.0f;
    // The lower edge is at bin 1206.8, so about 840.2 bins remain below the cut and the result is
    // near 28.99. Unlike at the low end, the band is shortened and not moved.
    const double loBin = (double) (20000.0f / std::sqrt (2.0f)) / binHz;

    EXPECT_NEAR (vorn::bandEnergyMag (mags.data(), kBins, kRate, 20000.0f, 1.0f), std::sqrt (2047.0 - loBin), 1e-3)
        << "the upper edge at bin 2413 is cut to 2047";
    // The lower edge, 25456 Hz, is at bin 2172, past the last bin 2047.
    EXPECT_EQ (vorn::bandEnergyMag (mags.data(), kBins, kRate, 36000.0f, 1.0f), 0.0f)
        << "a band starting above the last bin";
}

TEST (BandEnergyMag, IntegratesInterpolatedPower)
{
    // 64 bins at 128 Hz: one bin per hertz, so the band edges are centre / k and centre x k.
    const int bins = 64;
    const double rate = 128.0;
    const auto mags = linearPowerSpectrum (bins);

    struct Case
    {
        double lo, hi;
        const char* what;
    };
    const Case cases[] = {
        { 10.2, 10.8, "inside one bin" },
        { 10.2, 11.0, "ending on a whole bin" },
        { 3.5, 40.25, "across many bins" },
    };

    for (const auto& c : cases)
    {
        // Turns the edges back into the arguments the function takes: the centre is their
        // geometric mean. Edges 3.5 and 40.25 give a centre of 11.87 and 3.52 octaves, with an
        // expected result of 28.35.
        const float centre = (float) std::sqrt (c.lo * c.hi);
        const float octaves = (float) std::log2 (c.hi / c.lo);
        const double expected = std::sqrt ((c.hi * c.hi - c.lo * c.lo) / 2.0);
        // The tolerance is tight enough to tell interpolated power from interpolated magnitude.
        // Halfway between bins 10 and 11 the power is 10.5, but squaring the mean magnitude gives
        // 10.494, and inside one bin that shifts the result by more than 1e-4 of its value.
        EXPECT_NEAR (vorn::bandEnergyMag (mags.data(), bins, rate, centre, octaves), expected, 1e-4 * expected)
            << c.what;
    }
}

TEST (BandEnergyMag, NothingToMeasure)
{
    const auto mags = flatSpectrum();
    // Comparisons with NaN are false, so a guard such as "centre <= 0" alone would let it through.
    const float nan = std::numeric_limits<float>::quiet_NaN();

    struct Case
    {
        const float* data;
        int bins;
        double rate;
        float centre, octaves;
        const char* what;
    };
    const Case cases[] = {
        { nullptr, kBins, kRate, 1000.0f, 1.0f, "null spectrum" },
        { mags.data(), 1, kRate, 1000.0f, 1.0f, "one bin" },
        { mags.data(), 0, kRate, 1000.0f, 1.0f, "no bins" },
        { mags.data(), kBins, 0.0, 1000.0f, 1.0f, "sample rate 0" },
        { mags.data(), kBins, -44100.0, 1000.0f, 1.0f, "negative sample rate" },
        { mags.data(), kBins, kRate, 1000.0f, 0.0f, "zero width" },
        { mags.data(), kBins, kRate, -1000.0f, 1.0f, "negative centre" },
        { mags.data(), kBins, kRate, nan, 1.0f, "NaN centre must not index the spectrum" },
        { mags.data(), kBins, kRate, 1000.0f, nan, "NaN width must not index the spectrum" },
    };

    for (const auto& c : cases)
        EXPECT_EQ (vorn::bandEnergyMag (c.data, c.bins, c.rate, c.centre, c.octaves), 0.0f) << c.what;
}

TEST (NoteNameForFreq, NamesAndRangeEnds)
{
    struct Case
    {
        float hz;
        const char* name;
    };
    // A frequency takes the nearest note: 1000 Hz is closer to B5 (987.8) than to C6 (1046.5). At
    // the top, 16700 Hz is nearest to C10 and gets no name. The low end is a limit in hertz: 15.99
    // is still nearest to C0 but stays empty, while 16.0 is named.
    const Case cases[] = {
        { 440.0f, "A4" },
        { 466.16f, "A#4" },
        { 261.63f, "C4" },
        { 1000.0f, "B5" },
        { 16.0f, "C0" },
        { 16000.0f, "B9" },
        { 27.5f, "A0" },
        { 15.99f, "" },
        { 16700.0f, "" },
        { 0.0f, "" },
        { -440.0f, "" },
        { std::numeric_limits<float>::quiet_NaN(), "" },
        { std::numeric_limits<float>::infinity(), "" },
    };

    for (const auto& c : cases)
        EXPECT_EQ (vorn::noteNameForFreq (c.hz), c.name) << c.hz << " Hz";
}

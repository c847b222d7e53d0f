/*
 * Exercises the spectrum display from the frequency axis and band levels through to grid lines,
 * the curve path and the readout text. Many expected positions are recomputed from a formula or by
 * axisY from the test support, so a change to the axis range breaks several tests together. The
 * level and curve tests feed artificial spectra of kBins magnitudes at kRate: silence, all ones,
 * NaN or a falling slope. The drawing tests paint through a recorder, then look up rectangles by
 * colour and labels by text instead of comparing pixels.
 */
#include "PaintRecorder.h"
#include "SpectrumViewSupport.h"

#include "editor/views/SpectrumGrid.h"
#include "editor/views/SpectrumScale.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

using spectrumtest::axisY;

namespace
{
// With 2048 bins at 48 kHz a bin is 48000 / 4096 = 11.72 Hz wide. The bin positions and band
// widths worked out in the level tests depend on both constants.
constexpr int kBins = 2048;
constexpr double kRate = 48000.0;
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// Copies the lines into a vector so that one EXPECT_EQ compares count, order and values together.
std::vector<int> valuesOf (const spectrumscale::LevelGrid& grid)
{
    return { grid.begin(), grid.end() };
}

// The end value is included when the steps land on it: (0, -84, 12) gives 0, -12 and so on to -84.
// The step must be positive, or the loop does not end.
std::vector<int> stepsDown (int from, int to, int step)
{
    std::vector<int> values;
    for (int v = from; v >= to; v -= step)
        values.push_back (v);
    return values;
}
} // namespace

TEST (SpectrumScale, FrequencyAxisSpansThreeDecadesFromTwentyHertz)
{
    struct Case
    {
        float t, hz;
    };
    // The axis is logarithmic, so the middle is the geometric mean: 20 x sqrt (1000) = 632.4555
    // Hz, not 10010 Hz.
    const Case cases[] = {
        { 0.0f, 20.0f }, { 1.0f / 3.0f, 200.0f }, { 2.0f / 3.0f, 2000.0f }, { 1.0f, 20000.0f }, { 0.5f, 632.4555f }
    };

    for (const auto& c : cases)
    {
        // The tolerance grows with the frequency, from 0.0002 Hz at 20 Hz to 0.2 Hz at 20 kHz,
        // because float precision is relative.
        EXPECT_NEAR (spectrumscale::frequencyAt (c.t), c.hz, c.hz * 1e-5f) << "t " << c.t;
        EXPECT_NEAR (spectrumscale::fractionOf (c.hz), c.t, 1e-5f) << c.hz << " Hz";
    }

    // Columns are truncated: log10 (f / 20) / 3 x 1000 is 132.65, 365.64, 566.32 and 899.66.
    EXPECT_EQ (spectrumscale::columnOf (50.0f, 0.0f, 1000.0f), 132);
    EXPECT_EQ (spectrumscale::columnOf (250.0f, 0.0f, 1000.0f), 365);
    EXPECT_EQ (spectrumscale::columnOf (1000.0f, 0.0f, 1000.0f), 566);
    // The left edge is added before truncation: 16 + 899.66 = 915.66 gives 915.
    EXPECT_EQ (spectrumscale::columnOf (10000.0f, 16.0f, 1000.0f), 915);
}

TEST (DisplayLevel, SilentBandReadsMinus140TiltedAroundOneKilohertz)
{
    const std::vector<float> silence (kBins, 0.0f);

    struct Case
    {
        float hz, tilt, cal, expected;
    };
    // -140 + tilt x log2 (f / 1000) + cal + 26
    const Case cases[] = {
        { 1000.0f, 4.5f, 0.0f, -114.0f },  { 2000.0f, 4.5f, 0.0f, -109.5f }, { 500.0f, 4.5f, 0.0f, -118.5f },
        { 4000.0f, 6.0f, -3.0f, -105.0f }, { 1000.0f, 0.0f, 24.0f, -90.0f },
    };

    // For example, 4 kHz lies two octaves above 1 kHz, so the fourth row is -140 + 2 x 6 - 3 + 26
    // = -105. At 1 kHz the tilt term is zero whatever the tilt.
    for (const auto& c : cases)
        EXPECT_NEAR (
            displayLevelDb (silence.data(), kBins, kRate, c.hz, 1.0f / 12.0f, c.tilt, c.cal), c.expected, 1e-4f)
            << c.hz << " Hz, tilt " << c.tilt << ", cal " << c.cal;
}

TEST (DisplayLevel, BandMagnitudeInDecibelsPlus26)
{
    // All ones at 48 kHz: the 1-octave band at 1 kHz spans bins 60.3398 to 120.6796.
    const std::vector<float> ones (kBins, 1.0f);
    // Each bin adds a power of 1, so the band's power equals its width of 60.3398 bins and its
    // magnitude is the square root, about 17.8 dB before the offset. Partly covered bins count by
    // their fraction; whole bins would miss the tolerance.
    EXPECT_NEAR (displayLevelDb (ones.data(), kBins, kRate, 1000.0f, 1.0f, 4.5f, 0.0f),
                 20.0 * std::log10 (std::sqrt (60.3398)) + 26.0,
                 1e-3);
    // The calibration adds directly in decibels: 26 - 2.5 = 23.5.
    EXPECT_NEAR (displayLevelDb (ones.data(), kBins, kRate, 1000.0f, 1.0f, 4.5f, -2.5f),
                 20.0 * std::log10 (std::sqrt (60.3398)) + 23.5,
                 1e-3);
}

TEST (DisplayLevel, EqualBandEnergyStandsHigherByTheTiltPerOctave)
{
    // Power falling as 1 / bin gives every band of the same width in octaves the same energy.
    std::vector<float> pink (kBins, 0.0f);
    // Starts at bin 1 because 1 / sqrt (0) is infinite; bin 0 keeps its zero.
    for (int k = 1; k < kBins; ++k)
        pink[(size_t) k] = 1.0f / std::sqrt ((float) k);

    const auto at = [&pink] (float hz)
    { return displayLevelDb (pink.data(), kBins, kRate, hz, 1.0f / 12.0f, 4.5f, 0.0f); };
    // The band energies cancel in the difference, which leaves only the tilt: one octave gives 4.5
    // dB and the three octaves up to 8 kHz give 13.5 dB.
    EXPECT_NEAR (at (2000.0f) - at (1000.0f), 4.5f, 0.01f);
    EXPECT_NEAR (at (8000.0f) - at (1000.0f), 13.5f, 0.01f);
    // Looser tolerance, since a 1/12-octave band at 500 Hz is only about 2.5 bins wide and the
    // stepwise spectrum follows the ideal slope less closely.
    EXPECT_NEAR (at (1000.0f) - at (500.0f), 4.5f, 0.02f);
}

TEST (DisplayLevel, NoSpectrumNoRateOrNotANumberReadsAsSilence)
{
    const std::vector<float> nans (kBins, kNaN);
    const std::vector<float> ones (kBins, 1.0f);

    // All four cases must give the level of a silent band at 1 kHz, -140 + 26 = -114. A single bin
    // is treated like no spectrum at all.
    EXPECT_FLOAT_EQ (displayLevelDb (nullptr, kBins, kRate, 1000.0f, 1.0f, 4.5f, 0.0f), -114.0f);
    EXPECT_FLOAT_EQ (displayLevelDb (ones.data(), kBins, 0.0, 1000.0f, 1.0f, 4.5f, 0.0f), -114.0f);
    EXPECT_FLOAT_EQ (displayLevelDb (ones.data(), 1, kRate, 1000.0f, 1.0f, 4.5f, 0.0f), -114.0f);
    EXPECT_FLOAT_EQ (displayLevelDb (nans.data(), kBins, kRate, 1000.0f, 1.0f, 4.5f, 0.0f), -114.0f);
}

TEST (LevelAxis, FloorIsAlwaysFiniteAndInRange)
{
    struct Case
    {
        float given, expected;
    };
    // The floor is held within -96 to -24. Infinities go to the nearer limit, but NaN has no
    // nearer limit and falls back to -60.
    const Case cases[] = { { -60.0f, -60.0f },  { -96.0f, -96.0f }, { -24.0f, -24.0f },
                           { -200.0f, -96.0f }, { 0.0f, -24.0f },   { kNaN, -60.0f },
                           { kInf, -24.0f },    { -kInf, -96.0f },  { 1.0e30f, -24.0f } };

    // EXPECT_EQ also guards against a NaN result, because NaN compares unequal to every expected
    // value.
    for (const auto& c : cases)
        EXPECT_EQ (spectrumscale::limitFloorDb (c.given), c.expected) << "floor " << c.given;
}

TEST (LevelAxis, LevelsMapFromPlusSixAtTheTopToTheFloorAtTheBottom)
{
    struct Case
    {
        float level;
        double expected;
    };
    // top 34, height 170, floor -60
    const Case cases[] = { { 6.0f, 34.0 },
                           { 0.0f, axisY (0, -60, 34, 170) },
                           { -54.0f, axisY (-54, -60, 34, 170) },
                           { -60.0f, 204.0 },
                           { -100.0f, 204.0 },
                           { 50.0f, 34.0 },
                           { kNaN, 204.0 },
                           { kInf, 34.0 },
                           { -kInf, 204.0 } };

    // The axis covers 66 dB, from +6 at y = 34 to -60 at y = 204. Levels outside it stick to the
    // nearer edge, and NaN goes to the bottom like silence.
    for (const auto& c : cases)
        EXPECT_NEAR (spectrumscale::levelY (c.level, -60.0f, 34.0f, 170.0f), c.expected, 1e-4) << "level " << c.level;
}

TEST (LevelGrid, StepAndLinesFollowPlotHeightAndFloor)
{
    struct Case
    {
        int plotHeight;
        float floor;
        int step;
        std::vector<int> values;
        const char* what;
    };
    // A 6 dB step needs both a plot at least 170 px high and a span, counted from +6 down to the
    // floor, of at most 72 dB. Lines start at 0, so the top edge gets none, and they stop above
    // the floor.
    const Case cases[] = {
        { 170, -96.0f, 12, stepsDown (0, -84, 12), "-96 spans 102 dB: coarse at any height" },
        { 1000, -96.0f, 12, stepsDown (0, -84, 12), "-96 on a tall plot" },
        { 170, -60.0f, 6, stepsDown (0, -54, 6), "170 px is tall enough for 6 dB steps" },
        { 169, -60.0f, 12, stepsDown (0, -48, 12), "169 px is not" },
        { 170, -66.0f, 6, stepsDown (0, -60, 6), "a 72 dB span still takes 6 dB steps" },
        { 170, -67.0f, 12, stepsDown (0, -60, 12), "a 73 dB span does not" },
        { 170, -24.0f, 6, stepsDown (0, -18, 6), "no line on the floor itself" },
        { 170, -30.0f, 6, stepsDown (0, -24, 6), "-24 lies 6 dB above a floor of -30" },
        { 0, -60.0f, 12, stepsDown (0, -48, 12), "a plot without height" },
        { 170, kNaN, 6, stepsDown (0, -54, 6), "a floor that is not a number reads as -60" },
        { 170, -kInf, 12, stepsDown (0, -84, 12), "minus infinity reads as -96" },
        { 170, kInf, 6, stepsDown (0, -18, 6), "plus infinity reads as -24" },
    };

    for (const auto& c : cases)
    {
        // The floor is passed in unlimited, so levelGrid has to handle NaN and infinities itself.
        const auto grid = spectrumscale::levelGrid (c.plotHeight, c.floor);
        EXPECT_EQ (grid.stepDb, c.step) << c.what;
        EXPECT_EQ (valuesOf (grid), c.values) << c.what;
    }
}

TEST (LevelGrid, LinesLieOnTheTruncatedRowOfTheirLevel)
{
    const juce::Rectangle<int> plot (16, 34, 980, 170);

    // Rounding would fail here: -6 dB lies at 34 + 12 / 66 x 170 = 64.9 and belongs on row 64.
    for (const int v : { 0, -6, -30, -54 })
        EXPECT_EQ (spectrumscale::lineRowOf (v, -60.0f, plot), (int) axisY (v, -60, 34, 170)) << v << " dB";

    EXPECT_EQ (spectrumscale::lineRowOf (0, -60.0f, plot), 49);    // 34 + 6 / 66 x 170 = 49.45
    EXPECT_EQ (spectrumscale::lineRowOf (-54, -60.0f, plot), 188); // 34 + 60 / 66 x 170 = 188.5
}

TEST (SpectrumGrid, DrawsLevelAndFrequencyLinesWithPlainLabels)
{
    const juce::Rectangle<int> plot (16, 34, 980, 170);
    const auto grid = spectrumscale::levelGrid (plot.getHeight(), -60.0f);

    auto image = kittest::blankImage (1012, 240);
    viewtest::PaintRecorder recorder (image);
    {
        juce::Graphics g (recorder);
        spectrumgrid::drawLevelGrid (g, plot, grid, -60.0f, true);
        spectrumgrid::drawFrequencyLines (g, plot);
    }

    // Level and frequency lines share their RGB value and differ only in alpha, 0x33 against 0x26,
    // which is how the recorded rectangles are told apart. Ten lines are 0 to -54 in 6 dB steps;
    // the assert must come before the loop because a wrong count would break the indexing.
    const auto lines = recorder.rectsIn (juce::Colour (0x338a7a86));
    ASSERT_EQ (lines.size(), 10u);
    for (size_t i = 0; i < lines.size(); ++i)
    {
        // Relies on the lines being recorded from the top down, so index 3 is -18 dB.
        const int v = -6 * (int) i;
        EXPECT_EQ (lines[i], juce::Rectangle<float> (16, (float) (int) axisY (v, -60, 34, 170), 980, 1)) << v << " dB";

        const auto label = recorder.findText (juce::String (v));
        ASSERT_TRUE (label.has_value()) << v << " dB";
        EXPECT_EQ (label->colour, juce::Colour (0xccb0a3ad));
        EXPECT_NEAR (label->origin.x, 19.0f, 1.0f) << "labels start 3 px inside the plot";
        EXPECT_FLOAT_EQ (label->font.getHeight(), 9.0f);
    }

    // The ends of the axis, 20 Hz and 20 kHz, get no line of their own.
    const auto columns = recorder.rectsIn (juce::Colour (0x268a7a86));
    const float hz[] = { 50, 100, 250, 500, 1000, 2000, 5000, 10000 };
    ASSERT_EQ (columns.size(), std::size (hz));
    for (size_t i = 0; i < columns.size(); ++i)
    {
        // Truncated like the level rows: 50 Hz falls at 145.99 and is drawn at column 145.
        const auto x = (float) (int) (16.0 + std::log10 (hz[i] / 20.0) / 3.0 * 980.0);
        EXPECT_EQ (columns[i], juce::Rectangle<float> (x, 34, 1, 170)) << hz[i] << " Hz";
    }
}

TEST (SpectrumGrid, EmptyPlotsGetNoLines)
{
    auto image = kittest::blankImage (100, 100);
    viewtest::PaintRecorder recorder (image);
    {
        juce::Graphics g (recorder);
        // A plot height of 0 still yields a grid with lines from 0 to -48, so it is the drawing
        // functions that must skip the empty plots, one without width and one without height.
        const auto grid = spectrumscale::levelGrid (0, -60.0f);
        spectrumgrid::drawLevelGrid (g, { 10, 10, 0, 50 }, grid, -60.0f, false);
        spectrumgrid::drawFrequencyLines (g, { 10, 10, 80, 0 });
    }

    EXPECT_TRUE (recorder.rectsIn (juce::Colour (0x338a7a86)).empty());
    EXPECT_TRUE (recorder.rectsIn (juce::Colour (0x268a7a86)).empty());
    EXPECT_TRUE (recorder.texts().empty());
}

TEST (CurvePath, PointsFollowTheTiltedLevelsAcrossThePlot)
{
    // A silent spectrum reads -140 + 6 x log2 (f / 1000) + 24 + 26: a straight tilted line.
    const std::vector<float> silence (kBins, 0.0f);
    const juce::Rectangle<int> plot (10, 20, 300, 200);
    const auto path = spectrumscale::curvePath (silence.data(), kBins, kRate, 6.0f, 24.0f, -96.0f, plot, true);

    std::vector<juce::Point<float>> points;
    int closes = 0;
    // A close element carries no new point, so it is counted apart from the coordinates.
    for (juce::Path::Iterator it (path); it.next();)
    {
        if (it.elementType == juce::Path::Iterator::closePath)
            ++closes;
        else
            points.push_back ({ it.x1, it.y1 });
    }

    ASSERT_EQ (points.size(), 302u) << "a point per pixel column plus both bottom corners";
    EXPECT_EQ (closes, 1);
    // The filled outline begins and ends on the bottom edge, y = 20 + 200 = 220, at the left and
    // right sides of the plot.
    EXPECT_EQ (points.front(), juce::Point<float> (10, 220));
    EXPECT_EQ (points.back(), juce::Point<float> (310, 220));

    for (int i = 0; i < 300; ++i)
    {
        // Dividing by 299 rather than 300 puts the first point on 20 Hz at the left edge and the
        // last on 20 kHz at the right edge.
        const double t = i / 299.0;
        const double hz = 20.0 * std::pow (1000.0, t);
        // The constant is -140 + 24 + 26 = -90. The line crosses the -96 floor at 500 Hz, one
        // octave below 1 kHz, so the points left of that test levels below the axis.
        const double level = -90.0 + 6.0 * std::log2 (hz / 1000.0);
        // The offset of 1 skips the bottom left corner.
        const auto& p = points[(size_t) i + 1];
        EXPECT_NEAR (p.x, 10.0 + t * 300.0, 1e-3) << "point " << i;
        EXPECT_NEAR (p.y, axisY (level, -96, 20, 200), 2e-3) << "point " << i << " at " << hz << " Hz";
    }
}

TEST (CurvePath, PointCountIsThePlotWidthWithinTwoTo1024)
{
    const std::vector<float> silence (kBins, 0.0f);

    // The first pair is spelled out to fix the element type for the braced rows after it. Even a
    // width of 0 gives two points, and 3000 px are covered by 1024 points about 2.9 px apart.
    for (const auto& [width, expected] : { std::pair{ 1, 2 }, { 0, 2 }, { 500, 500 }, { 1024, 1024 }, { 3000, 1024 } })
    {
        const auto open =
            spectrumscale::curvePath (silence.data(), kBins, kRate, 4.5f, 0.0f, -60.0f, { 0, 0, width, 100 }, false);
        int count = 0;
        // An open path has no corners and no close element, so each element is one curve point.
        for (juce::Path::Iterator it (open); it.next();)
            ++count;
        EXPECT_EQ (count, expected) << "plot " << width << " px wide";
    }
}

TEST (FrequencyReadout, WholeHertzBelowOneKilohertzThenKilohertzAndTheNote)
{
    struct Case
    {
        float hz;
        const char* expected;
    };
    // The unit follows the frequency, and rounding happens within it: 439.5 becomes 440, and 19999
    // becomes 20.00 KHZ. The note is the nearest semitone, so 1000 Hz reads B5 although that note
    // lies near 988 Hz. The rows from 16.5 kHz up carry no note.
    const Case cases[] = {
        { 440.0f, "440 HZ  A4" }, { 439.5f, "440 HZ  A4" },     { 1000.0f, "1.00 KHZ  B5" }, { 999.4f, "999 HZ  B5" },
        { 20.0f, "20 HZ  D#0" },  { 2500.0f, "2.50 KHZ  D#7" }, { 16500.0f, "16.50 KHZ" },   { 19999.0f, "20.00 KHZ" },
    };

    for (const auto& c : cases)
        EXPECT_EQ (spectrumscale::frequencyReadoutText (c.hz), juce::String (c.expected)) << c.hz << " Hz";
}

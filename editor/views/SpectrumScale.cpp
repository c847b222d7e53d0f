/*
 * Turns magnitudes into display levels and maps frequencies and levels onto a plot. The horizontal
 * axis is logarithmic over three decades from 20 Hz, and the vertical one is linear in decibels
 * from the floor up to kTopDb. Curves, grid lines and read-outs share these mappings, so a change
 * here moves them together.
 */
#include "SpectrumScale.h"

#include "ViewText.h"
#include "kit/SpectrumHelpers.h"

#include <cmath>

namespace
{
constexpr float kLowestHz = 20.0f;
constexpr float kDecades = 3.0f;
constexpr float kTiltPivotHz = 1000.0f;
constexpr float kLevelOffsetDb = 26.0f;
constexpr int kTallPlot = 170;       // a plot at least this high may take the fine step
constexpr float kFineSpanDb = 72.0f; // ... when the axis spans no more than this
constexpr int kFineStepDb = 6;
constexpr int kCoarseStepDb = 12;
constexpr float kGridTopDb = 5.9f;     // no line above 0 dB
constexpr float kFloorMarginDb = 0.1f; // no line on the floor itself
} // namespace

float displayLevelDb (const float* mags,
                      int numBins,
                      double sampleRate,
                      float freqHz,
                      float bandwidthOct,
                      float tiltDbPerOct,
                      float calDb)
{
    return displayLevelOfMag (
        vorn::bandEnergyMag (mags, numBins, sampleRate, freqHz, bandwidthOct), freqHz, tiltDbPerOct, calDb);
}

float displayLevelOfMag (float m, float freqHz, float tiltDbPerOct, float calDb)
{
    // Written so that a magnitude that is not a number also counts as no energy.
    const float mag = m > spectrumscale::kSilentMag ? m : spectrumscale::kSilentMag;
    // The tilt is 0 at 1 kHz and grows by its value per octave above it. A magnitude of 0.1 at 2
    // kHz with a tilt of 4.5 and no calibration gives -20 + 4.5 + 26 = 10.5 dB.
    return 20.0f * std::log10 (mag) + tiltDbPerOct * std::log2 (freqHz / kTiltPivotHz) + calDb + kLevelOffsetDb;
}

namespace spectrumscale
{
// Maps 0 to 20 Hz, 0.5 to about 632 Hz and 1 to 20 kHz. fractionOf is its inverse.
float frequencyAt (float t)
{
    return kLowestHz * std::pow (10.0f, kDecades * t);
}

float fractionOf (float freqHz)
{
    return std::log10 (freqHz / kLowestHz) / kDecades;
}

int columnOf (float freqHz, float left, float width)
{
    // The cast drops the fraction instead of rounding: 632 Hz in a plot at 16 with width 300 falls
    // at 165.97 and gives column 165.
    return (int) (left + fractionOf (freqHz) * width);
}

float limitFloorDb (float floorDb)
{
    // Needs its own test, because the comparisons in jlimit are false for a value that is not a
    // number and would let it through.
    if (std::isnan (floorDb))
        return kDefaultFloorDb;

    return juce::jlimit (kLowestFloorDb, kHighestFloorDb, floorDb);
}

float clampLevel (float levelDb, float floorDb)
{
    // The negated test also sends a level that is not a number to the floor.
    if (! (levelDb > floorDb))
        return floorDb;

    return juce::jmin (levelDb, kTopDb);
}

float levelY (float levelDb, float floorDb, float top, float height)
{
    // kTopDb gives `top` and the floor gives `top + height`. The clamping keeps out-of-range
    // levels on the plot's edges.
    return top + (clampLevel (levelDb, floorDb) - kTopDb) / (floorDb - kTopDb) * height;
}

int levelStepDb (int plotHeight, float floorDb)
{
    const bool fine = plotHeight >= kTallPlot && kTopDb - limitFloorDb (floorDb) <= kFineSpanDb;
    return fine ? kFineStepDb : kCoarseStepDb;
}

LevelGrid levelGrid (int plotHeight, float floorDb)
{
    const float floor = limitFloorDb (floorDb);
    LevelGrid grid;
    grid.stepDb = levelStepDb (plotHeight, floor);

    // The highest multiple of the step that is not above kTopDb, so the lines fall on multiples of
    // 6 or 12 whatever the floor is.
    const int first = (int) std::floor (kTopDb / (float) grid.stepDb) * grid.stepDb;

    // Stops at the floor or when the array is full. With a floor of -60 and a step of 12 the last
    // line is -48, since -60 is not above -59.9.
    for (int v = first; (float) v > floor + kFloorMarginDb && grid.count < (int) grid.values.size(); v -= grid.stepDb)
        if ((float) v <= kGridTopDb)
            grid.values[(size_t) grid.count++] = v;

    return grid;
}

int lineRowOf (int levelDb, float floorDb, juce::Rectangle<int> plot)
{
    return (int) levelY ((float) levelDb, floorDb, (float) plot.getY(), (float) plot.getHeight());
}

juce::Path curvePath (const float* mags,
                      int numBins,
                      double sampleRate,
                      float tiltDbPerOct,
                      float calDb,
                      float floorDb,
                      juce::Rectangle<int> plot,
                      bool closed)
{
    // About one point per pixel of width. At least two are needed, because the loop divides by
    // `points - 1`.
    const int points = juce::jlimit (2, kMaxCurvePoints, plot.getWidth());
    const auto area = plot.toFloat();

    juce::Path path;
    // A line segment takes three values in the path; the extra three cover the start, the last
    // corner and the closing mark.
    path.preallocateSpace (3 * (points + 3));

    if (closed)
        path.startNewSubPath (area.getBottomLeft());

    for (int i = 0; i < points; ++i)
    {
        const float t = (float) i / (float) (points - 1);
        const float level =
            displayLevelDb (mags, numBins, sampleRate, frequencyAt (t), kCurveBandOct, tiltDbPerOct, calDb);
        const juce::Point<float> point (area.getX() + t * area.getWidth(),
                                        levelY (level, floorDb, area.getY(), area.getHeight()));

        // An open path has to start at its first point; a closed one already started at the bottom
        // left and rises to it with a line.
        if (i == 0 && ! closed)
            path.startNewSubPath (point);
        else
            path.lineTo (point);
    }

    if (closed)
    {
        // Goes down to the bottom right, so that closing the path runs along the floor back to the
        // start.
        path.lineTo (area.getBottomRight());
        path.closeSubPath();
    }

    return path;
}

juce::String frequencyReadoutText (float freqHz)
{
    // Whole hertz below 1000, then kilohertz with two decimals: 1500 Hz reads "1.50 KHZ". The note
    // name follows after two spaces, and is left out along with them when there is none.
    auto text = freqHz < 1000.0f ? vorn::fixedText (freqHz, 0) + " HZ" : vorn::fixedText (freqHz / 1000.0f, 2) + " KHZ";
    const auto note = vorn::noteNameForFreq (freqHz);

    if (! note.empty())
        text << "  " << note;

    return text;
}
} // namespace spectrumscale

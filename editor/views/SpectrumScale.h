#pragma once

#include <juce_graphics/juce_graphics.h>

#include <array>

// The display scale that every spectrum view of the main editor draws on: where a frequency and
// a level lie in a plot, which level lines a plot gets, and the level a magnitude spectrum shows.
// Pure geometry and numbers; drawing the lines and labels is SpectrumGrid's. Message thread.

// The display level of a magnitude spectrum at a frequency, in display decibels: the band
// magnitude in dB, tilted by `tiltDbPerOct` around 1 kHz, plus the calibration and a fixed
// offset of 26 dB. A band without energy reads as 1e-7 (-140 dB) before tilt and offsets.
float displayLevelDb (const float* mags,
                      int numBins,
                      double sampleRate,
                      float freqHz,
                      float bandwidthOct,
                      float tiltDbPerOct,
                      float calDb);

// The same level for a band magnitude already measured (a caller that tests the magnitude
// first measures it once): one that is not above 1e-7, or not a number, reads as 1e-7.
float displayLevelOfMag (float mag, float freqHz, float tiltDbPerOct, float calDb);

namespace spectrumscale
{
inline constexpr float kTopDb = 6.0f;           // level at the top of every plot
inline constexpr float kLowestFloorDb = -96.0f; // the floor's range
inline constexpr float kHighestFloorDb = -24.0f;
inline constexpr float kDefaultFloorDb = -60.0f;
inline constexpr float kCurveBandOct = 1.0f / 12.0f; // band of a curve point and of the read-outs
inline constexpr float kSilentMag = 1.0e-7f;         // band magnitudes at or below it have no energy
inline constexpr int kMaxCurvePoints = 1024;

// ---- Frequency axis: 20 Hz at t = 0 to 20 kHz at t = 1, three decades.

// The frequency at fraction t of the axis.
float frequencyAt (float t);

// The fraction of the axis at which a frequency lies (log10 (f / 20) / 3).
float fractionOf (float freqHz);

// A vertical line's column: trunc (left + t x width).
int columnOf (float freqHz, float left, float width);

// The labelled frequencies of the axis, left to right; all but the two ends also get a grid line.
struct FrequencyMark
{
    float hz;
    const char* label;
    bool gridLine;
};
inline constexpr std::array<FrequencyMark, 10> kFrequencyMarks{ { { 20.0f, "20", false },
                                                                  { 50.0f, "50", true },
                                                                  { 100.0f, "100", true },
                                                                  { 250.0f, "250", true },
                                                                  { 500.0f, "500", true },
                                                                  { 1000.0f, "1K", true },
                                                                  { 2000.0f, "2K", true },
                                                                  { 5000.0f, "5K", true },
                                                                  { 10000.0f, "10K", true },
                                                                  { 20000.0f, "20K", false } } };

// ---- Level axis: +6 dB at the top, the floor at the bottom.

// The floor as every drawing uses it: a finite value in -96..-24. A floor that is not a number
// reads as the default; infinities go to the nearer end. The grid's loop needs a finite floor.
float limitFloorDb (float floorDb);

// A level limited to floor..+6 dB; a level that is not a number counts as no energy (the floor).
float clampLevel (float levelDb, float floorDb);

// y of a level in a plot whose top and height are given: top + (clamp (L) - 6) / (floor - 6) x height.
float levelY (float levelDb, float floorDb, float top, float height);

// ---- Level grid.

// 6 dB when the plot is at least 170 px high and the axis spans at most 72 dB, else 12 dB.
int levelStepDb (int plotHeight, float floorDb);

// The level lines of a plot, top down: from 0 dB in whole steps down to just above the floor
// (never on it, never above 0 dB). At most 12 with a limited floor.
struct LevelGrid
{
    std::array<int, 16> values{};
    int count = 0;
    int stepDb = 12;

    const int* begin() const { return values.data(); }
    const int* end() const { return values.data() + count; }
};
LevelGrid levelGrid (int plotHeight, float floorDb);

// A level line's row in a plot: trunc (y (v)).
int lineRowOf (int levelDb, float floorDb, juce::Rectangle<int> plot);

// ---- Curves and read-outs.

// The closed outline of a spectrum over `plot`: from the plot's bottom-left corner through
// clamp (plot width, 2, 1024) points at the display level of a 1/12-octave band, evenly spaced on
// the frequency axis from the left edge to the right, then to the bottom-right corner. With
// `closed` false only the points themselves, as an open line.
juce::Path curvePath (const float* mags,
                      int numBins,
                      double sampleRate,
                      float tiltDbPerOct,
                      float calDb,
                      float floorDb,
                      juce::Rectangle<int> plot,
                      bool closed);

// The frequency line of a cursor read-out: "440 HZ" below 1 kHz (whole hertz), "1.00 KHZ" from
// there, then two blanks and the nearest note when it has a name ("440 HZ  A4").
juce::String frequencyReadoutText (float freqHz);
} // namespace spectrumscale

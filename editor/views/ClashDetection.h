#pragma once

#include <array>
#include <cstdint>
#include <vector>

// Where relay tracks mask each other: the frequency axis cut into equal bands, and the bands in
// which two or more tracks are loud at once. Pure functions; safe on any thread.
namespace vorn
{
inline constexpr int kClashBands = 26;

// The detector's view of one track. The magnitudes are borrowed, not owned.
struct ClashCurve
{
    const float* mags = nullptr;
    std::int32_t numBins = 0;
    double sampleRate = 0.0;
    bool visible = false;
    bool isMain = false; // the main plug-in's own curve never clashes
};

// One flag per band, left to right: true where at least two active curves (visible, not main,
// with magnitudes) exceed `thresholdDb` at one of the band's five probes. Levels are display
// levels without the tilt: 20 log10 (band magnitude) + calDb + 26, so tilting the plot never
// changes what clashes.
std::array<bool, kClashBands> findClashBands (const std::vector<ClashCurve>& curves, float thresholdDb, float calDb);

// The k-th probe (0..4) of band b: 20 x 1000^((b + 0.1 + 0.2 k) / 26) Hz.
float clashProbeHz (int band, int probe);
} // namespace vorn

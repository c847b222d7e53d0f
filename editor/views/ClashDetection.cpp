#include "ClashDetection.h"

#include "SpectrumScale.h"

#include <cmath>

namespace vorn
{
namespace
{
    constexpr int kProbesPerBand = 5;
    constexpr double kFirstProbe = 0.1; // of a band's width; the probes are 0.2 apart
    constexpr double kProbeStep = 0.2;
    constexpr int kClashingCurves = 2;

    bool isActive (const ClashCurve& curve)
    {
        return curve.visible && ! curve.isMain && curve.mags != nullptr && curve.numBins >= 2;
    }

    // Clashes are judged on the untilted display level, so the tilt control never moves them.
    float probeLevelDb (const ClashCurve& curve, float freqHz, float calDb)
    {
        constexpr float kNoTilt = 0.0f;
        return displayLevelDb (
            curve.mags, curve.numBins, curve.sampleRate, freqHz, spectrumscale::kCurveBandOct, kNoTilt, calDb);
    }

    // True at the first probe that is strictly louder than the threshold; later probes are
    // not measured.
    bool hitsBand (const ClashCurve& curve, int band, float thresholdDb, float calDb)
    {
        for (int k = 0; k < kProbesPerBand; ++k)
            if (probeLevelDb (curve, clashProbeHz (band, k), calDb) > thresholdDb)
                return true;

        return false;
    }

    bool bandClashes (const std::vector<ClashCurve>& curves, int band, float thresholdDb, float calDb)
    {
        int hitting = 0;

        for (const auto& curve : curves)
            if (isActive (curve) && hitsBand (curve, band, thresholdDb, calDb) && ++hitting == kClashingCurves)
                return true;

        return false;
    }
} // namespace

float clashProbeHz (int band, int probe)
{
    const double position = ((double) band + kFirstProbe + kProbeStep * probe) / (double) kClashBands;
    return (float) (20.0 * std::pow (1000.0, position));
}

std::array<bool, kClashBands> findClashBands (const std::vector<ClashCurve>& curves, float thresholdDb, float calDb)
{
    std::array<bool, kClashBands> clashes{};
    int active = 0;

    for (const auto& curve : curves)
        if (isActive (curve))
            ++active;

    if (active < kClashingCurves)
        return clashes;

    for (int b = 0; b < kClashBands; ++b)
        clashes[(size_t) b] = bandClashes (curves, b, thresholdDb, calDb);

    return clashes;
}
} // namespace vorn

#include "SpectrumHelpers.h"

#include <algorithm>
#include <cmath>

namespace vorn
{
namespace
{
    // Power at a fractional bin position, linear between the squared magnitudes of its two bins.
    double powerAt (const float* mags, int last, double p)
    {
        const int i = (int) p;

        if (i >= last)
            return (double) mags[last] * mags[last];

        const double a = (double) mags[i] * mags[i];
        const double b = (double) mags[i + 1] * mags[i + 1];
        return a + (b - a) * (p - i);
    }

    double squared (float m)
    {
        return (double) m * m;
    }

    // Trapezoid rule over lo, every whole bin between, and hi.
    double integratePower (const float* mags, int last, double lo, double hi)
    {
        const int i0 = (int) lo;
        const int i1 = (int) hi;

        if (i0 == i1)
            return (powerAt (mags, last, lo) + powerAt (mags, last, hi)) / 2.0 * (hi - lo);

        double sum = (powerAt (mags, last, lo) + squared (mags[i0 + 1])) / 2.0 * (i0 + 1 - lo);

        for (int j = i0 + 1; j < i1; ++j)
            sum += (squared (mags[j]) + squared (mags[j + 1])) / 2.0;

        return sum + (squared (mags[i1]) + powerAt (mags, last, hi)) / 2.0 * (hi - i1);
    }
} // namespace

float bandEnergyMag (const float* mags, int numBins, double sampleRate, float centreHz, float bandwidthOctaves)
{
    if (mags == nullptr || numBins < 2 || sampleRate <= 0.0)
        return 0.0f;

    const float binHz = (float) sampleRate / (float) (2 * numBins);

    if (binHz <= 0.0f)
        return 0.0f;

    const int last = numBins - 1;
    const float k = std::pow (2.0f, bandwidthOctaves / 2.0f);
    const double hiBin = (double) (centreHz * k) / binHz;
    const double loBin = (double) (centreHz / k) / binHz;

    double lo = loBin;
    double hi = hiBin;

    if (loBin < 1.0)
    {
        lo = 1.0;
        hi = hiBin - loBin + 1.0;
    }

    hi = std::min (hi, (double) last);

    // Written so that a NaN edge also ends here: the bin indices below must stay in range.
    if (! (lo < hi))
        return 0.0f;

    const double sum = integratePower (mags, last, lo, hi);
    if (sum <= 0.0)
        return 0.0f;

    return (float) std::sqrt (sum);
}

std::string noteNameForFreq (float hz)
{
    static const char* const names[] = { "C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B" };
    constexpr long kLowestNote = 0;
    constexpr long kHighestNote = 131;

    if (! (hz >= 16.0f))
        return {};

    const double note = std::log2 ((double) hz / 440.0) * 12.0 + 69.0;

    // Checked before rounding too: lround of an infinite note has no defined value.
    if (! (note < (double) kHighestNote + 0.5))
        return {};

    const long n = std::lround (note);

    if (n < kLowestNote || n > kHighestNote)
        return {};

    return names[n % 12] + std::to_string (n / 12 - 1);
}
} // namespace vorn

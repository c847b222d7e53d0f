#include "KWeighting.h"

#include <cmath>

namespace analysis
{
namespace
{
    constexpr double kPi = 3.14159265358979323846;

    constexpr double kShelfFrequency = 1681.974450955533;
    constexpr double kShelfQ = 0.7071752369554196;
    constexpr double kShelfGainDb = 3.999843853973347;
    constexpr double kShelfBandExponent = 0.4996667741545416;

    constexpr double kHighPassFrequency = 38.13547087602444;
    constexpr double kHighPassQ = 0.5003270373238773;
} // namespace

Biquad kWeightingShelf (double sampleRate) noexcept
{
    const double k = std::tan (kPi * kShelfFrequency / sampleRate);
    const double vh = std::pow (10.0, kShelfGainDb / 20.0);
    const double vb = std::pow (vh, kShelfBandExponent);
    const double a0 = 1.0 + k / kShelfQ + k * k;

    return { (vh + vb * k / kShelfQ + k * k) / a0,
             2.0 * (k * k - vh) / a0,
             (vh - vb * k / kShelfQ + k * k) / a0,
             2.0 * (k * k - 1.0) / a0,
             (1.0 - k / kShelfQ + k * k) / a0 };
}

Biquad kWeightingHighPass (double sampleRate) noexcept
{
    const double k = std::tan (kPi * kHighPassFrequency / sampleRate);
    const double a0 = 1.0 + k / kHighPassQ + k * k;

    // The numerator stays 1, -2, 1: the stage's passband gain is folded into the -0.691 offset.
    return { 1.0, -2.0, 1.0, 2.0 * (k * k - 1.0) / a0, (1.0 - k / kHighPassQ + k * k) / a0 };
}

bool canDesignKWeighting (double sampleRate) noexcept
{
    // The shelf's corner is the higher of the two. Written so that NaN fails the test.
    return sampleRate > 2.0 * kShelfFrequency;
}
} // namespace analysis

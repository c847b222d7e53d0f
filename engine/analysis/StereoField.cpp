/*
 * Keeps decaying sums over a stereo signal and derives width, balance and correlation from them.
 * accumulateStereoSums folds in one block at a time, and stereoMeasuresOf only reads the sums. The
 * sample count decays with the other sums, so ratios between them remain weighted averages
 * whatever the block lengths.
 */
#include "StereoField.h"

#include <algorithm>
#include <cmath>

namespace analysis
{
namespace
{
    // Below this mean square per sample a channel counts as silent for the correlation.
    constexpr double kCorrelationFloor = 1e-9;

    double widthOf (double absMid, double absSide) noexcept
    {
        if (absMid + absSide <= 0.0)
            return 0.0;

        // Also keeps a silent mid from dividing by zero.
        if (absSide >= 2.0 * absMid)
            return 2.0;

        return std::clamp (absSide / absMid, 0.0, 2.0);
    }

    double balanceOf (double absLeft, double absRight) noexcept
    {
        const double total = absLeft + absRight;
        // Sums of 1 on the left and 3 on the right give (3 - 1) / 4 = 0.5; silence reads as
        // centred.
        return total > 0.0 ? std::clamp ((absRight - absLeft) / total, -1.0, 1.0) : 0.0;
    }

    double correlationOf (double leftRight, double leftLeft, double rightRight, double count) noexcept
    {
        // Scaling the floor by the decayed count compares mean squares without dividing: a count
        // of 48000 gives 4.8e-5.
        const double floor = count * kCorrelationFloor;

        // Both channels must exceed the floor, which keeps the square root's divisor above zero;
        // NaN sums fail the test too and give 0.
        if (! (leftLeft > floor && rightRight > floor))
            return 0.0;

        return std::clamp (leftRight / std::sqrt (leftLeft * rightRight), -1.0, 1.0);
    }
} // namespace

void accumulateStereoSums (double* sums, const float* left, const float* right, int n, double decay) noexcept
{
    double block[kSumCount] {};

    for (int i = 0; i < n; ++i)
    {
        const float l = left[i];
        const float r = right[i];
        block[kSumAbsMid] += std::abs ((l + r) * 0.5f);
        block[kSumAbsSide] += std::abs ((l - r) * 0.5f);
        block[kSumAbsLeft] += std::abs (l);
        block[kSumAbsRight] += std::abs (r);
        block[kSumLeftRight] += (double) l * (double) r;
        block[kSumLeftLeft] += (double) l * (double) l;
        block[kSumRightRight] += (double) r * (double) r;
    }

    // kSumCount is both the number of signal sums before it and the index of the sample count,
    // which is updated separately below.
    for (int s = 0; s < kSumCount; ++s)
        sums[s] = sums[s] * decay + block[s];

    sums[kSumCount] = sums[kSumCount] * decay + (double) n;
}

StereoMeasures stereoMeasuresOf (const double* sums) noexcept
{
    return { (float) widthOf (sums[kSumAbsMid], sums[kSumAbsSide]),
             (float) balanceOf (sums[kSumAbsLeft], sums[kSumAbsRight]),
             (float) correlationOf (sums[kSumLeftRight], sums[kSumLeftLeft], sums[kSumRightRight], sums[kSumCount]) };
}
} // namespace analysis

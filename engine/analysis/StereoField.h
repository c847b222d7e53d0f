#pragma once

// Stereo width, balance and correlation from running sums over the left and right channels.
namespace analysis
{
// Indices into the eight running sums. Mid = (L + R) / 2 and side = (L - R) / 2.
enum StereoSum
{
    kSumAbsMid,
    kSumAbsSide,
    kSumAbsLeft,
    kSumAbsRight,
    kSumLeftRight,
    kSumLeftLeft,
    kSumRightRight,
    kSumCount,
    kNumStereoSums
};

struct StereoMeasures
{
    float width;        // 0 (mono) .. 2 (all side)
    float balance;      // -1 (all left) .. 1 (all right)
    float correlation;  // -1 .. 1
};

// What the measures read while there is nothing to measure.
constexpr StereoMeasures kNeutralStereo { 0.0f, 0.0f, 1.0f };

// Decays the running sums by `decay` and adds the n samples of a block: magnitudes summed in
// double, mid and side formed in single precision first, products taken in double.
void accumulateStereoSums (double* sums, const float* left, const float* right, int n, double decay) noexcept;

// The measures of a set of running sums, worked out in double and rounded to float.
StereoMeasures stereoMeasuresOf (const double* sums) noexcept;
} // namespace analysis

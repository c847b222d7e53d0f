/*
 * Checks width, balance and correlation on signals whose stereo image is known. The caller owns
 * the sums and starts them at zero; accumulateStereoSums decays them and adds a block, then
 * stereoMeasuresOf turns them into ratios. The last test sets the sums by hand to land on either
 * side of the correlation's energy limit.
 */
#include "engine/analysis/StereoField.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
std::vector<float> testTone (int n)
{
    std::vector<float> x ((size_t) n);

    for (int i = 0; i < n; ++i)
        x[(size_t) i] = 0.5f * std::sin (0.05f * (float) i) + 0.2f * std::sin (0.31f * (float) i);

    return x;
}
} // namespace

TEST (StereoField, MeasuresOfTheBasicImages)
{
    constexpr int n = 4800;
    const auto tone = testTone (n);
    const std::vector<float> zeros ((size_t) n, 0.0f);
    std::vector<float> inverted ((size_t) n), half ((size_t) n);

    for (size_t i = 0; i < tone.size(); ++i)
    {
        inverted[i] = -tone[i];
        half[i] = 0.5f * tone[i];
    }

    struct Case
    {
        const char* what;
        const std::vector<float>& left;
        const std::vector<float>& right;
        analysis::StereoMeasures expected;
    };

    // With M and S as half the sum and half the difference, the half-level case has |M| = 0.75 and
    // |S| = 0.25 of the tone: width 1/3, balance (0.5 - 1) / 1.5 = -1/3. R = -L leaves M at zero,
    // and silence leaves every divisor at zero, yet both must give finite results.
    const Case cases[] = {
        { "identical channels", tone, tone, { 0.0f, 0.0f, 1.0f } },
        { "right silent", tone, zeros, { 1.0f, -1.0f, 0.0f } },
        { "left silent", zeros, tone, { 1.0f, 1.0f, 0.0f } },
        { "R = -L", tone, inverted, { 2.0f, 0.0f, -1.0f } },
        { "right at half level", tone, half, { 1.0f / 3.0f, -1.0f / 3.0f, 1.0f } },
        { "silence", zeros, zeros, { 0.0f, 0.0f, 0.0f } },
    };

    for (const auto& c : cases)
    {
        // Zeroed for each case, so the 0.9 decay has nothing to act on and no case affects the
        // next.
        double sums[analysis::kNumStereoSums] {};
        analysis::accumulateStereoSums (sums, c.left.data(), c.right.data(), n, 0.9);
        const auto m = analysis::stereoMeasuresOf (sums);
        EXPECT_NEAR (m.width, c.expected.width, 1e-6f) << c.what;
        EXPECT_NEAR (m.balance, c.expected.balance, 1e-6f) << c.what;
        EXPECT_NEAR (m.correlation, c.expected.correlation, 1e-6f) << c.what;
    }
}

TEST (StereoField, SumsDecayBeforeEachBlockIsAdded)
{
    double sums[analysis::kNumStereoSums] {};
    const float left[] = { 1.0f, -1.0f };
    const float right[] = { 0.5f, 0.5f };

    analysis::accumulateStereoSums (sums, left, right, 2, 0.5);
    analysis::accumulateStereoSums (sums, left, right, 2, 0.5);

    // Each block: |M| = 0.75 + 0.25, |S| = 0.25 + 0.75, |L| = 2, |R| = 1, LR = 0, LL = 2, RR = 0.5.
    const double block[] = { 1.0, 1.0, 2.0, 1.0, 0.0, 2.0, 0.5, 2.0 };

    // The decay applies once per call, not per sample: 0.5 x block + block = 1.5 x block. Decaying
    // after the addition would give 0.75.
    for (int s = 0; s < analysis::kNumStereoSums; ++s)
        EXPECT_DOUBLE_EQ (sums[s], block[s] * 1.5) << "sum " << s;
}

TEST (StereoField, CorrelationNeedsEnergyOnBothSides)
{
    // Right channel at 1e-5 of full scale over a count of 1: its mean square is below 1e-9.
    double sums[analysis::kNumStereoSums] {};
    // The plain quotient is 1e-5 / sqrt (1 x 1e-10) = 1, so only the energy limit can make this 0.
    sums[analysis::kSumLeftLeft] = 1.0;
    sums[analysis::kSumRightRight] = 1e-10;
    sums[analysis::kSumLeftRight] = 1e-5;
    sums[analysis::kSumCount] = 1.0;
    EXPECT_EQ (analysis::stereoMeasuresOf (sums).correlation, 0.0f);

    // Now above the limit: -1e-4 / sqrt (1 x 1e-8) = -1.
    sums[analysis::kSumRightRight] = 1e-8;
    sums[analysis::kSumLeftRight] = -1e-4;
    EXPECT_NEAR (analysis::stereoMeasuresOf (sums).correlation, -1.0f, 1e-6f);
}

#pragma once

// The check that keeps corrupt audio out of the analysis: a chunk with a NaN or a sample
// beyond +/-1e6 (infinities included) is left out as a whole.
namespace analysis
{
constexpr float kLargestAnalysedSample = 1.0e6f;

// The largest magnitude over samples [start, start + n) of `numChannels` channels, or -1 when
// any of them is a NaN or larger in magnitude than kLargestAnalysedSample.
float guardedPeak (const float* const* channels, int numChannels, int start, int n) noexcept;
} // namespace analysis

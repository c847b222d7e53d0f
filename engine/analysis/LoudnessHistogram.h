#pragma once

#include <cstdint>

// The 0.1 LU histograms that the integrated loudness and the loudness range are gated from.
// Bin b holds the values v with trunc ((v + 70) / 0.1) = b, in single precision; everything
// from 5 LUFS up shares the last bin, and nothing below the absolute gate is counted.
namespace analysis
{
constexpr int kLoudnessHistogramBins = 751;
constexpr float kAbsoluteGateLufs = -70.0f;

// The bin of a loudness value, or -1 below the absolute gate.
int loudnessHistogramBin (float lufs) noexcept;

// The loudness that stands for every value of a bin in the gated measures: its middle.
float loudnessHistogramBinCentre (int bin) noexcept;

// The mean-square energy of a loudness value, 10^((L + 0.691) / 10), in double precision.
double energyOfLoudness (float lufs) noexcept;

// Counts a value in its bin and returns the bin. Returns -1, counting nothing, when the value
// is below the absolute gate or its bin is full: a saturated count drops new values rather
// than wrapping round to zero.
int countLoudness (std::uint32_t* counts, float lufs) noexcept;
} // namespace analysis

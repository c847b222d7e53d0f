#pragma once

#include <cstdint>

// The gated measures of ITU-R BS.1770 and EBU Tech 3342, taken from the 0.1 LU histograms of
// LoudnessHistogram.h (arrays of kLoudnessHistogramBins). Everything since the histograms were
// last cleared counts; the cost is two passes over the bins, whatever the programme's length.
namespace analysis
{
// Integrated loudness from the momentary values: the mean energy of the values that pass the
// relative gate 10 LU below the mean of all counted values. A bin passes as a whole when its
// centre is at or above the gate. kNoLevel (-120) when nothing was counted.
float gatedIntegratedLoudness (const std::uint32_t* counts, const double* energies) noexcept;

// Loudness range from the short-term values: the distance from the 10th to the 95th percentile
// of the values in bins at or above the relative gate 20 LU below their mean, each value taken
// at its bin's centre. 0 when fewer than two values pass.
float gatedLoudnessRange (const std::uint32_t* counts) noexcept;
} // namespace analysis

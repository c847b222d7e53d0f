#pragma once

// Magnitudes of the bins of a real transform, as the C library's hypotf gives them.
namespace analysis
{
// The magnitudes of `count` complex values (interleaved real and imaginary parts):
// magnitudes[k] = hypot (bins[2k], bins[2k + 1]). Audio thread.
void complexMagnitudes (const float* bins, int count, float* magnitudes) noexcept;
} // namespace analysis

#pragma once

// Magnitudes of the bins of a real transform, as the C library's hypotf gives them.
namespace analysis
{
// Replaces the first `count` complex values of `data` (interleaved real and imaginary parts) by
// their magnitudes, data[k] = hypot (data[2k], data[2k + 1]), in place. Audio thread.
void complexMagnitudes (float* data, int count) noexcept;
} // namespace analysis

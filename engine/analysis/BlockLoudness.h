#pragma once

#include <cstdint>

// Loudness of gathered K-weighted energy, as both plug-ins compute it over their rings of
// 100 ms blocks.
namespace analysis
{
constexpr float kNoLevel = -120.0f;

// Samples in one 100 ms loudness block: 0.1 x rate rounded half away from zero, at least 1.
std::int32_t samplesPer100ms (double sampleRate) noexcept;

// 10 log10 (E / N) - 0.691 with the logarithm in double and the rest in single precision;
// kNoLevel when there are no samples or the energy is 1e-12 or less.
float loudnessOf (double energy, std::int64_t samples) noexcept;
} // namespace analysis

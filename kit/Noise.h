#pragma once

#include <cmath>
#include <cstdint>

// The one source of randomness of every hand-drawn shape: a seeded integer hash and the smooth
// noise over it. A shape built from them is a pure function of its seed and geometry, so it
// looks the same on every repaint.
namespace vorn
{
// A value in [-1, 1] for (seed, n); the arithmetic wraps in unsigned 32 bits.
inline float noiseHash (int seed, int n) noexcept
{
    std::uint32_t v = (std::uint32_t) n * 668265263u + (std::uint32_t) seed * 374761393u;
    v ^= v >> 13;
    v *= 1274126177u;
    const std::uint32_t h = (v & 0xffffu) ^ (v >> 16);
    return (float) h / 32767.5f - 1.0f;
}

// Eases from the hash at floor(t) to the hash at floor(t) + 1 with zero slope at both ends.
inline float valueNoise (int seed, float t) noexcept
{
    const float f0 = std::floor (t);
    const int i = (int) f0;
    const float f = t - f0;
    const float a = noiseHash (seed, i);
    const float b = noiseHash (seed, i + 1);
    const float w = (3.0f - 2.0f * f) * f * f;
    return a + w * (b - a);
}
} // namespace vorn

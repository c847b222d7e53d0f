#pragma once

#include <cstdint>

// Loudness over the newest blocks of a ring of 100 ms blocks, the way momentary (4 blocks) and
// short-term (30 blocks) loudness are taken.
namespace analysis
{
// `energies` and `samples` are rings of `ringSize` blocks whose next write goes to `nextPos`.
// Sums the `count` newest blocks, newest first, and returns their loudness (loudnessOf), or
// kNoLevel when they hold no samples or too little energy. count <= ringSize.
float ringLoudness (const double* energies,
                    const std::int32_t* samples,
                    int ringSize,
                    int nextPos,
                    int count) noexcept;
} // namespace analysis

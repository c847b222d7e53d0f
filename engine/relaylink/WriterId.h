#pragma once

#include <cstdint>

namespace relay
{
// The 32-bit, never-zero id of one plug-in instance (the hub's instance id, a relay's writer id).
std::uint32_t makeWriterId (const void* instance) noexcept;

// SplitMix64's finaliser, exposed for tests.
std::uint64_t fmix64 (std::uint64_t x) noexcept;
} // namespace relay

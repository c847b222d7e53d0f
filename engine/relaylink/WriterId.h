#pragma once

#include <cstdint>

namespace relay
{
// The 32-bit, never-zero id of one plug-in instance (the hub's instance id, a relay's writer id).
std::uint32_t makeWriterId (const void* instance) noexcept;

// The id that makeWriterId mixes from the instance address, the process id, the module's call
// counter and the steady clock; exposed so that tests can choose the inputs.
std::uint32_t
writerIdFrom (std::uint64_t address, std::int32_t processId, std::uint32_t counter, std::int64_t nowMs) noexcept;

// SplitMix64's finaliser, exposed for tests.
std::uint64_t fmix64 (std::uint64_t x) noexcept;
} // namespace relay

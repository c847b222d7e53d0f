#pragma once

#include <cstdint>

namespace relay
{
// Milliseconds of the monotonic clock that every process of the machine shares. Every
// heartbeat, lease and staleness test compares stamps with it, also across processes.
std::int64_t steadyNowMs() noexcept;

// Where the link's protocol code reads the time. It is always steadyNowMs in the plug-ins;
// tests hand in a clock of their own to put stamps exactly on the boundaries.
using Clock = std::int64_t (*)() noexcept;
} // namespace relay

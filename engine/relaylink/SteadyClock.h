#pragma once

#include <cstdint>

namespace relay
{
// Milliseconds of the monotonic clock that every process of the machine shares. Every
// heartbeat, lease and staleness test compares stamps with it, also across processes.
std::int64_t steadyNowMs() noexcept;
} // namespace relay

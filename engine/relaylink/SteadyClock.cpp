#include "SteadyClock.h"

#include <chrono>

namespace relay
{
std::int64_t steadyNowMs() noexcept
{
    // steady_clock is CLOCK_MONOTONIC on Linux and mach_continuous/uptime on macOS: one origin
    // for the whole machine, which is what makes stamps comparable between processes.
    const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds> (
        std::chrono::steady_clock::now().time_since_epoch());
    return static_cast<std::int64_t> (ns.count() / 1000000);
}
} // namespace relay

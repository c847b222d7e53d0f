/*
 * Makes instance ids by chaining four inputs through a 64-bit mixer, each XORed into the previous
 * result before the next round, so both their values and their order shape the id.
 */
#include "WriterId.h"

#include "SteadyClock.h"

#include <atomic>
#include <unistd.h>

namespace relay
{
namespace
{
    // One counter per plug-in module: each plug-in binary links its own copy of this file.
    std::atomic<std::uint32_t> idCounter { 0 };
}

std::uint64_t fmix64 (std::uint64_t x) noexcept
{
    x ^= x >> 30;
    x *= 0xbf58476d1ce4e5b9ull;
    x ^= x >> 27;
    x *= 0x94d049bb133111ebull;
    x ^= x >> 31;
    return x;
}

std::uint32_t
writerIdFrom (std::uint64_t address, std::int32_t processId, std::uint32_t counter, std::int64_t nowMs) noexcept
{
    auto h = fmix64 (address);
    h = fmix64 (h ^ static_cast<std::uint64_t> (static_cast<std::int64_t> (processId)));
    h = fmix64 (h ^ static_cast<std::uint64_t> (counter));
    h = fmix64 (h ^ static_cast<std::uint64_t> (nowMs));

    // 0 means "no writer" in the block.
    const auto id = static_cast<std::uint32_t> (h) ^ static_cast<std::uint32_t> (h >> 32);
    // Equal halves of h fold to 0, which becomes 1, so id 1 stands for two fold results.
    return id == 0 ? 1u : id;
}

std::uint32_t makeWriterId (const void* instance) noexcept
{
    // The atomic counter gives calls for the same address within one millisecond different inputs.
    return writerIdFrom (static_cast<std::uint64_t> (reinterpret_cast<std::uintptr_t> (instance)),
                         static_cast<std::int32_t> (getpid()),
                         idCounter.fetch_add (1),
                         steadyNowMs());
}
} // namespace relay

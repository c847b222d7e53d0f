#pragma once

#include "RelayBlock.h"

#include <cstdint>

// When a heartbeat or a lock token in the shared block still counts. Stamps come from other
// processes and may hold anything, so every test is written so that no value of a stamp can
// overflow the arithmetic; `nowMs` is always a real reading of this process's clock.
namespace relay
{
// A live slot, the hub's beat or a lease holder's beat is fresh until it is more than this old
// (or as far ahead of the reader's clock).
constexpr std::int64_t kHeartbeatTimeoutMs = 2000;

// A lock token is recent from this far ahead of the reader's clock...
constexpr std::uint32_t kLockTokenMaxLeadMs = 4999;
// ...to this far behind it; outside that window its writer is taken to have died.
constexpr std::uint32_t kLockTokenMaxAgeMs = 5000;

// True while the stamp is at most 2000 ms old. Every process reads the same clock, so a stamp
// more than 2000 ms ahead of now was never a reading of it: it is damage and counts as stale,
// or a single bad write would keep a beat fresh for good.
constexpr bool isHeartbeatFresh (std::int64_t stampMs, std::int64_t nowMs) noexcept
{
    return stampMs >= nowMs - kHeartbeatTimeoutMs && stampMs <= nowMs + kHeartbeatTimeoutMs;
}

// Compares the token's 31 bits of time with the clock's modulo 2^31, so the test keeps
// working when the 31-bit time wraps (every 24.8 days).
constexpr bool isLockTokenRecent (std::int32_t token, std::int64_t nowMs) noexcept
{
    constexpr std::uint32_t kTimeBits = ~kSlotLockBit;
    const auto age = (static_cast<std::uint32_t> (nowMs) - static_cast<std::uint32_t> (token)) & kTimeBits;
    return age <= kLockTokenMaxAgeMs || age >= kSlotLockBit - kLockTokenMaxLeadMs;
}

static_assert (kSlotLockBit - kLockTokenMaxLeadMs == 2147478649u);
} // namespace relay

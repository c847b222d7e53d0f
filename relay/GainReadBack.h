#pragma once

#include "engine/relaylink/RelayBlock.h"
#include "engine/relaylink/SteadyClock.h"

#include <cstdint>

namespace relay
{
// The gain in dB that a hub grants the relay `writerId` of group relayNumber - 1: the
// `targetGainDb` of its first live slot while a lease holder keeps auto-mix active and its
// beat is at most 2000 ms old; 0 otherwise. The value is passed on as the slot holds it
// (linearGainForDb limits it). Audio thread: a few atomic loads, at most one clock read.
float grantedGainDb (const RelayBlock* block, std::int32_t relayNumber, std::uint32_t writerId, Clock clock) noexcept;
} // namespace relay

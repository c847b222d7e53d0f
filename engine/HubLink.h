#pragma once

#include "engine/relaylink/RelayBlock.h"

#include <cstdint>

// The hub's writes into the block header: the heartbeat that tells relays a main instance is
// open, and the auto-mix lease. Callers have checked that the block is ready.
namespace hub
{
// Audio thread: two clock reads and at most two exchanges, never a wait.
void beat (relay::RelayBlock& block, bool ownsAutoMix, std::uint32_t instanceId) noexcept;

// Releases the lease when instanceId holds it: auto-mix off, every target gain back to unity,
// owner beat cleared, owner id handed back. Returns false (and changes nothing) otherwise.
bool releaseLease (relay::RelayBlock& block, std::uint32_t instanceId) noexcept;
} // namespace hub

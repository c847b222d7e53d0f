#pragma once

#include "engine/RelayTrackInfo.h"
#include "engine/relaylink/RelayBlock.h"
#include "engine/relaylink/SteadyClock.h"

#include <cstdint>
#include <vector>

// The hub's side of the shared block: the heartbeat that tells relays a main instance is open,
// the smoothing factor it hands them, the auto-mix lease, the gains it grants and the reading
// of the relays' slots. Callers have checked that the block is ready.
namespace hub
{
// Audio thread: two clock reads and at most two exchanges, never a wait.
void beat (relay::RelayBlock& block, bool ownsAutoMix, std::uint32_t instanceId) noexcept;

// Message thread. Writes smoothing (limited to 0..0.99, 0.7 when not a number) plus one into
// the header when it differs bit for bit from the last value pushed, or when the header holds
// a value relays reject (0.0 after a re-initialisation); lastPushed remembers it.
void pushSmoothing (relay::RelayBlock& block, float& lastPushed, float smoothing) noexcept;

// Message thread. Takes the lease when nobody holds it, this instance does, or its holder's
// beat is 2001 ms or more old, and refreshes this holder's beat. False when instanceId is 0,
// another hub holds a live lease, or another hub won the compare-and-swap.
bool takeLease (relay::RelayBlock& block, std::uint32_t instanceId, relay::Clock clock) noexcept;

// Releases the lease when instanceId holds it: auto-mix off, every target gain back to unity,
// owner beat cleared, owner id handed back. Returns false (and changes nothing) otherwise.
bool releaseLease (relay::RelayBlock& block, std::uint32_t instanceId) noexcept;

// Message thread. Stores the gain, limited to +-12 dB (0 dB when it is not a number), into the
// first live slot of `group` that carries writerId. False when it wrote nothing: a bad group,
// or no live slot of that writer there (the relay left, or was never in the group).
bool writeTargetGain (relay::RelayBlock& block, int group, std::uint32_t writerId, float gainDb) noexcept;

// Message thread. Unity gain for all eight slots of `group`, free, live or locked, whoever
// writes them; nothing for a bad group. Takes no lease: while a holder keeps auto-mix active,
// the group's relays ramp back to unity.
void clearGroupGains (relay::RelayBlock& block, int group) noexcept;

// Message thread. Copies every live slot (state live, heartbeat at most 2000 ms old) of
// `group`, or of all groups when group is outside 0..7, ordered by group and slot. Each slot
// is read once, without locks or retries. Slots are data from other processes: a name is cut
// before its first malformed UTF-8 byte, a slot with an impossible sample rate is left out,
// and values that are not numbers become "none".
std::vector<RelayTrackInfo> readSnapshot (const relay::RelayBlock& block, int group, relay::Clock clock);
} // namespace hub

#pragma once

#include "engine/relaylink/RelayBlock.h"
#include "engine/relaylink/SteadyClock.h"

#include <cstdint>

// The relay's side of the slot protocol on one group of the shared block: finding its own
// slot, claiming one, and giving it back. Relays in any number of processes run this at once;
// a slot changes hands only through compare-and-swaps of its `state`, which holds a lock
// token while a writer fills or frees it.
namespace relay::writer
{
constexpr int kReleaseAttempts = 10000;

struct OwnSlotScan
{
    RelaySlot* live = nullptr;    // the first live slot carrying the relay's id
    bool recentOwnToken = false;  // a slot with the relay's id holds a recent lock token
};

// Audio thread. Looks for the relay's live slot, noting recent locks on slots of its own.
OwnSlotScan findOwnSlot (RelayGroup& group, std::uint32_t writerId, std::int64_t nowMs) noexcept;

// Audio thread. Takes the first free slot, stale live slot, slot with an abandoned lock token or
// slot whose positive state is not live, initialises it for this relay and makes it live.
// Returns it, or nullptr when no slot could be won (the group is full). At most eight
// compare-and-swaps; never waits.
RelaySlot* claimSlot (RelayGroup& group, std::uint32_t writerId, double sampleRate, Clock clock) noexcept;

// Message thread (or the destroying thread). Frees the first slot carrying the relay's id:
// loudness and target gain cleared, id 0, state free. Spectrum, name, rate and heartbeat stay.
// Gives up after kReleaseAttempts attempts, yielding while another writer holds the slot.
void releaseSlot (RelayGroup& group, std::uint32_t writerId, Clock clock) noexcept;
} // namespace relay::writer

/*
 * Lets a relay find, claim and give back a slot in a group shared with other writers. A slot's
 * state is free, live or a negative lock token, and ownership moves by swapping a token in,
 * changing the fields, then putting live or free back. claimSlot tries lockForClaim and then
 * initialiseAndGoLive slot by slot; releaseSlot locks first and checks the id again afterwards.
 */
#include "SlotWriter.h"

#include "engine/analysis/BlockLoudness.h"
#include "engine/relaylink/SharedField.h"
#include "engine/relaylink/SlotAge.h"
#include "engine/relaylink/TrackNameField.h"

#include <sched.h>

namespace relay::writer
{
namespace
{
    bool hasWriter (const RelaySlot& slot, std::uint32_t writerId) noexcept
    {
        return shared::load (slot.writerId) == writerId;
    }

    void clearLevels (RelaySlot& slot) noexcept
    {
        // Loudness and granted gain are reset together, so a new owner does not start with the
        // previous owner's gain.
        shared::storePair (slot.shortTermLufs, { analysis::kNoLevel, 0.0f });
    }

    // A live slot whose owner has stopped publishing. Its owner may publish again between the
    // lock and the second look, and then keeps it.
    bool lockStaleSlot (RelaySlot& slot, std::int32_t token, std::int64_t t, Clock clock) noexcept
    {
        if (isHeartbeatFresh (shared::load (slot.lastUpdateMs), t))
            return false;

        auto expected = kSlotLive;

        if (! slot.state.compare_exchange_strong (expected, token))
            return false;

        // The owner may have published after the first look; a new clock reading is needed, since
        // t predates the swap.
        if (! isHeartbeatFresh (shared::load (slot.lastUpdateMs), clock()))
            return true;

        auto locked = token;
        slot.state.compare_exchange_strong (locked, kSlotLive);
        return false;
    }

    bool lockForClaim (RelaySlot& slot, std::int32_t token, std::int64_t t, Clock clock) noexcept
    {
        auto seen = slot.state.load();

        if (seen == kSlotFree)
            return slot.state.compare_exchange_strong (seen, token);

        if (seen == kSlotLive)
            return lockStaleSlot (slot, token, t, clock);

        // No writer ever leaves a positive state other than live: damage, reclaimed at once.
        if (seen > kSlotLive || (seen < 0 && ! isLockTokenRecent (seen, t)))
            return slot.state.compare_exchange_strong (seen, token);

        return false;
    }

    // Everything a reader may see of the slot is in place before the swap that makes it live.
    bool initialiseAndGoLive (RelaySlot& slot, std::int32_t token, std::uint32_t writerId, double sampleRate, Clock clock) noexcept
    {
        shared::store (slot.writerId, writerId);
        shared::store (slot.sampleRate, sampleRate);
        // Stamped before going live, or other relays could see a live slot with an old beat and
        // take it over.
        shared::store (slot.lastUpdateMs, clock());
        clearLevels (slot);
        clearTrackName (slot);

        for (auto& bin : slot.spectrum)
            shared::store (bin, 0.0f);

        // The swap fails if another writer has replaced our token meanwhile; claimSlot then tries
        // the next slot.
        auto locked = token;
        return slot.state.compare_exchange_strong (locked, kSlotLive);
    }

    RelaySlot* firstSlotOf (RelayGroup& group, std::uint32_t writerId) noexcept
    {
        for (auto& slot : group.slots)
            if (hasWriter (slot, writerId))
                return &slot;

        return nullptr;
    }
} // namespace

OwnSlotScan findOwnSlot (RelayGroup& group, std::uint32_t writerId, std::int64_t nowMs) noexcept
{
    OwnSlotScan scan;

    for (auto& slot : group.slots)
    {
        if (! hasWriter (slot, writerId))
            continue;

        const auto state = slot.state.load();

        // A live slot ends the scan; a recent token noted on an earlier slot stays set, so callers
        // look at live first.
        if (state == kSlotLive)
        {
            scan.live = &slot;
            return scan;
        }

        if (state < 0 && isLockTokenRecent (state, nowMs))
            scan.recentOwnToken = true;
    }

    return scan;
}

RelaySlot* claimSlot (RelayGroup& group, std::uint32_t writerId, double sampleRate, Clock clock) noexcept
{
    const auto t = clock();
    const auto token = lockToken (t);

    for (auto& slot : group.slots)
        if (lockForClaim (slot, token, t, clock) && initialiseAndGoLive (slot, token, writerId, sampleRate, clock))
            return &slot;

    return nullptr;
}

void releaseSlot (RelayGroup& group, std::uint32_t writerId, Clock clock) noexcept
{
    auto* slot = firstSlotOf (group, writerId);

    if (slot == nullptr)
        return;

    for (int attempt = 0; attempt < kReleaseAttempts; ++attempt)
    {
        auto seen = slot->state.load();

        if (seen < 0)
        {
            ::sched_yield();
            continue;
        }

        if (seen != kSlotLive)
            return;

        // Taken anew per attempt: after many yields an early reading would make the token look
        // abandoned sooner.
        const auto token = lockToken (clock());

        if (! slot->state.compare_exchange_strong (seen, token))
            continue;

        // Between the search and the swap the slot may have gone to another relay, which then gets
        // it back live.
        if (hasWriter (*slot, writerId))
        {
            clearLevels (*slot);
            // Cleared under the lock: once the slot is free, a new owner may write its id, which a
            // late 0 would wipe out.
            shared::store (slot->writerId, 0u);
            slot->state.exchange (kSlotFree);
        }
        else
        {
            auto locked = token;
            slot->state.compare_exchange_strong (locked, kSlotLive);
        }

        return;
    }
}
} // namespace relay::writer

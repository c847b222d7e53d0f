/*
 * Looks up a relay's granted gain in the shared block and falls back to 0 dB, which
 * linearGainForDb turns into exactly 1.0, when a check fails.
 */
#include "GainReadBack.h"

#include "engine/relaylink/SharedField.h"
#include "engine/relaylink/SharedMemHandle.h"
#include "engine/relaylink/SlotAge.h"

namespace relay
{
float grantedGainDb (const RelayBlock* block, std::int32_t relayNumber, std::uint32_t writerId, Clock clock) noexcept
{
    if (! isReady (block))
        return 0.0f;

    const auto& header = block->header;

    if (header.autoMixActive.load() == 0 || header.autoMixOwnerId.load() == 0
        || ! isHeartbeatFresh (header.autoMixOwnerBeatMs.load(), clock()))
        return 0.0f;

    if (relayNumber < 1 || relayNumber > (std::int32_t) kGroupCount)
        return 0.0f;

    // A matching id is not enough: a slot being filled or freed can carry it while its state is a
    // lock token.
    for (const auto& slot : block->groups[relayNumber - 1].slots)
        if (shared::load (slot.writerId) == writerId && slot.state.load() == kSlotLive)
            return shared::load (slot.targetGainDb);

    return 0.0f;
}
} // namespace relay

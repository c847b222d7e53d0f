#include "HubLink.h"

#include "engine/relaylink/SharedField.h"
#include "engine/relaylink/SteadyClock.h"

namespace hub
{
void beat (relay::RelayBlock& block, bool ownsAutoMix, std::uint32_t instanceId) noexcept
{
    auto& header = block.header;
    header.hubBeatMs.exchange (relay::steadyNowMs());

    if (ownsAutoMix && header.autoMixOwnerId.load() == instanceId)
        header.autoMixOwnerBeatMs.exchange (relay::steadyNowMs());
}

bool releaseLease (relay::RelayBlock& block, std::uint32_t instanceId) noexcept
{
    auto& header = block.header;

    if (instanceId == 0 || header.autoMixOwnerId.load() != instanceId)
        return false;

    header.autoMixActive.exchange (0);

    for (auto& group : block.groups)
        for (auto& slot : group.slots)
            relay::shared::store (slot.targetGainDb, 0.0f);

    header.autoMixOwnerBeatMs.exchange (0);
    auto expected = instanceId;
    header.autoMixOwnerId.compare_exchange_strong (expected, 0u);
    return true;
}
} // namespace hub

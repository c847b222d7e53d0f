#include "CalyxaAudioProcessor.h"

#include "HubLink.h"
#include "engine/relaylink/SteadyClock.h"

namespace
{
// The block, opened again first while the handle is unmapped; null unless it is ready.
relay::RelayBlock* readyBlock (relay::SharedMemHandle& shm)
{
    if (shm.block() == nullptr)
        shm.open();

    auto* block = shm.block();
    return relay::isReady (block) ? block : nullptr;
}
} // namespace

void CalyxaAudioProcessor::pushAutoMixState()
{
    auto* block = readyBlock (relayShm);

    if (block == nullptr)
        return;

    // Relays count a hub as open while this beat is fresh, also when no audio runs.
    block->header.hubBeatMs.exchange (relay::steadyNowMs());
    hub::pushSmoothing (*block, relayShm.lastSmoothingPushed, smoothing.load());

    if (autoMix.load())
    {
        const bool holds = hub::takeLease (*block, instanceId, relay::steadyNowMs);
        ownsAutoMix = holds;

        if (holds)
            block->header.autoMixActive.exchange (1);

        return;
    }

    hub::releaseLease (*block, instanceId);
    ownsAutoMix = false;
}

std::vector<CalyxaAudioProcessor::RelayTrackInfo> CalyxaAudioProcessor::readRelaySnapshot (std::int32_t group)
{
    auto* block = readyBlock (relayShm);

    if (block == nullptr)
        return {};

    return hub::readSnapshot (*block, group, relay::steadyNowMs);
}

std::vector<CalyxaAudioProcessor::RelayTrackInfo> CalyxaAudioProcessor::snapshotRelayData (std::int32_t group)
{
    return readRelaySnapshot (group);
}

// A gain written while auto-mix is off is cleared again by the next pushAutoMixState. The
// result lets a caller tell "applied" from a write that another hub's lease or a departed relay
// swallowed.
bool CalyxaAudioProcessor::setRelayTargetGain (std::int32_t group, std::uint32_t writerId, float gainDb)
{
    auto* block = readyBlock (relayShm);

    if (block == nullptr || ! relay::isGroupIndex (group))
        return false;

    const bool holds = hub::takeLease (*block, instanceId, relay::steadyNowMs);
    ownsAutoMix = holds;
    return holds && hub::writeTargetGain (*block, group, writerId, gainDb);
}

void CalyxaAudioProcessor::clearRelayGains (std::int32_t group)
{
    auto* block = relayShm.block();

    if (relay::isReady (block))
        hub::clearGroupGains (*block, group);
}

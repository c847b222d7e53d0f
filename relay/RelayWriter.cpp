#include "CalyxaRelayProcessor.h"

#include "engine/relaylink/SharedField.h"
#include "engine/relaylink/SteadyClock.h"
#include "engine/relaylink/TrackNameField.h"
#include "relay/SlotWriter.h"

void CalyxaRelayProcessor::publishFrame()
{
    const auto now = relay::steadyNowMs();
    lastPublishMs.store (now, std::memory_order_relaxed);

    auto* block = relayShm.block();
    const auto n = relayNumber.load();

    if (! relay::isReady (block) || n < 1 || n > kRelayGroups)
        return;

    auto& group = block->groups[n - 1];
    auto own = relay::writer::findOwnSlot (group, writerId, now);

    if (own.live == nullptr)
    {
        // Our own release or claim of a slot is under way on another thread: wait a hop.
        if (own.recentOwnToken)
            return;

        own.live = relay::writer::claimSlot (group, writerId, currentSampleRate, relay::steadyNowMs);

        if (own.live == nullptr)
        {
            groupFull.store (true, std::memory_order_relaxed);
            return;
        }
    }

    publishInto (*own.live, now);
}

// Never writes writerId, state or targetGainDb. The name goes over only when trackNameLock is
// free at the first try; otherwise the slot keeps its name until a later hop.
void CalyxaRelayProcessor::publishInto (relay::RelaySlot& slot, std::int64_t nowMs) noexcept
{
    groupFull.store (false, std::memory_order_relaxed);
    relay::shared::store (slot.sampleRate, currentSampleRate);
    relay::shared::store (slot.lastUpdateMs, nowMs);
    relay::shared::store (slot.shortTermLufs, shortTermLufs.load (std::memory_order_relaxed));
    relay::shared::copyIn (slot.spectrum, smoothedSpectrum, kSpectrumBins);

    if (trackNameLock.tryEnter())
    {
        relay::writeTrackName (slot, trackNameUtf8);
        trackNameLock.exit();
    }
}

void CalyxaRelayProcessor::deregisterWriter (int relayNumberToLeave)
{
    auto* block = relayShm.block();

    if (block == nullptr || relayNumberToLeave < 1 || relayNumberToLeave > kRelayGroups)
        return;

    relay::writer::releaseSlot (block->groups[relayNumberToLeave - 1], writerId, relay::steadyNowMs);
}

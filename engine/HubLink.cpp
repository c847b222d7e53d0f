/*
 * Handles the hub's side of the shared relay block: it publishes heartbeat and smoothing, holds
 * the auto-mix lease, writes target gains and copies live slots into RelayTrackInfo. At most one
 * hub owns the lease, and it lapses when the owner's beat goes stale. writeTargetGain and
 * clearGroupGains do not check the lease, so callers that need it must call takeLease first. Slot
 * values can change at any moment and are checked or limited as they are copied out.
 */
#include "HubLink.h"

#include "engine/analysis/BlockLoudness.h"
#include "engine/relaylink/SharedField.h"
#include "engine/relaylink/SlotAge.h"
#include "engine/relaylink/TrackNameField.h"
#include "engine/relaylink/Utf8.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace hub
{
namespace
{
    // Sample rates a host can run at; anything else in a slot is not a relay's.
    constexpr double kMinSampleRate = 1000.0;
    constexpr double kMaxSampleRate = 10.0e6;

    // Above what a relay can publish (its guard admits samples up to 1e6); readers square and
    // sum the bins, which must stay finite.
    constexpr float kMaxMagnitude = 1.0e7f;

    // Compared as bits because NaN never equals itself: with == a NaN setting would be pushed
    // again on every call.
    bool sameBits (float a, float b) noexcept
    {
        std::uint32_t x, y;
        std::memcpy (&x, &a, sizeof (x));
        std::memcpy (&y, &b, sizeof (y));
        return x == y;
    }

    // NaN needs its own case, since clamp would pass it through.
    float limitedGain (float gainDb) noexcept
    {
        return std::isnan (gainDb) ? 0.0f : std::clamp (gainDb, -relay::kMaxGainDb, relay::kMaxGainDb);
    }

    float safeMagnitude (float value) noexcept
    {
        // Written as a negated test so that NaN ends up at 0 along with negative values; infinity
        // falls to kMaxMagnitude below.
        if (! (value >= 0.0f))
            return 0.0f;

        return std::min (value, kMaxMagnitude);
    }

    juce::String nameOf (const relay::RelaySlot& slot)
    {
        char bytes[relay::kTrackNameBytes];
        relay::readTrackName (slot, bytes);

        const auto* nul = static_cast<const char*> (std::memchr (bytes, 0, sizeof (bytes)));
        // A name that fills the field has no terminator, so the field's size then bounds it.
        const auto length = nul != nullptr ? (std::size_t) (nul - bytes) : sizeof (bytes);
        const auto valid = relay::validUtf8Length (bytes, length);
        return juce::String::fromUTF8 (bytes, (int) valid);
    }

    // Copies one slot; false when its sample rate shows it is not a relay's.
    bool copySlot (const relay::RelaySlot& slot, RelayTrackInfo& info)
    {
        info.writerId = relay::shared::load (slot.writerId);
        info.sampleRate = relay::shared::load (slot.sampleRate);

        // The negated range test also turns away NaN.
        if (! (info.sampleRate >= kMinSampleRate && info.sampleRate <= kMaxSampleRate))
            return false;

        // The second half of the pair is the slot's target gain.
        const auto levels = relay::shared::loadPair (slot.shortTermLufs);
        info.shortTermLufs = std::isfinite (levels.first) ? levels.first : analysis::kNoLevel;
        info.targetGainDb = limitedGain (levels.second);
        info.name = nameOf (slot);

        for (int k = 0; k < relay::kSpectrumBins; ++k)
            info.spectrum[k] = safeMagnitude (relay::shared::load (slot.spectrum[k]));

        return true;
    }
} // namespace

void beat (relay::RelayBlock& block, bool ownsAutoMix, std::uint32_t instanceId) noexcept
{
    auto& header = block.header;
    header.hubBeatMs.exchange (relay::steadyNowMs());

    // The local flag may be out of date after another hub took over; checking the shared id as
    // well avoids refreshing that hub's beat for it.
    if (ownsAutoMix && header.autoMixOwnerId.load() == instanceId)
        header.autoMixOwnerBeatMs.exchange (relay::steadyNowMs());
}

void pushSmoothing (relay::RelayBlock& block, float& lastPushed, float smoothing) noexcept
{
    auto& plusOne = block.header.smoothingPlusOne;

    // An unchanged value is still written again when the shared field no longer holds an accepted
    // one.
    if (sameBits (smoothing, lastPushed) && relay::isAcceptedSmoothingPlusOne (relay::shared::load (plusOne)))
        return;

    const float factor = std::isnan (smoothing) ? relay::kDefaultSmoothing
                                                : std::min (relay::kMaxSmoothing, std::max (0.0f, smoothing));
    // The offset tells a smoothing of 0, stored as 1.0, from a field that is still zero.
    relay::shared::store (plusOne, factor + 1.0f);
    lastPushed = smoothing;
}

bool takeLease (relay::RelayBlock& block, std::uint32_t instanceId, relay::Clock clock) noexcept
{
    auto& header = block.header;

    // Zero in autoMixOwnerId stands for no owner, so it cannot serve as an instance id.
    if (instanceId == 0)
        return false;

    auto owner = header.autoMixOwnerId.load();

    if (owner != instanceId)
    {
        if (owner != 0 && relay::isHeartbeatFresh (header.autoMixOwnerBeatMs.load(), clock()))
            return false;

        // When two hubs see the same stale owner, the exchange lets only one of them in; the other
        // gets false.
        if (! header.autoMixOwnerId.compare_exchange_strong (owner, instanceId))
            return false;
    }

    // Reached by new and existing owners alike, so calling takeLease again renews the lease.
    header.autoMixOwnerBeatMs.exchange (clock());
    return true;
}

bool releaseLease (relay::RelayBlock& block, std::uint32_t instanceId) noexcept
{
    auto& header = block.header;

    if (instanceId == 0 || header.autoMixOwnerId.load() != instanceId)
        return false;

    // Flag and gains are cleared while the id is still held; giving up the id first could wipe
    // gains that the next owner has just written.
    header.autoMixActive.exchange (0);

    for (int group = 0; group < (int) relay::kGroupCount; ++group)
        clearGroupGains (block, group);

    header.autoMixOwnerBeatMs.exchange (0);
    auto expected = instanceId;
    // Exchanged only if the id is still ours, so a hub that took over in the meantime keeps its
    // lease.
    header.autoMixOwnerId.compare_exchange_strong (expected, 0u);
    return true;
}

bool writeTargetGain (relay::RelayBlock& block, int group, std::uint32_t writerId, float gainDb) noexcept
{
    if (! relay::isGroupIndex (group))
        return false;

    for (auto& slot : block.groups[group].slots)
    {
        // The id alone is not enough, as a slot that is no longer live may still carry it.
        if (relay::shared::load (slot.writerId) == writerId && slot.state.load() == relay::kSlotLive)
        {
            relay::shared::store (slot.targetGainDb, limitedGain (gainDb));
            return true;
        }
    }

    return false;
}

void clearGroupGains (relay::RelayBlock& block, int group) noexcept
{
    if (! relay::isGroupIndex (group))
        return;

    // Covers slots that are not live too, so no old gain stays behind in them.
    for (auto& slot : block.groups[group].slots)
        relay::shared::store (slot.targetGainDb, 0.0f);
}

std::vector<RelayTrackInfo> readSnapshot (const relay::RelayBlock& block, int group, relay::Clock clock)
{
    // Any index that isGroupIndex rejects selects all groups.
    const bool allGroups = ! relay::isGroupIndex (group);
    const int first = allGroups ? 0 : group;
    const int last = allGroups ? (int) relay::kGroupCount - 1 : group;

    std::vector<RelayTrackInfo> tracks;
    // Room for every slot in the range, so adding tracks never reallocates.
    tracks.reserve ((std::size_t) ((last - first + 1) * relay::kSlotsPerGroup));

    for (int g = first; g <= last; ++g)
    {
        for (int j = 0; j < relay::kSlotsPerGroup; ++j)
        {
            const auto& slot = block.groups[g].slots[j];

            if (slot.state.load() != relay::kSlotLive
                || ! relay::isHeartbeatFresh (relay::shared::load (slot.lastUpdateMs), clock()))
                continue;

            // Filled in place and taken off again if copySlot rejects the slot.
            auto& info = tracks.emplace_back();
            info.group = g;
            info.slotIndex = j;

            if (! copySlot (slot, info))
                tracks.pop_back();
        }
    }

    return tracks;
}
} // namespace hub

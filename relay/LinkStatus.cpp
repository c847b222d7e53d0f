#include "LinkStatus.h"

#include "engine/relaylink/SharedMemHandle.h"
#include "engine/relaylink/SlotAge.h"

namespace relay
{
namespace
{
    // At or below this the relay is sending silence, whatever its loudness window holds.
    constexpr float kNoSignalLufs = -70.0f;

    // A beat that was never written (0) or is more than 2000 ms old.
    bool beatIsMissing (std::int64_t stampMs, std::int64_t nowMs) noexcept
    {
        return stampMs == 0 || ! isHeartbeatFresh (stampMs, nowMs);
    }
} // namespace

LinkState linkStateOf (const RelayBlock* block, std::int64_t lastPublishMs, bool groupFull, std::int64_t nowMs) noexcept
{
    if (! isReady (block))
        return LinkState::cannotReach;

    if (beatIsMissing (block->header.hubBeatMs.load(), nowMs))
        return LinkState::noHubOpen;

    if (beatIsMissing (lastPublishMs, nowMs))
        return LinkState::trackNotPlaying;

    return groupFull ? LinkState::relayFull : LinkState::linked;
}

juce::String statusText (LinkState state, int relayNumber)
{
    switch (state)
    {
    case LinkState::noHubOpen:
        return "NO VELTRIX OPEN";
    case LinkState::trackNotPlaying:
        return "TRACK NOT PLAYING";
    case LinkState::relayFull:
        return "RELAY " + juce::String (relayNumber) + " IS FULL, PICK ANOTHER NUMBER";
    case LinkState::linked:
        return "LINKED TO VELTRIX, RELAY " + juce::String (relayNumber);
    case LinkState::cannotReach:
    default:
        return "CANNOT REACH VELTRIX";
    }
}

LoudnessRow loudnessRowOf (LinkState state, float shortTermLufs, bool loudnessValid)
{
    const bool notPlaying = state == LinkState::trackNotPlaying;

    if (! notPlaying && ! (shortTermLufs <= kNoSignalLufs))
        return { false, juce::String (shortTermLufs, 1), {} };

    // Until the relay has gathered its first 3 s, -120 means "not yet", not silence.
    return { true, "--", notPlaying || loudnessValid ? "no signal" : "warming up" };
}
} // namespace relay

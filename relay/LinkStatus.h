#pragma once

#include "engine/relaylink/RelayBlock.h"

#include <juce_core/juce_core.h>

#include <cstdint>

// What the relay's window says about the link and the loudness it sends. Pure rules, so the
// window only draws what they decide.
namespace relay
{
// Tested in this order: each state holds only when none before it does.
enum class LinkState : int
{
    cannotReach = 0,     // the block is not mapped, or not ready
    noHubOpen = 1,       // no Veltrix has beaten the hub heartbeat within the last 2000 ms
    trackNotPlaying = 2, // this relay has not reached the block within the last 2000 ms
    relayFull = 3,       // its last claim found no usable slot in its group
    linked = 4
};

// `nowMs` is a reading of the steady clock; a beat stamped more than 2000 ms ahead of it is
// damage and counts as missing.
LinkState linkStateOf (const RelayBlock* block,
                       std::int64_t lastPublishMs,
                       bool groupFull,
                       std::int64_t nowMs) noexcept;

// The status line; `relayNumber` is the relay's current number. A value outside the five
// states reads as cannotReach.
juce::String statusText (LinkState state, int relayNumber);

// The loudness row. With `dash` the value reads "--" and a hint says why; otherwise the value
// is the loudness with one decimal and there is no hint.
struct LoudnessRow
{
    bool dash = true;
    juce::String value;
    juce::String hint;
};

LoudnessRow loudnessRowOf (LinkState state, float shortTermLufs, bool loudnessValid);
} // namespace relay

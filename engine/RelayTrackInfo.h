#pragma once

#include "engine/relaylink/RelayBlock.h"

#include <juce_core/juce_core.h>

#include <cstdint>

namespace hub
{
// One live relay slot as the hub copied it out of the shared block.
struct RelayTrackInfo
{
    std::int32_t group = 0;      // 0..7, the relay number minus 1
    std::int32_t slotIndex = 0;  // 0..7 within the group
    std::uint32_t writerId = 0;
    double sampleRate = 0.0;
    juce::String name;
    float shortTermLufs = -120.0f;  // -120 = none
    float targetGainDb = 0.0f;
    float spectrum[relay::kSpectrumBins] {};
};
} // namespace hub

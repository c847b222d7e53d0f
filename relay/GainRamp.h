#pragma once

#include "engine/relaylink/RelayBlock.h"

#include <cstdint>

// The relay's gain stage: the gain a hub grants, and the 40 ms linear ramp towards it.
namespace relay
{
constexpr double kGainRampSeconds = 0.04;

// Linear gain for a granted target in dB, limited to +-12 dB. 0 dB gives exactly 1.0, and so
// does a target that is not a number: the field comes from another process and such a value
// must never reach the audio.
float linearGainForDb (float gainDb) noexcept;

// Audio thread only; prepareToPlay resets it while no audio runs.
struct GainRamp
{
    std::int32_t rampLength = 1;
    std::int32_t rampRemaining = 0;
    float currentGain = 1.0f;
    float targetGain = 1.0f;
    float rampIncrement = 0.0f;

    // Unity gain, no ramp running, and a ramp of 40 ms at this rate.
    void reset (double sampleRate) noexcept;

    // A new target starts a full-length ramp from the gain reached so far.
    void setTarget (float gain) noexcept;

    // Multiplies every channel's samples, stepping the ramp once per sample index. At unity
    // with no ramp running the buffer is not touched, so audio passes bit for bit.
    void apply (float* const* channels, int numChannels, int numSamples) noexcept;
};
} // namespace relay

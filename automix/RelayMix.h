#pragma once

#include "Role.h"

// One relay's way through the mix computation: what goes in, and what it suggests.
namespace automix
{
struct RelayInput
{
    Role role = Role::other;
    float levelLufs = -120.0f;  // short-term loudness as measured, after the relay's gain; -120 = none
    float currentGainDb = 0.0f; // the relay's current target gain
};

// A loudness at or below -119 LUFS is no measurement: silence, or a relay that has not measured.
constexpr bool isMeasuredLufs (float lufs) noexcept
{
    return lufs > -119.0f;
}

struct RelaySuggestion
{
    bool valid = false;         // a suggestion exists
    float targetLufs = -120.0f; // where the relay's loudness should sit
    float gainDeltaDb = 0.0f;   // to add to the relay's current target gain, within -12..+12
};
} // namespace automix

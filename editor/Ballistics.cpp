/*
 * Works out held peaks, meter levels in dB and signal presence from what the caller passes in,
 * keeping no state between calls.
 */
#include "Ballistics.h"

#include <algorithm>
#include <cmath>

namespace editorui
{
void decayPeakHold (float* hold, const float* live, int bins) noexcept
{
    for (int i = 0; i < bins; ++i)
        hold[i] = std::max (hold[i] * kPeakHoldDecay, live[i]);
}

float meterDb (float linear) noexcept
{
    // Written as a negated test so that NaN gets the floor too.
    if (! (linear > 0.0f))
        return kMeterFloorDb;

    return std::max (20.0f * std::log10 (linear), kMeterFloorDb);
}

bool stereoActive (bool signalPresent, bool frozen, std::int64_t nowMs, std::int64_t lastActiveMs) noexcept
{
    if (! signalPresent)
        return false;

    return frozen || nowMs - lastActiveMs < kActiveWindowMs;
}
} // namespace editorui

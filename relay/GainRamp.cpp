/*
 * Turns a granted dB target into a linear factor and glides the audio gain towards it. reset sets
 * the ramp length, setTarget plans a ramp and apply walks it; whenever rampRemaining is 0,
 * currentGain equals targetGain.
 */
#include "GainRamp.h"

#include <algorithm>
#include <cmath>

namespace relay
{
float linearGainForDb (float gainDb) noexcept
{
    // std::clamp hands NaN back, so it is caught first.
    if (std::isnan (gainDb))
        return 1.0f;

    const float d = std::clamp (gainDb, -kMaxGainDb, kMaxGainDb);
    return d == 0.0f ? 1.0f : std::pow (10.0f, 0.05f * d);
}

void GainRamp::reset (double sampleRate) noexcept
{
    // 48000 Hz gives 1920 samples; the floor of 1 keeps setTarget from dividing by 0.
    rampLength = std::max<std::int32_t> (1, (std::int32_t) std::lround (kGainRampSeconds * sampleRate));
    rampRemaining = 0;
    currentGain = 1.0f;
    targetGain = 1.0f;
    rampIncrement = 0.0f;
}

void GainRamp::setTarget (float gain) noexcept
{
    // Repeating the target mid-ramp must not restart it, or frequent calls would keep it from
    // finishing.
    if (gain == targetGain)
        return;

    targetGain = gain;

    if (currentGain == gain)
    {
        rampRemaining = 0;
        rampIncrement = 0.0f;
        return;
    }

    rampRemaining = rampLength;
    rampIncrement = (gain - currentGain) / (float) rampLength;
}

void GainRamp::apply (float* const* channels, int numChannels, int numSamples) noexcept
{
    if (numChannels <= 0 || numSamples <= 0 || (rampRemaining == 0 && currentGain == 1.0f))
        return;

    int i = 0;

    for (; i < numSamples && rampRemaining > 0; ++i)
    {
        currentGain += rampIncrement;

        // Landing on the target drops the rounding error of the summed steps, so 1.0 is hit
        // exactly and the untouched pass-through resumes.
        if (--rampRemaining == 0)
            currentGain = targetGain;

        for (int ch = 0; ch < numChannels; ++ch)
            channels[ch][i] *= currentGain;
    }

    for (int ch = 0; ch < numChannels; ++ch)
        for (int j = i; j < numSamples; ++j)
            channels[ch][j] *= currentGain;
}
} // namespace relay

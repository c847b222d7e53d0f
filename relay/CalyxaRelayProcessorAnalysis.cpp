/*
 * Turns the buffers that processBlock accepts into a smoothed spectrum and a 3-second loudness.
 * Both keep partial work in members between calls, so results do not hang on the host's buffer
 * size, and one buffer may complete no hop or several. A hop renews the spectrum and may publish;
 * a full 100 ms block goes into a ring of 30.
 */
#include "CalyxaRelayProcessor.h"

#include "engine/analysis/BlockLoudness.h"
#include "engine/analysis/LoudnessBlocks.h"
#include "engine/analysis/SpectrumFeed.h"
#include "engine/relaylink/SharedField.h"

#include <algorithm>

float CalyxaRelayProcessor::smoothingFactor (const relay::RelayBlock* block) const noexcept
{
    if (relay::isReady (block))
    {
        // The field holds the factor plus one: an accepted 1.5 gives 0.5.
        const float plusOne = relay::shared::load (block->header.smoothingPlusOne);

        if (relay::isAcceptedSmoothingPlusOne (plusOne))
            return std::clamp (plusOne - 1.0f, 0.0f, relay::kMaxSmoothing);
    }

    return relay::kDefaultSmoothing;
}

void CalyxaRelayProcessor::analyseSpectrum (const float* left, const float* right, int numSamples, float a) noexcept
{
    analysis::feedSpectrumRing (left, right, numSamples, fftFifo, fifoWritePos, hopCounter, [this, a] { runHop (a); });
}

void CalyxaRelayProcessor::runHop (float a) noexcept
{
    analysis::runSpectrumHop (fft, fftWindow, fftFifo, fifoWritePos, fftData, smoothedSpectrum, a);

    const auto n = relayNumber.load();

    // The spectrum has moved on by now either way; only publishing needs a ready block and a
    // number from 1 to kRelayGroups.
    if (relay::isReady (relayShm.block()) && n >= 1 && n <= kRelayGroups)
        publishFrame();
}

// A mono track (right == nullptr) weighs the left channel alone and never runs the right filters.
void CalyxaRelayProcessor::analyseLoudness (const float* left, const float* right, int numSamples) noexcept
{
    analysis::addLoudnessBlocks (kWeighting,
                                 left,
                                 right,
                                 numSamples,
                                 samplesPer100ms,
                                 blockEnergySum,
                                 blockSampleCount,
                                 [this] { completeLoudnessBlock(); });
}

// Stores the 100 ms block just gathered; once the ring holds 30 of them (3 s after a prepare),
// every block renews the loudness over the last 3 s, ungated.
void CalyxaRelayProcessor::completeLoudnessBlock() noexcept
{
    // Taken before the count goes up, so 29 stored blocks mean that this one is the 30th. The
    // count then stays at 30: min (30, 29) + 1.
    const bool ringFull = blocksFilled >= kLoudnessRingBlocks - 1;

    blockEnergy[blockRingPos] = blockEnergySum;
    blockSamples[blockRingPos] = blockSampleCount;
    blockRingPos = (blockRingPos + 1) % kLoudnessRingBlocks;
    blocksFilled = std::min (blocksFilled, kLoudnessRingBlocks - 1) + 1;
    blockEnergySum = 0.0f;
    blockSampleCount = 0;

    if (! ringFull)
        return;

    // Summing the ring afresh, in double, keeps rounding errors from building up as a running
    // total would.
    double energy = 0.0;
    std::int64_t samples = 0;

    for (int k = 0; k < kLoudnessRingBlocks; ++k)
    {
        energy += (double) blockEnergy[k];
        samples += blockSamples[k];
    }

    loudnessValid.store (true, std::memory_order_relaxed);
    shortTermLufs.store (analysis::loudnessOf (energy, samples), std::memory_order_relaxed);
}

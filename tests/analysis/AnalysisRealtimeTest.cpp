#include "AnalysisSignals.h"

#include "engine/CalyxaAudioProcessor.h"
#include "tests/support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <limits>
#include <malloc.h>
#include <random>

// The audio thread allocates nothing: every path of processBlock, at block sizes from 1 up to
// far beyond the prepared maximum, runs with a count of zero heap allocations.

namespace
{
constexpr double kRate = 48000.0;
constexpr int kPreparedBlock = 512;

void fillNoise (juce::AudioBuffer<float>& buffer, std::mt19937& random)
{
    std::uniform_real_distribution<float> noise (-0.5f, 0.5f);

    for (int ch = 0; ch < buffer.getNumChannels(); ++ch)
        for (int i = 0; i < buffer.getNumSamples(); ++i)
            buffer.setSample (ch, i, noise (random));
}

// Processes `seconds` of noise in blocks of `blockSize` and returns the allocations counted
// while processBlock ran.
std::size_t allocationsWhileProcessing (CalyxaAudioProcessor& p, int channels, int blockSize, double seconds)
{
    std::mt19937 random (1234u + (unsigned) blockSize);
    juce::AudioBuffer<float> buffer (channels, blockSize);
    juce::MidiBuffer midi;
    std::size_t allocations = 0;

    for (int done = 0; done < (int) (seconds * kRate); done += blockSize)
    {
        fillNoise (buffer, random);

        if (done == 4 * blockSize)
            buffer.setSample (channels - 1, blockSize / 2, std::numeric_limits<float>::quiet_NaN());

        if (done == 8 * blockSize)
            p.resetLoudnessRequested = true;

        const testsupport::AllocationScope scope;
        p.processBlock (buffer, midi);
        allocations += scope.count();
    }

    return allocations;
}
} // namespace

TEST (AnalysisRealtime, CounterSeesPrepareAllocate)
{
    // prepareToPlay sizes buffers and makes the oversampler: a live counter must see that.
    CalyxaAudioProcessor p;
    const testsupport::AllocationScope scope;
    p.prepareToPlay (kRate, kPreparedBlock);
    EXPECT_GT (scope.count(), 0u);
}

TEST (AnalysisRealtime, CounterSeesAlignedAllocations)
{
    // FFTW allocates with memalign: had it done so on the audio thread, the counter must see it.
    // The blocks are held in a volatile array so that the compiler cannot drop the allocations.
    void* volatile blocks[3] {};
    const testsupport::AllocationScope scope;
    void* viaPosix = nullptr;
    EXPECT_EQ (posix_memalign (&viaPosix, 64, 256), 0);
    blocks[0] = viaPosix;
    blocks[1] = memalign (64, 256);
    blocks[2] = aligned_alloc (64, 256);
    EXPECT_EQ (scope.count(), 3u);

    for (void* block : blocks)
        std::free (block);
}

TEST (AnalysisRealtime, ProcessBlockAllocatesNothingAtAnyBlockSize)
{
    for (const int channels : { 1, 2, 6 })
    {
        CalyxaAudioProcessor p;
        testsignals::setMainChannels (p, channels);
        p.prepareToPlay (kRate, kPreparedBlock);

        for (const int blockSize : { 1, 63, 512, 513, 1500, 4096, 48000 })
        {
            const double seconds = blockSize == 1 ? 0.05 : 4.0;
            EXPECT_EQ (allocationsWhileProcessing (p, channels, blockSize, seconds), 0u)
                << channels << " channels, blocks of " << blockSize;
        }

        EXPECT_GT (p.integratedLufs.load(), -30.0f);
        EXPECT_GT (p.truePeakMaxDb.load(), -10.0f);
    }
}

TEST (AnalysisRealtime, FrozenBeforePrepareAndWithBusyLocksAllocatesNothing)
{
    CalyxaAudioProcessor unprepared;
    EXPECT_EQ (allocationsWhileProcessing (unprepared, 2, 1024, 0.5), 0u);

    CalyxaAudioProcessor p;
    p.prepareToPlay (kRate, kPreparedBlock);
    p.freeze = true;
    EXPECT_EQ (allocationsWhileProcessing (p, 2, 512, 0.5), 0u);

    p.freeze = false;
    const juce::SpinLock::ScopedLockType spectrum (p.spectrumLock);
    const juce::SpinLock::ScopedLockType gonio (p.gonioLock);
    EXPECT_EQ (allocationsWhileProcessing (p, 2, 700, 1.0), 0u);
}

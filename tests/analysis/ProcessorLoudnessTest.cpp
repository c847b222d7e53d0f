/*
 * Measures sines of known level through CalyxaAudioProcessor and checks its loudness values, its
 * true peak and the bookkeeping behind them. Samples gather in blocks of 100 ms; four closed
 * blocks give a momentary value and thirty a short-term one, and values above the absolute gate
 * are counted in histograms behind the integrated loudness and the range. A reset is only
 * requested through a flag and takes effect in the next processBlock, so a block has to run before
 * its result can be read.
 */
#include "AnalysisSignals.h"

#include "engine/CalyxaAudioProcessor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numeric>

using testsignals::feed;

namespace
{
// std::accumulate adds in the type of its start value, so the 64-bit zero keeps a sum of 32-bit
// counts from wrapping.
std::uint64_t totalCount (const std::uint32_t* counts)
{
    return std::accumulate (counts, counts + CalyxaAudioProcessor::kHistogramBins, std::uint64_t (0));
}

// A block without samples lets the processor act on a pending request while adding nothing to the
// measurement.
void processEmptyBlock (CalyxaAudioProcessor& p)
{
    juce::AudioBuffer<float> empty (2, 0);
    juce::MidiBuffer midi;
    p.processBlock (empty, midi);
}
} // namespace

TEST (ProcessorLoudness, SineOfAmplitudeOneTenthReadsMinus20Lufs)
{
    struct Case
    {
        double rate;
        int channels;
        float expected;
        float tolerance;
    };

    // A mono input counts its one channel once, so it reads 3 dB below the same stereo sine.
    // At 22.05 kHz the weighting curve sits 0.03 dB higher at 1 kHz than at 48 kHz.
    const Case cases[] = { { 48000.0, 2, -20.0f, 0.02f }, { 44100.0, 2, -20.0f, 0.02f },
                           { 96000.0, 2, -20.0f, 0.02f }, { 22050.0, 2, -20.0f, 0.05f },
                           { 48000.0, 1, -23.01f, 0.02f }, { 44100.0, 1, -23.01f, 0.02f } };

    for (const auto& c : cases)
    {
        CalyxaAudioProcessor p;
        testsignals::setMainChannels (p, c.channels);
        p.prepareToPlay (c.rate, 512);
        auto tone = testsignals::sine (0.1, 1000.0, c.rate);
        // Five seconds are more than the 3 s the short-term window needs.
        feed (p, tone, (std::int64_t) (5 * c.rate), 512);

        const auto where = std::to_string ((int) c.rate) + " Hz, " + std::to_string (c.channels) + " channels";
        EXPECT_NEAR (p.momentaryLufs.load(), c.expected, c.tolerance) << where;
        EXPECT_NEAR (p.shortTermLufs.load(), c.expected, c.tolerance) << where;
        EXPECT_NEAR (p.integratedLufs.load(), c.expected, c.tolerance) << where;
        EXPECT_EQ (p.loudnessRange.load(), 0.0f);
    }
}

TEST (ProcessorLoudness, MomentaryNeeds400msAndShortTerm3s)
{
    CalyxaAudioProcessor p;
    p.prepareToPlay (48000.0, 480);
    auto tone = testsignals::sine (0.1, 1000.0, 48000.0);

    // Three blocks of 4800 samples are 300 ms, one block short of the first momentary window.
    feed (p, tone, 3 * 4800, 480);
    EXPECT_EQ (p.momentaryLufs.load(), -120.0f);
    EXPECT_EQ (p.integratedLufs.load(), -120.0f);

    feed (p, tone, 4800, 480);
    EXPECT_NEAR (p.momentaryLufs.load(), -20.0f, 0.1f);
    EXPECT_EQ (p.shortTermLufs.load(), -120.0f);

    // 3 + 1 + 25 = 29 blocks, still one short of the 3 s window.
    feed (p, tone, 25 * 4800, 480);
    EXPECT_EQ (p.shortTermLufs.load(), -120.0f);
    EXPECT_EQ (p.loudnessRange.load(), 0.0f);
    EXPECT_EQ (totalCount (p.shortTermHistogram), 0u);

    feed (p, tone, 4800, 480);
    EXPECT_NEAR (p.shortTermLufs.load(), -20.0f, 0.1f);
    EXPECT_EQ (totalCount (p.shortTermHistogram), 1u);
    // A window ends at each block from the 4th on: 30 blocks give 30 - 3 = 27 momentary values,
    // and the 30th gives the first short-term one.
    EXPECT_EQ (totalCount (p.momentaryHistogram), 27u);
}

TEST (ProcessorLoudness, BlocksCloseAcrossChunksAndCallsAtAnyRate)
{
    // 800 samples per block and chunks of 2048: some chunks close two blocks, some three.
    CalyxaAudioProcessor p;
    p.prepareToPlay (8000.0, 2048);
    auto tone = testsignals::sine (0.1, 440.0, 8000.0);
    // 35 whole blocks and 123 samples over, so the counters below show both the wrapped ring and
    // an unfinished block.
    feed (p, tone, 35 * 800 + 123, 2048);

    EXPECT_EQ (p.samplesPer100ms, 800);
    // The fill count stops at the ring's 30 slots while the position goes on: 35 blocks end at
    // slot 5.
    EXPECT_EQ (p.blocksFilled, 30);
    EXPECT_EQ (p.blockRingPos, 5);
    EXPECT_EQ (p.blockSampleCount, 123);
    // 35 - 3 = 32 momentary and 35 - 29 = 6 short-term windows have ended.
    EXPECT_EQ (totalCount (p.momentaryHistogram), 32u);
    EXPECT_EQ (totalCount (p.shortTermHistogram), 6u);

    // A chunk that spans a block's end must be split exactly there, or a slot would hold more or
    // fewer than 800 samples.
    for (int i = 0; i < 30; ++i)
        EXPECT_EQ (p.blockSamples[i], 800);
}

TEST (ProcessorLoudness, EverythingBelowTheAbsoluteGateLeavesNoIntegratedValue)
{
    CalyxaAudioProcessor p;
    p.prepareToPlay (48000.0, 512);
    auto whisper = testsignals::sine (1e-4, 1000.0, 48000.0);  // -80 LUFS
    feed (p, whisper, 10 * 48000, 512);

    EXPECT_NEAR (p.momentaryLufs.load(), -80.0f, 0.05f);
    EXPECT_NEAR (p.shortTermLufs.load(), -80.0f, 0.05f);
    // The two sliding windows show the level as it is, but nothing reaches the -70 LUFS gate, so
    // the histogram stays empty and there is nothing to integrate.
    EXPECT_EQ (p.integratedLufs.load(), -120.0f);
    EXPECT_EQ (p.loudnessRange.load(), 0.0f);
    EXPECT_EQ (totalCount (p.momentaryHistogram), 0u);
}

TEST (ProcessorLoudness, ResetClearsTheGatedMeasuresButNotTheBlockRing)
{
    // A reset has to work in a frozen processor as well as in a running one.
    for (const bool frozen : { false, true })
    {
        CalyxaAudioProcessor p;
        p.prepareToPlay (48000.0, 512);
        auto tone = testsignals::sine (0.1, 1000.0, 48000.0);
        feed (p, tone, 5 * 48000, 512);
        // Makes sure there is a peak to clear; otherwise the -120 below would prove nothing.
        ASSERT_GT (p.truePeakMaxDb.load(), -21.0f);
        const auto ringPos = p.blockRingPos;

        p.freeze = frozen;
        // Set before the block runs, since the processor picks the request up there and clears the
        // flag itself.
        p.resetLoudnessRequested = true;
        processEmptyBlock (p);

        EXPECT_FALSE (p.resetLoudnessRequested.load());
        EXPECT_EQ (p.integratedLufs.load(), -120.0f);
        EXPECT_EQ (p.loudnessRange.load(), 0.0f);
        EXPECT_EQ (p.truePeakMaxDb.load(), -120.0f);
        EXPECT_EQ (totalCount (p.momentaryHistogram), 0u);
        EXPECT_EQ (totalCount (p.shortTermHistogram), 0u);
        const auto& energies = p.momentaryHistogramEnergy;
        EXPECT_EQ (std::accumulate (std::begin (energies), std::end (energies), 0.0), 0.0);
        // The block ring was not touched, so the momentary value stays in place.
        EXPECT_NEAR (p.momentaryLufs.load(), -20.0f, 0.02f) << (frozen ? "frozen" : "running");
        EXPECT_EQ (p.blockRingPos, ringPos);
        EXPECT_EQ (p.blocksFilled, 30);

        // The ring carries on: the next closed block brings both short windows straight back.
        p.freeze = false;
        // The first feed ended on a block boundary, 240000 = 50 x 4800, so these 4800 samples
        // close exactly one block and the histogram gets one count.
        feed (p, tone, 4800, 512);
        EXPECT_NEAR (p.momentaryLufs.load(), -20.0f, 0.02f);
        EXPECT_NEAR (p.shortTermLufs.load(), -20.0f, 0.02f);
        EXPECT_NEAR (p.integratedLufs.load(), -20.0f, 0.02f);
        EXPECT_EQ (totalCount (p.momentaryHistogram), 1u);
        EXPECT_GT (p.truePeakMaxDb.load(), -21.0f);
    }
}

TEST (ProcessorTruePeak, InterSamplePeakOfQuarterRateSine)
{
    struct Case
    {
        const char* what;
        double amplitude;
        double phase;
        double expectedDb;
        double tolerance;
    };

    // At fs/4 with a 45 degree phase every sample is +/- sqrt(0.5) of the amplitude; the
    // peaks fall between the samples.
    const Case cases[] = {
        { "full scale, samples at -3 dBFS", 1.0, M_PI / 4.0, 0.0, 0.1 },
        { "half scale, samples on the peaks", 0.5, 0.0 + M_PI / 2.0, -6.02, 0.1 },
        { "silence", 0.0, 0.0, -120.0, 0.0 },
    };

    for (const double rate : { 44100.0, 48000.0 })
    {
        for (const auto& c : cases)
        {
            CalyxaAudioProcessor p;
            p.prepareToPlay (rate, 512);
            auto tone = testsignals::sine (c.amplitude, rate / 4.0, rate, c.phase);
            feed (p, tone, (std::int64_t) rate, 512);
            EXPECT_NEAR (p.truePeakMaxDb.load(), c.expectedDb, c.tolerance) << c.what << " at " << rate;
        }
    }
}

TEST (ProcessorTruePeak, HoldsTheMaximumSinceTheLastReset)
{
    CalyxaAudioProcessor p;
    p.prepareToPlay (48000.0, 512);
    // 997 Hz does not divide the rate evenly, so the samples fall on ever different points of the
    // wave.
    auto loud = testsignals::sine (0.8, 997.0, 48000.0);
    auto quiet = testsignals::sine (0.1, 997.0, 48000.0);
    feed (p, loud, 4800, 512);
    feed (p, quiet, 48000, 512);
    // A full second of the quiet tone does not lower the held value of about -1.94 dB.
    EXPECT_NEAR (p.truePeakMaxDb.load(), testsignals::gainToDb (0.8), 0.05);

    p.resetLoudnessRequested = true;
    // The request is met in the first of these blocks, so the new maximum comes from the quiet
    // tone alone: 0.1 is -20 dB.
    feed (p, quiet, 4800, 512);
    EXPECT_NEAR (p.truePeakMaxDb.load(), -20.0f, 0.05f);
}

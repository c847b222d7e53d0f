/*
 * Runs audio through CalyxaAudioProcessor and compares what it leaves behind with figures worked
 * out by hand or by the helpers below: chunking, the NaN guard, stereo values, meters, spectrum,
 * freezing and preparing again. Each test builds its own processor; where the channel count
 * matters it is set before prepareToPlay, which fixes the rate and the chunk length that later
 * blocks are measured with. State carries over from one feed to the next, so an expected ring
 * position or decay counts the samples of the earlier calls too. Two tests hold a lock while audio
 * runs, standing in for an editor that is reading.
 */
#include "AnalysisSignals.h"

#include "engine/CalyxaAudioProcessor.h"
#include "engine/analysis/BlockLoudness.h"
#include "engine/analysis/LevelMeter.h"
#include "engine/relaylink/SteadyClock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <limits>
#include <numeric>

using testsignals::feed;

namespace
{
constexpr double kRate = 48000.0;

// One block with a full-scale hit on its first sample of the left channel, silence elsewhere.
void processHitBlock (CalyxaAudioProcessor& p, int numSamples)
{
    juce::AudioBuffer<float> buffer (2, numSamples);
    buffer.clear();
    buffer.setSample (0, 0, 1.0f);
    juce::MidiBuffer midi;
    p.processBlock (buffer, midi);
}

// The held peak after a hit on the first sample, when the later chunks have these lengths.
float peakAfterChunks (std::initializer_list<int> laterChunks, double rate)
{
    // The hit lies in the first chunk, which takes the peak to 1; only the chunks after it let the
    // peak fall. With no later chunks the result stays exactly 1.
    float peak = 1.0f;

    for (int n : laterChunks)
        peak = peak * analysis::peakFallFactor (n, rate);

    return peak;
}

// Magnitude of bin k of the Hann-windowed last 4096 samples, by the definition of the DFT.
double referenceBin (const std::vector<float>& history, const juce::Array<float>& window, int k)
{
    std::complex<double> sum;
    // The history must hold at least 4096 samples, or this unsigned subtraction wraps round.
    const size_t first = history.size() - 4096;

    for (int i = 0; i < 4096; ++i)
        sum += (double) (history[first + (size_t) i] * window[i]) * std::polar (1.0, -2.0 * M_PI * k * i / 4096.0);

    // Half the frame length is what a bin-centred sine of amplitude 1 sums to under a window whose
    // mean is 1, so the quotient reads as an amplitude.
    return std::abs (sum) / 2048.0;
}

// Starts from 0, so an empty range gives 0. A NaN leaves the maximum as it was, because std::max
// (m, NaN) keeps m.
float maxAbs (const float* x, int n)
{
    float m = 0.0f;

    for (int i = 0; i < n; ++i)
        m = std::max (m, std::abs (x[i]));

    return m;
}
} // namespace

TEST (ProcessorChunks, BlocksAreAnalysedInChunksOfMaxBlock)
{
    struct Case
    {
        int preparedBlock;
        int bufferSize;
        std::int32_t maxBlock;
        // The list does not own its numbers; bracing it inside the initializer of cases keeps the
        // arrays behind it alive as long as cases itself.
        std::initializer_list<int> laterChunks;
    };

    // With 512 the buffer splits into 512 + 512 + 476, and the first piece holds the hit. A
    // prepared size of 100 is raised to 256, giving five whole chunks and 220 left over. With 2048
    // the buffer passes in one piece and the peak does not fall.
    const Case cases[] = {
        { 512, 1500, 512, { 512, 476 } },
        { 100, 1500, 256, { 256, 256, 256, 256, 220 } },
        { 2048, 1500, 2048, {} },
    };

    for (const auto& c : cases)
    {
        CalyxaAudioProcessor p;
        p.prepareToPlay (kRate, c.preparedBlock);
        EXPECT_EQ (p.maxBlock, c.maxBlock);
        EXPECT_EQ (p.monoBuffer.size(), (size_t) c.maxBlock);

        processHitBlock (p, c.bufferSize);
        EXPECT_FLOAT_EQ (p.peakLeft.load(), peakAfterChunks (c.laterChunks, kRate))
            << "prepared for " << c.preparedBlock;
        EXPECT_EQ (p.fifoWritePos, c.bufferSize);
        // The hop count runs on across chunks: 1500 samples complete one hop of 1024 and leave 476
        // towards the next.
        EXPECT_EQ (p.hopCounter, c.bufferSize % 1024);
    }
}

TEST (ProcessorChunks, BeforePrepareChunksOf256AndNoSpectrum)
{
    // No prepareToPlay here: a block that arrives first must still give meter and stereo values,
    // while the spectrum, its counters and the true peak stay at their starting values.
    CalyxaAudioProcessor p;
    juce::AudioBuffer<float> buffer (2, 1000);
    buffer.clear();
    buffer.setSample (0, 0, 1.0f);
    // Opposite hits make R = -L, which is the case for width 2 and correlation -1, and both peaks
    // are equal because they are magnitudes.
    buffer.setSample (1, 0, -1.0f);
    juce::MidiBuffer midi;
    p.processBlock (buffer, midi);

    // Stereo values and meters run at the default 44.1 kHz in chunks of the 256-sample floor.
    EXPECT_FLOAT_EQ (p.peakLeft.load(), peakAfterChunks ({ 256, 256, 232 }, 44100.0));
    EXPECT_FLOAT_EQ (p.peakRight.load(), p.peakLeft.load());
    EXPECT_GT (p.rmsLeft.load(), 0.0f);
    EXPECT_FLOAT_EQ (p.stereoWidth.load(), 2.0f);
    EXPECT_FLOAT_EQ (p.stereoCorrelation.load(), -1.0f);
    EXPECT_TRUE (p.signalPresent.load());

    EXPECT_EQ (p.fifoWritePos, 0);
    EXPECT_EQ (p.hopCounter, 0);
    EXPECT_EQ (maxAbs (p.publishedSpectrum, CalyxaAudioProcessor::kSpectrumBins), 0.0f);
    EXPECT_EQ (p.truePeakMaxDb.load(), -120.0f);
}

TEST (ProcessorGuard, NaNInALaterChannelSkipsTheWholeChunk)
{
    CalyxaAudioProcessor p;
    // The layout has to be in place before prepareToPlay. The assertion after it stops the test if
    // four channels were not accepted, as the NaN in channel 3 would then prove nothing.
    testsignals::setMainChannels (p, 4);
    ASSERT_EQ (p.getMainBusNumInputChannels(), 4);
    p.prepareToPlay (kRate, 512);

    juce::AudioBuffer<float> buffer (4, 1536);
    buffer.clear();

    for (int i = 0; i < 1536; ++i)
        buffer.setSample (0, i, 0.1f);

    // The middle chunk is louder on the left, but channel 3 holds a NaN.
    for (int i = 512; i < 1024; ++i)
        buffer.setSample (0, i, 0.9f);

    // Sample 700 lies in the second chunk, 512 to 1023. The channel is neither left nor right, so
    // the guard has to look at every input channel, not only at the two being metered.
    buffer.setSample (3, 700, std::numeric_limits<float>::quiet_NaN());
    juce::MidiBuffer midi;
    p.processBlock (buffer, midi);

    // Two of the three chunks went in: 1024 samples, which is also exactly one hop, so the hop
    // counter is back at 0.
    EXPECT_EQ (p.fifoWritePos, 1024);
    EXPECT_EQ (p.hopCounter, 0);
    // The accepted chunks peak at 0.1, or -20 dB. The 0.9 of the skipped chunk, about -0.9 dB,
    // would break both this limit and the next one.
    EXPECT_LT (p.peakLeft.load(), 0.2f);
    EXPECT_LT (p.truePeakMaxDb.load(), -15.0f);

    // The analysis carries on with the next block.
    buffer.setSample (3, 700, 0.0f);
    p.processBlock (buffer, midi);
    EXPECT_EQ (p.fifoWritePos, 1024 + 1536);
    // This time the 0.9 chunk counts, and one chunk of 512 follows it, so the peak has fallen by a
    // single factor.
    EXPECT_NEAR (p.peakLeft.load(), 0.9f * analysis::peakFallFactor (512, kRate), 1e-6f);
}

TEST (ProcessorStereo, WidthBalanceCorrelationAndGoniometer)
{
    struct Case
    {
        const char* what;
        int channels;
        float rightGain;  // right = gain x left
        float width, balance, correlation;
    };

    const Case cases[] = {
        { "identical", 2, 1.0f, 0.0f, 0.0f, 1.0f },
        { "right silent", 2, 0.0f, 1.0f, -1.0f, 0.0f },
        { "R = -L", 2, -1.0f, 2.0f, 0.0f, -1.0f },
        { "mono bus", 1, 1.0f, 0.0f, 0.0f, 1.0f },
    };

    for (const auto& c : cases)
    {
        CalyxaAudioProcessor p;
        testsignals::setMainChannels (p, c.channels);
        p.prepareToPlay (kRate, 512);

        auto tone = testsignals::sine (0.4, 440.0, kRate);
        // Derives the right channel from the left sample by sample, so the ratio between them
        // holds exactly and the stereo values have a known answer.
        testsignals::Source source = [&] (float* l, float* r, int n)
        {
            tone (l, r, n);

            for (int i = 0; i < n; ++i)
                r[i] = c.rightGain * l[i];
        };

        feed (p, source, 24000, 512);
        EXPECT_NEAR (p.stereoWidth.load(), c.width, 1e-4f) << c.what;
        EXPECT_NEAR (p.stereoBalance.load(), c.balance, 1e-4f) << c.what;
        EXPECT_NEAR (p.stereoCorrelation.load(), c.correlation, 1e-4f) << c.what;

        // The goniometer ring holds the newest 1024 pairs as (L, R), or (L, L) on mono.
        const float expectedGain = c.channels == 1 ? 1.0f : c.rightGain;
        // 24000 samples go round the ring 23 times and end at position 448.
        EXPECT_EQ (p.gonioWritePos, 24000 % 1024);

        // Exact equality is fair: the source formed the right sample with the same
        // single-precision product.
        for (int i = 0; i < CalyxaAudioProcessor::kGonioSize; ++i)
            ASSERT_EQ (p.gonioRight[i], expectedGain * p.gonioLeft[i]) << c.what << " pair " << i;

        // Without this a ring of zeros would pass the comparison above.
        EXPECT_GT (maxAbs (p.gonioLeft, CalyxaAudioProcessor::kGonioSize), 0.39f);

        if (c.channels == 1)
        {
            EXPECT_EQ (p.peakRight.load(), p.peakLeft.load());
            EXPECT_EQ (p.rmsRight.load(), p.rmsLeft.load());
        }
    }
}

TEST (ProcessorStereo, BusyGoniometerLockDropsThePairs)
{
    CalyxaAudioProcessor p;
    p.prepareToPlay (kRate, 512);
    auto tone = testsignals::sine (0.4, 440.0, kRate);

    {
        // This thread holds the lock while it also runs processBlock, and juce::SpinLock is not
        // re-entrant. The processor must therefore only try the lock and move on; a waiting lock
        // would hang the test.
        const juce::SpinLock::ScopedLockType editorHoldsIt (p.gonioLock);
        feed (p, tone, 2048, 512);
    }

    EXPECT_EQ (p.gonioWritePos, 0);
    EXPECT_EQ (maxAbs (p.gonioLeft, CalyxaAudioProcessor::kGonioSize), 0.0f);
    // Only the ring is passed over when the lock is busy; the meters still follow the signal.
    EXPECT_GT (p.peakLeft.load(), 0.39f);

    feed (p, tone, 512, 512);
    // The 2048 pairs from before are lost, not queued: the position counts only the 512 new ones.
    EXPECT_EQ (p.gonioWritePos, 512);
}

TEST (ProcessorMeters, PeakFalls24DbInOneSecondAndSignalPresenceEndsAfter300ms)
{
    CalyxaAudioProcessor p;
    p.prepareToPlay (kRate, 480);
    EXPECT_FALSE (p.signalPresent.load());

    // Clock readings before and after the block bracket the stored time, so no exact time has to
    // be assumed.
    const auto before = relay::steadyNowMs();
    processHitBlock (p, 480);
    EXPECT_TRUE (p.signalPresent.load());
    EXPECT_GE (p.lastActiveMs.load(), before);
    EXPECT_LE (p.lastActiveMs.load(), relay::steadyNowMs());

    // 14400 silent samples end the signal at 48 kHz: the 14399th still leaves it present.
    auto quiet = testsignals::silence();
    // The last block fed here has 479 samples, so the silence ends one sample short of 0.3 s x
    // 48000 = 14400. The hold is counted in samples, not in whole blocks.
    feed (p, quiet, 14399, 480);
    EXPECT_TRUE (p.signalPresent.load());
    feed (p, quiet, 1, 480);
    EXPECT_FALSE (p.signalPresent.load());
    EXPECT_FLOAT_EQ (p.stereoCorrelation.load(), 1.0f);

    // Brings the silence to 48000 samples in all, one second, over which the peak has to lose 24
    // dB.
    feed (p, quiet, 48000 - 14400, 480);
    EXPECT_NEAR (testsignals::gainToDb (p.peakLeft.load()), -24.0, 0.05);
    EXPECT_EQ (p.peakRight.load(), 0.0f);
    // The hit's block put (1 - d) / 480 into the mean square, which has since decayed for 1 s.
    const double meanSquare = (1.0 - std::exp (-480.0 / 14400.0)) / 480.0 * std::exp (-48000.0 / 14400.0);
    // The hit's block has a mean square of 1 / 480, weighted by 1 - d with d = exp (-480 / 14400).
    // After the decay the root is about 0.00156.
    EXPECT_NEAR (p.rmsLeft.load(), std::sqrt (meanSquare), 1e-6);
}

TEST (ProcessorMeters, QuietSignalBelowMinus90DbfsCountsAsSilence)
{
    CalyxaAudioProcessor p;
    p.prepareToPlay (kRate, 512);
    // -90 dBFS is an amplitude of about 3.16e-5: this sine at 3.0e-5 stays just under it, and the
    // one at 4.0e-5 below lies just over.
    auto whisper = testsignals::sine (3.0e-5, 1000.0, kRate);
    feed (p, whisper, 48000, 512);
    EXPECT_FALSE (p.signalPresent.load());
    EXPECT_EQ (p.lastActiveMs.load(), 0);
    EXPECT_EQ (p.stereoWidth.load(), 0.0f);
    // The threshold decides presence only; the peak meter still shows the quiet sine.
    EXPECT_GT (p.peakLeft.load(), 2.9e-5f);

    auto audible = testsignals::sine (4.0e-5, 1000.0, kRate);
    feed (p, audible, 512, 512);
    EXPECT_TRUE (p.signalPresent.load());
    EXPECT_GT (p.lastActiveMs.load(), 0);
}

TEST (ProcessorMeters, MetersAndLoudnessStayFiniteAtAnyPreparedRate)
{
    struct Case
    {
        double rate;
        bool present;   // while the tone plays
        bool weighted;  // loudness is measured
    };

    // Rates that are not above zero count as zero, at which no signal is held as present. The
    // K-weighting needs a rate above twice its shelf's corner (3.4 kHz): below it the loudness
    // reads no value. The true peak does not depend on the rate at all.
    const Case cases[] = {
        { kRate, true, true },
        { 0.0, false, false },
        { -48000.0, false, false },
        { std::numeric_limits<double>::quiet_NaN(), false, false },
        { -std::numeric_limits<double>::infinity(), false, false },
        { 1.0e300, true, true },
        { 1.0, false, false },
        { 1.0e-30, false, false },
        { 3000.0, true, false },
    };

    constexpr double kAmplitude = 0.5;
    const float amplitudeDb = (float) testsignals::gainToDb (kAmplitude);

    for (const auto& c : cases)
    {
        CalyxaAudioProcessor p;
        p.prepareToPlay (c.rate, 4096);
        // The tone is built at kRate in every case, so the processor gets the same samples
        // whatever rate it was prepared with. That is why one true peak value serves all cases.
        auto tone = testsignals::sine (kAmplitude, 1000.0, kRate);

        // Loudness is read after every block, as the editor does: a sum that grows without
        // bound shows as an infinity before it turns into no number at all.
        bool loudnessInRange = true, measured = false;

        const auto readLoudness = [&]
        {
            for (const float lufs : { p.momentaryLufs.load(), p.shortTermLufs.load(), p.integratedLufs.load() })
            {
                loudnessInRange = loudnessInRange && std::isfinite (lufs) && lufs >= analysis::kNoLevel;
                // Latches as soon as one of the three readings rises above kNoLevel, so a value
                // that appears only for a while still counts as measured.
                measured = measured || lufs > analysis::kNoLevel;
            }

            loudnessInRange = loudnessInRange && std::isfinite (p.loudnessRange.load());
        };

        feed (p, tone, 40 * 4096, 4096, readLoudness);  // over 3 s at 48 kHz: short-term is measured too

        for (const float level : { p.peakLeft.load(), p.peakRight.load(), p.rmsLeft.load(), p.rmsRight.load() })
        {
            EXPECT_TRUE (std::isfinite (level)) << c.rate;
            // Neither a peak nor an RMS value can exceed the sine's amplitude; the margin covers
            // single-precision rounding.
            EXPECT_LE (level, kAmplitude + 1.0e-6) << c.rate;
        }

        EXPECT_EQ (p.signalPresent.load(), c.present) << c.rate;
        EXPECT_TRUE (loudnessInRange) << c.rate;
        EXPECT_EQ (measured, c.weighted) << c.rate;

        if (! c.weighted)
        {
            EXPECT_EQ (p.loudnessRange.load(), 0.0f) << c.rate;
        }

        EXPECT_NEAR (p.truePeakMaxDb.load(), amplitudeDb, 0.1f) << c.rate;
    }
}

TEST (ProcessorSpectrum, BinCentredSineReadsItsAmplitude)
{
    CalyxaAudioProcessor p;
    p.prepareToPlay (kRate, 512);
    // 96000 samples make 93 hops, and 0.7 to the power 93 is practically nothing, so the smoothed
    // spectrum has settled.
    p.smoothing = 0.7f;
    // Bin 100 is 100 x 48000 / 4096 = 1171.875 Hz. The sine fits a whole number of cycles into the
    // frame, so it leaks into the two adjacent bins only.
    auto tone = testsignals::sine (0.5, 100.0 * kRate / 4096.0, kRate);
    feed (p, tone, 48000 * 2, 512);

    const juce::SpinLock::ScopedLockType lock (p.spectrumLock);
    EXPECT_NEAR (p.publishedSpectrum[100], 0.5f, 2e-3f);
    EXPECT_NEAR (p.publishedSpectrum[99], 0.25f, 2e-3f);  // the Hann window's neighbours
    EXPECT_NEAR (p.publishedSpectrum[101], 0.25f, 2e-3f);
    EXPECT_LT (p.publishedSpectrum[97], 1e-3f);
    EXPECT_LT (p.publishedSpectrum[300], 1e-3f);
}

TEST (ProcessorSpectrum, WithoutSmoothingThePublishedFrameIsTheLatestTransform)
{
    CalyxaAudioProcessor p;
    p.prepareToPlay (kRate, 512);
    p.smoothing = 0.0f;

    std::vector<float> history;
    auto programme = testsignals::programme (7, kRate);
    // Wraps the programme to keep the mono mix (L + R) / 2, the signal the spectrum is taken from,
    // for the reference transform.
    testsignals::Source recorded = [&] (float* l, float* r, int n)
    {
        programme (l, r, n);

        for (int i = 0; i < n; ++i)
            history.push_back ((l[i] + r[i]) * 0.5f);
    };

    // 5 x 1024 samples: the last hop falls on the very last sample.
    feed (p, recorded, 5 * 1024, 512);
    // Any sample after the last hop would shift the history's last 4096 samples away from the
    // frame that was transformed.
    ASSERT_EQ (p.hopCounter, 0);

    for (int k : { 0, 1, 37, 100, 511, 1024, 2047 })
    {
        const double expected = referenceBin (history, p.fftWindow, k);
        // The absolute part of the tolerance carries bins near zero, the relative part the strong
        // ones.
        EXPECT_NEAR (p.publishedSpectrum[k], expected, 1e-4 + 1e-3 * expected) << "bin " << k;
    }
}

TEST (ProcessorSpectrum, SmoothingOf095ReachesAbout64PercentAfter20Hops)
{
    CalyxaAudioProcessor p;
    p.prepareToPlay (kRate, 512);
    p.smoothing = 0.95f;
    auto tone = testsignals::sine (0.5, 100.0 * kRate / 4096.0, kRate);
    // Fills the whole 4096-sample frame first, so each hop that follows transforms the full tone
    // and not a partly silent frame.
    feed (p, tone, 4096, 512);

    // A step: the ring already holds the tone, the smoothed spectrum starts from nothing.
    std::fill (std::begin (p.smoothedSpectrum), std::end (p.smoothedSpectrum), 0.0f);
    feed (p, tone, 20 * 1024, 512);

    const double reached = p.publishedSpectrum[100] / 0.5;
    // Each hop closes 5 % of the remaining gap: 0.05 after one, 0.0975 after two, about 0.6415
    // after 20.
    EXPECT_NEAR (reached, 1.0 - std::pow (0.95, 20), 0.01);
    EXPECT_NEAR (reached, 0.64, 0.01);
}

TEST (ProcessorSpectrum, BusySpectrumLockSkipsPublishing)
{
    CalyxaAudioProcessor p;
    p.prepareToPlay (kRate, 512);
    auto tone = testsignals::sine (0.5, 1000.0, kRate);

    {
        const juce::SpinLock::ScopedLockType editorHoldsIt (p.spectrumLock);
        feed (p, tone, 8192, 512);
    }

    EXPECT_EQ (maxAbs (p.publishedSpectrum, CalyxaAudioProcessor::kSpectrumBins), 0.0f);
    // Smoothing went on through the eight hops; only the copy to the published spectrum was left
    // out.
    EXPECT_GT (maxAbs (p.smoothedSpectrum, CalyxaAudioProcessor::kSpectrumBins), 0.1f);

    feed (p, tone, 1024, 512);
    // 1000 Hz lies at bin 85.3, so bin 85 is a strong one. The first hop that finds the lock free
    // publishes the current smoothed value.
    EXPECT_EQ (p.publishedSpectrum[85], p.smoothedSpectrum[85]);
}

TEST (ProcessorLifecycle, FreezeKeepsEveryResult)
{
    CalyxaAudioProcessor p;
    p.prepareToPlay (kRate, 512);
    auto tone = testsignals::sine (0.3, 1000.0, kRate);
    feed (p, tone, 48000, 512);

    const float peak = p.peakLeft.load(), momentary = p.momentaryLufs.load(), width = p.stereoWidth.load();
    const auto fifo = p.fifoWritePos;
    p.freeze = true;
    auto loud = testsignals::sine (0.9, 3000.0, kRate);
    // Louder and at another pitch than the first tone, so any analysis during the freeze would
    // move the results; hence the exact comparisons.
    feed (p, loud, 48000, 512);

    EXPECT_EQ (p.peakLeft.load(), peak);
    EXPECT_EQ (p.momentaryLufs.load(), momentary);
    EXPECT_EQ (p.stereoWidth.load(), width);
    EXPECT_EQ (p.fifoWritePos, fifo);
}

TEST (ProcessorLifecycle, PrepareResetsTheAnalysisButKeepsGoniometerAndSettings)
{
    CalyxaAudioProcessor p;
    p.prepareToPlay (kRate, 512);
    p.smoothing = 0.3f;
    auto tone = testsignals::sine (0.3, 1000.0, kRate);
    // 48000 samples leave the goniometer at position 896, not at 0, so a reset of it would show
    // below.
    feed (p, tone, 48000, 500);
    const auto gonioPos = p.gonioWritePos;
    const auto lastActive = p.lastActiveMs.load();

    p.prepareToPlay (44100.0, 1024);

    EXPECT_EQ (p.currentSampleRate.load(), 44100.0);
    EXPECT_EQ (p.maxBlock, 1024);
    EXPECT_EQ (p.fifoWritePos, 0);
    EXPECT_EQ (p.hopCounter, 0);
    EXPECT_EQ (maxAbs (p.publishedSpectrum, CalyxaAudioProcessor::kSpectrumBins), 0.0f);
    EXPECT_EQ (maxAbs (p.smoothedSpectrum, CalyxaAudioProcessor::kSpectrumBins), 0.0f);
    EXPECT_EQ (p.peakLeft.load(), 0.0f);
    EXPECT_EQ (p.rmsRight.load(), 0.0f);
    EXPECT_EQ (p.stereoCorrelation.load(), 1.0f);
    EXPECT_FALSE (p.signalPresent.load());
    // A fresh start counts as a very long silence, far above the hold time, with ample room left
    // before a 64-bit count overflows.
    EXPECT_EQ (p.silentSamples, std::int64_t (1) << 40);
    EXPECT_EQ (p.samplesPer100ms, 4410);
    EXPECT_EQ (p.blocksFilled, 0);
    EXPECT_EQ (p.momentaryLufs.load(), -120.0f);
    EXPECT_EQ (p.integratedLufs.load(), -120.0f);
    EXPECT_EQ (p.loudnessRange.load(), 0.0f);
    EXPECT_EQ (p.truePeakMaxDb.load(), -120.0f);
    EXPECT_EQ (p.oversamplerInput.getNumChannels(), 2);
    EXPECT_EQ (p.oversamplerInput.getNumSamples(), 1024);
    // The unsigned long long start value makes the sum 64 bits wide, so 32-bit counts cannot wrap
    // to zero in it.
    EXPECT_EQ (std::accumulate (std::begin (p.momentaryHistogram), std::end (p.momentaryHistogram), 0ull), 0ull);

    // From here on come the values that survive a second prepareToPlay.
    EXPECT_EQ (p.gonioWritePos, gonioPos);
    EXPECT_EQ (p.lastActiveMs.load(), lastActive);
    EXPECT_EQ (p.smoothing.load(), 0.3f);
}

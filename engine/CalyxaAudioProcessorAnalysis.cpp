/*
 * Measures the incoming audio and publishes the readings for others to pick up; the samples
 * themselves are only read. prepareToPlay sizes the buffers and clears every running state, and
 * must come before processBlock. processBlock cuts the host's buffer into chunks, and analyseChunk
 * sends each one through silence detection, spectrum, stereo field, meters, loudness and true
 * peak, in that order. Sums, filter state and ring positions live in members and carry over from
 * chunk to chunk. Spectrum and goniometer data are shared under spin locks that the audio side
 * only tries, so it never waits for a reader.
 */
#include "CalyxaAudioProcessor.h"

#include "HubLink.h"
#include "engine/analysis/BlockLoudness.h"
#include "engine/analysis/ChunkGuard.h"
#include "engine/analysis/GatedLoudness.h"
#include "engine/analysis/LevelMeter.h"
#include "engine/analysis/LoudnessBlocks.h"
#include "engine/analysis/LoudnessHistogram.h"
#include "engine/analysis/LoudnessRing.h"
#include "engine/analysis/SpectrumFeed.h"
#include "engine/analysis/StereoField.h"
#include "engine/relaylink/SteadyClock.h"

#include <algorithm>
#include <cmath>

// The members are declared with the class's own constants but handed to helpers that work with the
// analysis constants, so a size changed on one side alone must stop the build.
static_assert (CalyxaAudioProcessor::kHistogramBins == analysis::kLoudnessHistogramBins);
static_assert (CalyxaAudioProcessor::kFftSize == analysis::kFftSize);
static_assert (CalyxaAudioProcessor::kSpectrumBins == analysis::kSpectrumBins);
static_assert (analysis::kNumStereoSums == 8);

namespace
{
constexpr float kSilenceThreshold = 3.1622778e-5f;  // -90 dBFS
constexpr int kMomentaryBlocks = 4;                  // 400 ms
// Equals -140 dB; anything at or below it is reported as kNoLevel, which also keeps log10 away
// from zero.
constexpr float kTruePeakFloor = 1e-7f;
constexpr int kTruePeakChannels = analysis::TruePeakOversampler::kChannels;
} // namespace

//==============================================================================
void CalyxaAudioProcessor::prepareToPlay (double sampleRate, int maximumExpectedSamplesPerBlock)
{
    currentSampleRate = sampleRate;
    resetSpectrum();
    resetStereoAndMeters();
    // Set before monoBuffer, the oversampler and oversamplerInput, which all take their size from
    // it. The floor kMinMaxBlock applies when the host announces a smaller block.
    maxBlock = juce::jmax (kMinMaxBlock, maximumExpectedSamplesPerBlock);
    monoBuffer.assign ((size_t) maxBlock, 0.0f);
    kWeighting.prepare (sampleRate);
    resetLoudnessBlocks (sampleRate);
    prepareTruePeak();

    // Reallocated only when the shape changes. Its sample count is the limit that updateTruePeak
    // checks a chunk against.
    if (oversamplerInput.getNumChannels() != kTruePeakChannels || oversamplerInput.getNumSamples() != maxBlock)
        oversamplerInput.setSize (kTruePeakChannels, maxBlock);

    // A reset still pending is dropped, because the history is cleared right here.
    resetLoudnessRequested = false;
    clearLoudnessHistory();
}

void CalyxaAudioProcessor::resetSpectrum() noexcept
{
    // Zeroed without the lock: at worst the editor copies a frame that is half cleared.
    std::fill (std::begin (smoothedSpectrum), std::end (smoothedSpectrum), 0.0f);
    std::fill (std::begin (fftFifo), std::end (fftFifo), 0.0f);
    fifoWritePos = 0;
    hopCounter = 0;
    std::fill (std::begin (publishedSpectrum), std::end (publishedSpectrum), 0.0f);
}

void CalyxaAudioProcessor::resetStereoAndMeters() noexcept
{
    stereoWidth = analysis::kNeutralStereo.width;
    stereoBalance = analysis::kNeutralStereo.balance;
    stereoCorrelation = analysis::kNeutralStereo.correlation;
    peakLeft = 0.0f;
    peakRight = 0.0f;
    rmsLeft = 0.0f;
    rmsRight = 0.0f;
    std::fill (std::begin (stereoSums), std::end (stereoSums), 0.0);
    meanSquareLeft = 0.0;
    meanSquareRight = 0.0;
    // 2^40 samples, about 265 days at 48 kHz: silence counts as long established, so signalPresent
    // stays false until a chunk exceeds the threshold. Further additions stay far below the 64-bit
    // limit.
    silentSamples = std::int64_t (1) << 40;
    signalPresent = false;
}

// Empties the ring and the partly filled block together, since their sample counts belong to the
// previous sample rate.
void CalyxaAudioProcessor::resetLoudnessBlocks (double sampleRate) noexcept
{
    samplesPer100ms = analysis::samplesPer100ms (sampleRate);
    std::fill (std::begin (blockEnergy), std::end (blockEnergy), 0.0);
    std::fill (std::begin (blockSamples), std::end (blockSamples), 0);
    blockRingPos = 0;
    blocksFilled = 0;
    blockEnergySum = 0.0;
    blockSampleCount = 0;
    momentaryLufs = analysis::kNoLevel;
    shortTermLufs = analysis::kNoLevel;
}

void CalyxaAudioProcessor::prepareTruePeak()
{
    // The up-sampling half of juce::dsp::Oversampling<float> at 4x, maximum quality, in a faster
    // form with the same output; the down-sampling half would never run.
    truePeakOversampler = std::make_unique<analysis::TruePeakOversampler> (maxBlock);
}

// Clears what builds up over a whole session and leaves the block ring alone, so momentary and
// short-term readings run on across a requested reset. Such a request is carried out by
// processBlock before its first chunk, not while closeLoudnessBlock is counting into the
// histograms.
void CalyxaAudioProcessor::clearLoudnessHistory() noexcept
{
    std::fill (std::begin (momentaryHistogram), std::end (momentaryHistogram), 0u);
    std::fill (std::begin (momentaryHistogramEnergy), std::end (momentaryHistogramEnergy), 0.0);
    std::fill (std::begin (shortTermHistogram), std::end (shortTermHistogram), 0u);
    integratedLufs = analysis::kNoLevel;
    loudnessRange = 0.0f;
    truePeakMaxDb = analysis::kNoLevel;
}

//==============================================================================
void CalyxaAudioProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    juce::ScopedNoDenormals noDenormals;

    // Comes before the freeze and empty-buffer returns, so a frozen hub still keeps its heartbeat
    // and its auto-mix lease fresh. An unmapped block is skipped here, not opened;
    // pushAutoMixState does that.
    if (auto* block = relayShm.block(); relay::isReady (block))
        hub::beat (*block, ownsAutoMix.load(), instanceId);

    // Before the freeze test, so that a reset also clears while frozen.
    if (resetLoudnessRequested.exchange (false))
        clearLoudnessHistory();

    // While frozen, every reading holds its last value and the silence count stands still.
    if (freeze.load())
        return;

    // Channels beyond the main input bus, such as a sidechain, are left out.
    const int numCh = juce::jmin (buffer.getNumChannels(), getMainBusNumInputChannels());
    const int numSamples = buffer.getNumSamples();

    if (numCh <= 0 || numSamples <= 0)
        return;

    // Chunks never exceed maxBlock, so every buffer sized in prepareToPlay fits them.
    for (int start = 0, n = 0; start < numSamples; start += n)
    {
        // With maxBlock at 4096, a buffer of 10000 samples gives chunks of 4096, 4096 and 1808.
        n = juce::jmin (numSamples - start, (int) maxBlock);
        analyseChunk (buffer, numCh, start, n);
    }
}

void CalyxaAudioProcessor::analyseChunk (const juce::AudioBuffer<float>& buffer, int numCh, int start, int n) noexcept
{
    const float* const* channels = buffer.getArrayOfReadPointers();
    // A peak cannot be negative, so a negative result serves as the mark of a rejected chunk. It
    // is dropped whole, before any running sum or filter has taken it in.
    const float chunkPeak = analysis::guardedPeak (channels, numCh, start, n);

    if (chunkPeak < 0.0f)
        return;

    const bool stereo = numCh >= 2;
    const float* left = channels[0] + start;
    // With mono input both pointers name the same samples, so spectrum, goniometer and true peak
    // need no mono case; the other steps get the stereo flag.
    const float* right = stereo ? channels[1] + start : left;

    // Must run first: updateStereoField reads the signalPresent set here.
    updateSilence (chunkPeak, n);
    updateSpectrum (left, right, n);
    updateStereoField (left, right, n, stereo);
    updateMeters (left, right, n, stereo);
    updateLoudness (left, right, n, stereo);
    updateTruePeak (left, right, n);
}

void CalyxaAudioProcessor::updateSilence (float chunkPeak, int n) noexcept
{
    if (chunkPeak > kSilenceThreshold)
    {
        silentSamples = 0;
        lastActiveMs = relay::steadyNowMs();
    }
    else
    {
        silentSamples += n;
    }

    // Short pauses leave signalPresent true until the hold has run out. A peak exactly at the
    // threshold counts as silence.
    signalPresent = silentSamples < analysis::silenceHoldSamples (currentSampleRate.load());
}

//==============================================================================
void CalyxaAudioProcessor::updateSpectrum (const float* left, const float* right, int n) noexcept
{
    // monoBuffer is empty until the first prepare.
    if ((size_t) n > monoBuffer.size())
        return;

    // Read once, so that all hops within this chunk use the same factor.
    const float a = smoothing.load();

    analysis::feedSpectrumRing (left,
                                right,
                                n,
                                fftFifo,
                                fifoWritePos,
                                hopCounter,
                                [this, a]
                                {
                                    // Transforms the ring and blends the result into
                                    // smoothedSpectrum; publishing follows at once, so readers get
                                    // the newest hop.
                                    analysis::runSpectrumHop (
                                        fft, fftWindow, fftFifo, fifoWritePos, fftData, smoothedSpectrum, a);
                                    publishSpectrum();
                                });
}

// smoothedSpectrum carries the smoothing from hop to hop and stays on the audio side;
// publishedSpectrum is the copy shared under the lock.
void CalyxaAudioProcessor::publishSpectrum() noexcept
{
    // A busy lock costs this frame only; the next hop publishes again.
    const juce::SpinLock::ScopedTryLockType lock (spectrumLock);

    if (lock.isLocked())
        std::copy (std::begin (smoothedSpectrum), std::end (smoothedSpectrum), publishedSpectrum);
}

//==============================================================================
void CalyxaAudioProcessor::updateStereoField (const float* left, const float* right, int n, bool stereo) noexcept
{
    // Neutral unless replaced below, which covers both mono input and silence.
    auto measures = analysis::kNeutralStereo;

    if (stereo)
    {
        if (signalPresent.load())
        {
            // Derived from the chunk's length and the sample rate, so that elapsed time and not
            // the number of chunks sets how fast old audio fades.
            const double decay = analysis::blockDecay (n, currentSampleRate.load());
            analysis::accumulateStereoSums (stereoSums, left, right, n, decay);
            measures = analysis::stereoMeasuresOf (stereoSums);
        }
        else
        {
            // The sums start afresh when the signal returns.
            std::fill (std::begin (stereoSums), std::end (stereoSums), 0.0);
        }
    }

    stereoWidth = measures.width;
    stereoBalance = measures.balance;
    stereoCorrelation = measures.correlation;
    writeGoniometer (left, right, n);
}

void CalyxaAudioProcessor::writeGoniometer (const float* left, const float* right, int n) noexcept
{
    // When the editor holds the lock this chunk's pairs are dropped.
    const juce::SpinLock::ScopedTryLockType lock (gonioLock);

    if (! lock.isLocked())
        return;

    // Run by run up to the end of the ring.
    for (int i = 0; i < n;)
    {
        // Were the ring 1024 long with the position at 1000, 100 pairs would go in as 24 and then
        // 76, leaving the position at 76. If a chunk is longer than the ring, later runs overwrite
        // earlier ones and the newest pairs remain.
        const int run = std::min (n - i, kGonioSize - gonioWritePos);
        std::copy (left + i, left + i + run, gonioLeft + gonioWritePos);
        std::copy (right + i, right + i + run, gonioRight + gonioWritePos);
        gonioWritePos = (gonioWritePos + run) % kGonioSize;
        i += run;
    }
}

void CalyxaAudioProcessor::updateMeters (const float* left, const float* right, int n, bool stereo) noexcept
{
    const double sampleRate = currentSampleRate.load();
    const float fall = analysis::peakFallFactor (n, sampleRate);
    const double decay = analysis::blockDecay (n, sampleRate);

    // The meter works on a local copy of the channel's state; peak and mean square are stored back
    // as the starting point for the next chunk.
    analysis::MeterChannel meterLeft { peakLeft.load(), meanSquareLeft };
    const float levelLeft = analysis::advanceMeter (meterLeft, left, n, fall, decay);
    peakLeft = meterLeft.peak;
    meanSquareLeft = meterLeft.meanSquare;
    rmsLeft = levelLeft;

    if (! stereo)
    {
        // Mono shows the left reading on both sides without measuring the same samples twice.
        peakRight = meterLeft.peak;
        rmsRight = levelLeft;
        return;
    }

    analysis::MeterChannel meterRight { peakRight.load(), meanSquareRight };
    const float levelRight = analysis::advanceMeter (meterRight, right, n, fall, decay);
    peakRight = meterRight.peak;
    meanSquareRight = meterRight.meanSquare;
    rmsRight = levelRight;
}

//==============================================================================
void CalyxaAudioProcessor::updateLoudness (const float* left, const float* right, int n, bool stereo) noexcept
{
    // Mono passes null for the right channel: loudness adds the channels' energies, so the same
    // signal counted twice would read about 3 dB too high. A block left unfinished stays in
    // blockEnergySum and blockSampleCount for the next chunk.
    analysis::addLoudnessBlocks (kWeighting,
                                 left,
                                 stereo ? right : nullptr,
                                 n,
                                 samplesPer100ms,
                                 blockEnergySum,
                                 blockSampleCount,
                                 [this] { closeLoudnessBlock(); });
}

void CalyxaAudioProcessor::closeLoudnessBlock() noexcept
{
    blockEnergy[blockRingPos] = blockEnergySum;
    blockSamples[blockRingPos] = blockSampleCount;
    // Advanced before any reading, so ringLoudness gets the position just past the newest block.
    blockRingPos = (blockRingPos + 1) % kLoudnessRingBlocks;
    const int previous = blocksFilled;
    // Counts up to kLoudnessRingBlocks and stays there.
    blocksFilled = juce::jmin (previous, kLoudnessRingBlocks - 1) + 1;
    blockEnergySum = 0.0;
    blockSampleCount = 0;

    // Blocks one to three find previous at 0, 1 and 2 and return; the fourth finds 3 and completes
    // the first 400 ms window.
    if (previous < kMomentaryBlocks - 1)
    {
        momentaryLufs = analysis::kNoLevel;
        shortTermLufs = analysis::kNoLevel;
        return;
    }

    const auto newestBlocks = [this] (int count)
    { return analysis::ringLoudness (blockEnergy, blockSamples, kLoudnessRingBlocks, blockRingPos, count); };

    const float momentary = newestBlocks (kMomentaryBlocks);
    const bool ringFull = blocksFilled == kLoudnessRingBlocks;
    // No short-term value until the whole ring holds blocks of the current run.
    const float shortTerm = ringFull ? newestBlocks (kLoudnessRingBlocks) : analysis::kNoLevel;
    momentaryLufs = momentary;
    shortTermLufs = shortTerm;

    if (momentary > analysis::kNoLevel)
    {
        // Windows of 400 ms are counted every 100 ms, so neighbours overlap by 75 %. A negative
        // bin means the value was not counted, and its energy is then left out too, which keeps
        // both arrays in step.
        if (const int bin = analysis::countLoudness (momentaryHistogram, momentary); bin >= 0)
            momentaryHistogramEnergy[bin] += analysis::energyOfLoudness (momentary);

        // Worked out from the histogram, so memory and effort do not grow with the length of the
        // session.
        integratedLufs = analysis::gatedIntegratedLoudness (momentaryHistogram, momentaryHistogramEnergy);
    }

    if (shortTerm > analysis::kNoLevel)
    {
        analysis::countLoudness (shortTermHistogram, shortTerm);
        // The range needs only the counts, hence no energy array beside this histogram.
        loudnessRange = analysis::gatedLoudnessRange (shortTermHistogram);
    }
}

//==============================================================================
void CalyxaAudioProcessor::updateTruePeak (const float* left, const float* right, int n) noexcept
{
    // No oversampler before the first prepare.
    if (truePeakOversampler == nullptr || n <= 0 || n > oversamplerInput.getNumSamples())
        return;

    truePeakOversampler->processUp (left, right, n);
    float largest = 0.0f;

    for (int ch = 0; ch < kTruePeakChannels; ++ch)
    {
        const auto range = juce::FloatVectorOperations::findMinAndMax (truePeakOversampler->upsampled (ch),
                                                                       truePeakOversampler->upsampledLength());
        // Negating the minimum brings in negative peaks: a range of -0.8 to 0.5 gives 0.8, about
        // -1.9 dB.
        largest = juce::jmax (largest, -range.getStart(), range.getEnd());
    }

    const float truePeak = largest > kTruePeakFloor ? 20.0f * std::log10 (largest) : analysis::kNoLevel;

    // The maximum only rises until clearLoudnessHistory sets it back to kNoLevel.
    if (truePeak > truePeakMaxDb.load())
        truePeakMaxDb = truePeak;
}

/*
 * Applies the granted gain to the track in place and then feeds the result to two measurements, so
 * the spectrum and the loudness describe the sound after the gain. Each buffer first sets a new
 * ramp target from the shared block, then is tested, then analysed; spectrum hops inside that
 * analysis do the publishing. The constructor opens the shared block, and prepareToPlay clears the
 * analysis state and tries the open again if there is still no block. Without a block the track
 * still passes and is measured.
 */
#include "CalyxaRelayProcessor.h"

#include "CalyxaRelayEditor.h"

#include "engine/analysis/BlockLoudness.h"
#include "engine/relaylink/SteadyClock.h"
#include "engine/relaylink/WriterId.h"
#include "relay/GainReadBack.h"

#include <cmath>

// The audio thread shares these types with other threads; an atomic that used a lock could make it
// wait.
static_assert (std::atomic<float>::is_always_lock_free);
static_assert (std::atomic<bool>::is_always_lock_free);
static_assert (std::atomic<std::int32_t>::is_always_lock_free);
static_assert (std::atomic<std::int64_t>::is_always_lock_free);

namespace
{
constexpr const char* kProductName = "Veltrix Relay";

// Anything louder than this, or not a number, is a broken signal, not music to analyse.
constexpr float kMaxAnalysedMagnitude = 1.0e6f;

bool isAnalysable (const float* samples, int numSamples) noexcept
{
    // The test is written as a negated <= because every comparison with NaN is false: NaN <= 1.0e6
    // fails and is caught, while a plain > test would let it through.
    for (int i = 0; i < numSamples; ++i)
        if (! (std::abs (samples[i]) <= kMaxAnalysedMagnitude))
            return false;

    return true;
}
} // namespace

juce::AudioProcessor::BusesProperties CalyxaRelayProcessor::makeBusesProperties()
{
    return BusesProperties()
        .withInput ("Input", juce::AudioChannelSet::stereo(), true)
        .withOutput ("Output", juce::AudioChannelSet::stereo(), true);
}

CalyxaRelayProcessor::CalyxaRelayProcessor()
    : juce::AudioProcessor (makeBusesProperties())
{
    analysis::fillSpectrumWindow (fftWindow);
    writerId = relay::makeWriterId (this);
    relayShm.open();
}

CalyxaRelayProcessor::~CalyxaRelayProcessor()
{
    // The slot lies in the shared block, so it has to be freed before close gives the block up.
    deregisterWriter (relayNumber.load());
    relayShm.close();
}

const juce::String CalyxaRelayProcessor::getName() const { return kProductName; }
double CalyxaRelayProcessor::getTailLengthSeconds() const { return 0.0; }
bool CalyxaRelayProcessor::acceptsMidi() const { return false; }
bool CalyxaRelayProcessor::producesMidi() const { return false; }
bool CalyxaRelayProcessor::isMidiEffect() const { return false; }
juce::AudioProcessorEditor* CalyxaRelayProcessor::createEditor() { return new CalyxaRelayEditor (*this); }
bool CalyxaRelayProcessor::hasEditor() const { return true; }
int CalyxaRelayProcessor::getNumPrograms() { return 1; }
int CalyxaRelayProcessor::getCurrentProgram() { return 0; }
void CalyxaRelayProcessor::setCurrentProgram (int) {}
const juce::String CalyxaRelayProcessor::getProgramName (int) { return {}; }
void CalyxaRelayProcessor::changeProgramName (int, const juce::String&) {}
void CalyxaRelayProcessor::releaseResources() {}

bool CalyxaRelayProcessor::isBusesLayoutSupported (const BusesLayout& layouts) const
{
    const auto mainIn = layouts.getMainInputChannelSet();
    return mainIn == layouts.getMainOutputChannelSet() && mainIn.size() > 0;
}

void CalyxaRelayProcessor::prepareToPlay (double sampleRate, int)
{
    currentSampleRate = sampleRate;

    // The only retry after an open that failed at construction.
    if (relayShm.block() == nullptr)
        relayShm.open();

    // Samples, counts and energies gathered before a prepare may belong to another sample rate, so
    // nothing is carried over, and loudness stays invalid until 30 new blocks are in.
    std::fill (std::begin (fftFifo), std::end (fftFifo), 0.0f);
    fifoWritePos = 0;
    hopCounter = 0;
    std::fill (std::begin (smoothedSpectrum), std::end (smoothedSpectrum), 0.0f);

    // The relay runs its K-weighting in single precision, with the coefficients rounded to float.
    kWeighting.prepare (sampleRate);

    samplesPer100ms = analysis::samplesPer100ms (sampleRate);
    std::fill (std::begin (blockEnergy), std::end (blockEnergy), 0.0f);
    std::fill (std::begin (blockSamples), std::end (blockSamples), 0);
    blockRingPos = 0;
    blocksFilled = 0;
    blockEnergySum = 0.0f;
    blockSampleCount = 0;
    shortTermLufs.store (analysis::kNoLevel, std::memory_order_relaxed);
    loudnessValid.store (false, std::memory_order_relaxed);

    gainRamp.reset (sampleRate);
}

void CalyxaRelayProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    juce::ScopedNoDenormals noDenormals;

    const int numChannels = buffer.getNumChannels();
    const int numSamples = buffer.getNumSamples();

    const auto grantedDb = relay::grantedGainDb (relayShm.block(), relayNumber.load(), writerId, relay::steadyNowMs);
    gainRamp.setTarget (relay::linearGainForDb (grantedDb));
    gainRamp.apply (buffer.getArrayOfWritePointers(), numChannels, numSamples);

    if (numChannels <= 0 || numSamples <= 0)
        return;

    // Channels past the second are neither tested nor analysed.
    const float* left = buffer.getReadPointer (0);
    const float* right = numChannels >= 2 ? buffer.getReadPointer (1) : nullptr;

    // One bad sample keeps the whole buffer out of both measurements, since a NaN would stay in
    // the recursive filter state long after the buffer had passed. The track itself has already
    // been written with its gain.
    if (! isAnalysable (left, numSamples) || (right != nullptr && ! isAnalysable (right, numSamples)))
        return;

    // For mono the spectrum gets the left channel twice, but the loudness gets the null pointer,
    // so that the channel's energy is counted once.
    analyseSpectrum (left, right != nullptr ? right : left, numSamples, smoothingFactor (relayShm.block()));
    analyseLoudness (left, right, numSamples);
}

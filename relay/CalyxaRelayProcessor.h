#pragma once

#include "engine/analysis/KWeightingFilter.h"
#include "engine/analysis/SpectrumHop.h"
#include "engine/relaylink/RelayBlock.h"
#include "engine/relaylink/SharedMemHandle.h"
#include "relay/GainRamp.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_dsp/juce_dsp.h>

#include <atomic>
#include <cstdint>

// The processor of Veltrix Relay. It passes its track through (times the gain a hub may
// grant), measures the spectrum and the 3-second loudness, and every 1024 samples publishes
// them with the track's name into its slot of the shared block.
//
// Threads: the host's audio thread runs processBlock; prepareToPlay and the destructor never
// run at the same time as it. The editor and the host's state calls run on other threads:
// they read the atomic results, change the name only through setTrackName (under
// trackNameLock, which the audio thread only try-locks) and the relay number only by an
// exchange of relayNumber followed by deregisterWriter of the old number.
class CalyxaRelayProcessor : public juce::AudioProcessor
{
public:
    static constexpr int kFftSize = analysis::kFftSize;
    static constexpr int kSpectrumBins = analysis::kSpectrumBins;
    static constexpr int kLoudnessRingBlocks = 30;
    static constexpr int kRelayGroups = (int) relay::kGroupCount;

    CalyxaRelayProcessor();
    ~CalyxaRelayProcessor() override;

    const juce::String getName() const override;
    void prepareToPlay (double sampleRate, int maximumExpectedSamplesPerBlock) override;
    void releaseResources() override;
    void processBlock (juce::AudioBuffer<float>&, juce::MidiBuffer&) override;
    using juce::AudioProcessor::processBlock;
    double getTailLengthSeconds() const override;
    bool acceptsMidi() const override;
    bool producesMidi() const override;
    bool isMidiEffect() const override;
    juce::AudioProcessorEditor* createEditor() override;
    bool hasEditor() const override;
    int getNumPrograms() override;
    int getCurrentProgram() override;
    void setCurrentProgram (int index) override;
    const juce::String getProgramName (int index) override;
    void changeProgramName (int index, const juce::String& newName) override;
    void getStateInformation (juce::MemoryBlock& destData) override;
    void setStateInformation (const void* data, int sizeInBytes) override;
    bool isBusesLayoutSupported (const BusesLayout& layouts) const override;

    // Message thread: the name's well-formed UTF-8 characters alone (any other byte left out),
    // and for the slot the same cut to whole characters of at most 63 bytes.
    void setTrackName (const juce::String& newName);

    // The user's edits. Message thread only, never the audio thread: the host learns that its
    // project changed only from reportStateEdited, since nothing here is a host parameter; a
    // restored state reports nothing. editTrackName stores the name like setTrackName and
    // reports it when it differs from the stored one.
    void reportStateEdited();
    void editTrackName (const juce::String& newName);

    // Audio thread, at every hop that reaches a ready block: claims or refreshes the slot.
    void publishFrame();

    // Message thread or destructor: frees this relay's slot in group relayNumberToLeave - 1.
    void deregisterWriter (int relayNumberToLeave);

    //==============================================================================
    // Track name (under trackNameLock)
    juce::String trackName { "Track" };
    char trackNameUtf8[relay::kTrackNameBytes] { 'T', 'r', 'a', 'c', 'k' };
    juce::SpinLock trackNameLock;

    // Spectrum
    analysis::RealFft fft { analysis::kFftOrder };
    juce::Array<float> fftWindow;
    float fftFifo[kFftSize] {};
    std::int32_t fifoWritePos = 0;
    std::int32_t hopCounter = 0;
    float smoothedSpectrum[kSpectrumBins] {};
    float fftData[2 * kFftSize] {};
    double currentSampleRate = 44100.0;

    // Short-term loudness
    analysis::KWeightingFilter<float> kWeighting;  // shelf and high-pass of both channels
    float blockEnergy[kLoudnessRingBlocks] {};
    std::int32_t blockSamples[kLoudnessRingBlocks] {};
    std::int32_t blockRingPos = 0;
    std::int32_t blocksFilled = 0;
    float blockEnergySum = 0.0f;
    std::int32_t blockSampleCount = 0;
    std::int32_t samplesPer100ms = 1;
    std::atomic<float> shortTermLufs { -120.0f };
    std::atomic<bool> loudnessValid { false };

    // Gain (rampLength, rampRemaining, currentGain, targetGain, rampIncrement)
    relay::GainRamp gainRamp;

    // Relay link and identity
    relay::SharedMemHandle relayShm;
    std::uint32_t writerId = 0;
    std::atomic<std::int32_t> relayNumber { 1 };
    std::atomic<std::int64_t> lastPublishMs { 0 };
    std::atomic<bool> groupFull { false };

private:
    static BusesProperties makeBusesProperties();

    // Stores a name that is already well-formed, and its copy for the slot.
    void keepTrackName (const juce::String& name);

    float smoothingFactor (const relay::RelayBlock* block) const noexcept;
    void analyseSpectrum (const float* left, const float* right, int numSamples, float a) noexcept;
    void runHop (float a) noexcept;
    void analyseLoudness (const float* left, const float* right, int numSamples) noexcept;
    void completeLoudnessBlock() noexcept;
    void publishInto (relay::RelaySlot& slot, std::int64_t nowMs) noexcept;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CalyxaRelayProcessor)
};

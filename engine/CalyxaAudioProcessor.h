#pragma once

#include "engine/RelayTrackInfo.h"
#include "engine/analysis/KWeightingFilter.h"
#include "engine/analysis/RealFft.h"
#include "engine/analysis/TruePeakOversampler.h"
#include "engine/relaylink/SharedMemHandle.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_dsp/juce_dsp.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

// The processor of Veltrix. It analyses its main input on the audio thread and never writes to
// the buffer, owns every setting, and is the hub side of the relay link.
//
// Threads: the host's audio thread runs processBlock; prepareToPlay never runs at the same time.
// The editor reads the results (atomics, or arrays behind spin locks that the audio thread only
// try-locks) and writes the settings. Saving and restoring may happen on any host thread.
class CalyxaAudioProcessor : public juce::AudioProcessor
{
public:
    static constexpr int kFftOrder = 12;
    static constexpr int kFftSize = 1 << kFftOrder;
    static constexpr int kSpectrumBins = kFftSize / 2;
    static constexpr int kGonioSize = 1024;
    static constexpr int kLoudnessRingBlocks = 30;
    static constexpr int kHistogramBins = 751;
    static constexpr int kRelayGroups = (int) relay::kGroupCount;
    static constexpr int kSideInputs = 8;
    static constexpr int kMinMaxBlock = 256;
    static constexpr double kMaxSmoothing = 0.95; // the largest smoothing a user can set

    CalyxaAudioProcessor();
    ~CalyxaAudioProcessor() override;

    const juce::String getName() const override;
    void prepareToPlay (double sampleRate, int maximumExpectedSamplesPerBlock) override;
    void releaseResources() override;
    void processBlock (juce::AudioBuffer<float>&, juce::MidiBuffer&) override;
    using juce::AudioProcessor::processBlock;
    double getTailLengthSeconds() const override;
    bool acceptsMidi() const override;
    bool producesMidi() const override;
    bool isMidiEffect() const override;
    // Defined with the editor (editor/PluginEntry.cpp): this library holds no GUI code.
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

    //==============================================================================
    // The user's edits of saved settings. Message thread only, never the audio thread: a host
    // learns that its project changed only from these, since no setting is a host parameter.
    // A restored state reports nothing; the host already holds it.

    // Tells the host that the saved state differs from what it holds, so that it asks to save.
    void reportStateEdited();

    // Stores an editor's value of a saved setting; reports it when it differs from the stored one.
    template <typename T> void editSetting (std::atomic<T>& setting, typename std::atomic<T>::value_type value)
    {
        if (setting.exchange (value) != value)
            reportStateEdited();
    }

    // The same for the name of relay group `group` (0..7), under stateLock; the name is kept
    // well-formed, as a restore keeps it.
    void editRelayName (int group, const juce::String& name);

    //==============================================================================
    // Hub side of the relay link. Message thread; each call opens the block again while it
    // is unmapped, and does nothing while it is not ready.
    using RelayTrackInfo = hub::RelayTrackInfo;

    // Hub heartbeat and smoothing factor into the header; takes, refreshes or releases the
    // auto-mix lease as `autoMix` says.
    void pushAutoMixState();

    // The live relays of a group (0..7), or of every group for any other value.
    std::vector<RelayTrackInfo> readRelaySnapshot (std::int32_t group);
    std::vector<RelayTrackInfo> snapshotRelayData (std::int32_t group);

    // Takes or refreshes the lease, then grants a relay of the group a gain of +-12 dB. True
    // only when the gain was written: not when the block is unmapped or not ready, the group is
    // not 0..7, another hub holds a live lease, or the relay has no live slot in the group.
    bool setRelayTargetGain (std::int32_t group, std::uint32_t writerId, float gainDb);

    // Sets every slot's gain in a group (0..7) back to 0 dB, lease or not. Unlike the calls
    // above it never opens the block again: unmapped, not ready or another group changes nothing.
    void clearRelayGains (std::int32_t group);

    //==============================================================================
    // Spectrum
    analysis::RealFft fft { kFftOrder };
    juce::Array<float> fftWindow;
    float fftFifo[kFftSize] {};
    std::int32_t fifoWritePos = 0;
    std::int32_t hopCounter = 0;
    float publishedSpectrum[kSpectrumBins] {};  // editor copies it under spectrumLock
    juce::SpinLock spectrumLock;
    float smoothedSpectrum[kSpectrumBins] {};

    // Name and lock
    juce::String mainName { "Main" };
    juce::CriticalSection stateLock;  // guards mainName and relayNames

    // Stereo field, goniometer and meters
    std::atomic<float> stereoWidth { 0.0f };
    std::atomic<float> stereoBalance { 0.0f };
    std::atomic<float> stereoCorrelation { 1.0f };
    double stereoSums[8] {};
    double meanSquareLeft = 0.0;
    double meanSquareRight = 0.0;
    std::int64_t silentSamples = std::int64_t (1) << 40;
    std::atomic<bool> signalPresent { false };
    std::atomic<std::int64_t> lastActiveMs { 0 };
    float gonioLeft[kGonioSize] {};  // both sides only try-lock gonioLock
    float gonioRight[kGonioSize] {};
    std::int32_t gonioWritePos = 0;
    juce::SpinLock gonioLock;
    std::atomic<float> peakLeft { 0.0f };
    std::atomic<float> peakRight { 0.0f };
    std::atomic<float> rmsLeft { 0.0f };
    std::atomic<float> rmsRight { 0.0f };

    // Loudness and true peak
    std::atomic<float> momentaryLufs { -120.0f };
    std::atomic<float> shortTermLufs { -120.0f };
    std::atomic<float> integratedLufs { -120.0f };
    std::atomic<float> loudnessRange { 0.0f };
    std::atomic<float> truePeakMaxDb { -120.0f };
    std::vector<float> monoBuffer;
    std::int32_t maxBlock = kMinMaxBlock;
    float fftData[2 * kFftSize] {};
    analysis::KWeightingFilter<double> kWeighting;  // shelf and high-pass of both channels
    double blockEnergy[kLoudnessRingBlocks] {};
    std::int32_t blockSamples[kLoudnessRingBlocks] {};
    std::int32_t blockRingPos = 0;
    std::int32_t blocksFilled = 0;
    double blockEnergySum = 0.0;
    std::int32_t blockSampleCount = 0;
    std::int32_t samplesPer100ms = 1;
    std::uint32_t momentaryHistogram[kHistogramBins] {};
    double momentaryHistogramEnergy[kHistogramBins] {};
    std::uint32_t shortTermHistogram[kHistogramBins] {};
    std::atomic<bool> resetLoudnessRequested { false };
    std::unique_ptr<analysis::TruePeakOversampler> truePeakOversampler;
    juce::AudioBuffer<float> oversamplerInput;

    // Settings
    std::atomic<bool> freeze { false };
    std::atomic<float> smoothing { 0.7f };
    std::atomic<float> spectrumTilt { 4.5f };
    std::atomic<float> spectrumCalib { 0.0f };
    std::atomic<float> clashThresh { -12.0f };
    std::atomic<bool> singleHud { false };
    std::atomic<std::int32_t> theme { 0 };
    std::atomic<std::int32_t> labelStyle { 0 };
    std::atomic<bool> cbAssist { true };
    std::atomic<bool> mainCurve { false };
    std::atomic<double> currentSampleRate { 44100.0 };

    // Relay link and identity
    relay::SharedMemHandle relayShm;
    juce::String relayNames[kRelayGroups];  // under stateLock

    // A group's name until the user gives it one: "Relay " and its number counted from 1.
    static juce::String defaultRelayName (int group);

    std::atomic<std::int32_t> selectedRelay { 0 };
    std::atomic<std::int32_t> selectedGenre { 0 };
    std::atomic<bool> autoMix { false };
    std::atomic<bool> autoMixAck { false };
    std::uint32_t instanceId = 0;
    std::atomic<bool> ownsAutoMix { false };

private:
    static BusesProperties makeBusesProperties();

    // Analysis steps (CalyxaAudioProcessorAnalysis.cpp). The resets run in prepareToPlay, the
    // rest on the audio thread, chunk by chunk; `right` is `left` again on a mono input.
    void resetSpectrum() noexcept;
    void resetStereoAndMeters() noexcept;
    void resetLoudnessBlocks (double sampleRate) noexcept;
    void prepareTruePeak();
    void clearLoudnessHistory() noexcept;
    void analyseChunk (const juce::AudioBuffer<float>& buffer, int numCh, int start, int n) noexcept;
    void updateSilence (float chunkPeak, int n) noexcept;
    void updateSpectrum (const float* left, const float* right, int n) noexcept;
    void publishSpectrum() noexcept;
    void updateStereoField (const float* left, const float* right, int n, bool stereo) noexcept;
    void writeGoniometer (const float* left, const float* right, int n) noexcept;
    void updateMeters (const float* left, const float* right, int n, bool stereo) noexcept;
    void updateLoudness (const float* left, const float* right, int n, bool stereo) noexcept;
    void closeLoudnessBlock() noexcept;
    void updateTruePeak (const float* left, const float* right, int n) noexcept;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CalyxaAudioProcessor)
};

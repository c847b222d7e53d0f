#include "CalyxaAudioProcessor.h"

#include "HubLink.h"
#include "engine/analysis/SpectrumHop.h"
#include "engine/relaylink/WriterId.h"

static_assert (std::atomic<float>::is_always_lock_free);
static_assert (std::atomic<double>::is_always_lock_free);
static_assert (std::atomic<bool>::is_always_lock_free);
static_assert (std::atomic<std::int32_t>::is_always_lock_free);
static_assert (std::atomic<std::int64_t>::is_always_lock_free);

namespace
{
constexpr const char* kProductName = "Veltrix";
}

juce::AudioProcessor::BusesProperties CalyxaAudioProcessor::makeBusesProperties()
{
    auto buses = BusesProperties()
                     .withInput ("Input", juce::AudioChannelSet::stereo(), true)
                     .withOutput ("Output", juce::AudioChannelSet::stereo(), true);

    // JUCE's LV2 client enables every bus and copies every input port on each block, yet its
    // description lets a host leave the ports of a bus that is off by default unconnected, and
    // a host that does hands it null. Declared on there, the side inputs are ports every LV2
    // host must connect; in other formats they stay off until the host routes audio to them.
    const bool sideInputsOn = juce::PluginHostType::getPluginLoadedAs() == juce::AudioProcessor::wrapperType_LV2;

    for (int i = 1; i <= kSideInputs; ++i)
        buses = buses.withInput ("SC " + juce::String (i), juce::AudioChannelSet::stereo(), sideInputsOn);

    return buses;
}

juce::String CalyxaAudioProcessor::defaultRelayName (int group)
{
    return "Relay " + juce::String (group + 1);
}

CalyxaAudioProcessor::CalyxaAudioProcessor()
    : juce::AudioProcessor (makeBusesProperties())
{
    analysis::fillSpectrumWindow (fftWindow);

    for (int i = 0; i < kRelayGroups; ++i)
        relayNames[i] = defaultRelayName (i);

    instanceId = relay::makeWriterId (this);
    relayShm.open();
}

CalyxaAudioProcessor::~CalyxaAudioProcessor()
{
    // The lease is released whenever the block names this instance as its holder, whatever
    // ownsAutoMix says: a lease must never outlive the hub that took it.
    if (auto* block = relayShm.block(); relay::isReady (block))
        hub::releaseLease (*block, instanceId);

    relayShm.close();
}

const juce::String CalyxaAudioProcessor::getName() const { return kProductName; }
double CalyxaAudioProcessor::getTailLengthSeconds() const { return 0.0; }
bool CalyxaAudioProcessor::acceptsMidi() const { return false; }
bool CalyxaAudioProcessor::producesMidi() const { return false; }
bool CalyxaAudioProcessor::isMidiEffect() const { return false; }
int CalyxaAudioProcessor::getNumPrograms() { return 1; }
int CalyxaAudioProcessor::getCurrentProgram() { return 0; }
void CalyxaAudioProcessor::setCurrentProgram (int) {}
const juce::String CalyxaAudioProcessor::getProgramName (int) { return {}; }
void CalyxaAudioProcessor::changeProgramName (int, const juce::String&) {}
void CalyxaAudioProcessor::releaseResources() {}

bool CalyxaAudioProcessor::isBusesLayoutSupported (const BusesLayout& layouts) const
{
    const auto mainIn = layouts.getMainInputChannelSet();

    if (mainIn != layouts.getMainOutputChannelSet() || mainIn.size() == 0)
        return false;

    // Side inputs may be off, mono or stereo; the analysis never reads them.
    for (int i = 1; i < layouts.inputBuses.size(); ++i)
        if (layouts.inputBuses.getReference (i).size() > 2)
            return false;

    return true;
}

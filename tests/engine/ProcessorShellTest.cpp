/*
 * Checks the processor from the host's side (bus layouts, fixed answers, starting values,
 * unchanged audio) and its link to the shared memory block of the current user. The link tests use
 * a fixture that removes the block's name before and after, because a processor opens the block
 * when it is constructed and a left-over one would carry old state into the test. They read the
 * block through the processor's own mapping, or through a second handle when the processor has to
 * be destroyed first. Rules with many variants are tables whose rows are run in a loop.
 */
#include "engine/CalyxaAudioProcessor.h"
#include "engine/relaylink/BlockName.h"
#include "engine/relaylink/SharedField.h"
#include "engine/relaylink/SteadyClock.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

using Set = juce::AudioChannelSet;

namespace
{
// Side inputs as a host might set them: a disabled bus has no channels.
juce::AudioProcessor::BusesLayout makeLayout (Set in, Set out, std::initializer_list<Set> sides = {})
{
    // Order matters: the main input must be bus 0, and the side inputs follow it in the order
    // given.
    juce::AudioProcessor::BusesLayout layout;
    layout.inputBuses.add (in);
    layout.outputBuses.add (out);

    for (const auto& s : sides)
        layout.inputBuses.add (s);

    return layout;
}

const Set kOff = Set::disabled();
} // namespace

// The rule: main input and output must be the same set and must have channels, while a side input
// may be off, mono or stereo.
TEST (ProcessorShell, LayoutRule)
{
    struct Case
    {
        const char* what;
        juce::AudioProcessor::BusesLayout layout;
        bool accepted;
    };

    // Its input list is empty, so the rule must cope with a layout that has no bus 0 to look at.
    juce::AudioProcessor::BusesLayout noMainBus;
    noMainBus.outputBuses.add (Set::stereo());

    const Case cases[] = {
        { "stereo in, stereo out", makeLayout (Set::stereo(), Set::stereo()), true },
        { "mono in, mono out", makeLayout (Set::mono(), Set::mono()), true },
        { "5.1 in, 5.1 out", makeLayout (Set::create5point1(), Set::create5point1()), true },
        { "mono in, stereo out", makeLayout (Set::mono(), Set::stereo()), false },
        { "stereo in, mono out", makeLayout (Set::stereo(), Set::mono()), false },
        { "main bus without channels", makeLayout (kOff, kOff), false },
        { "no main input bus", noMainBus, false },
        { "side inputs off, mono and stereo mixed",
          makeLayout (Set::stereo(), Set::stereo(), { kOff, Set::mono(), Set::stereo(), kOff, Set::stereo(), Set::mono(), kOff, kOff }),
          true },
        { "all eight side inputs stereo",
          makeLayout (Set::stereo(), Set::stereo(), { Set::stereo(), Set::stereo(), Set::stereo(), Set::stereo(), Set::stereo(), Set::stereo(), Set::stereo(), Set::stereo() }),
          true },
        { "a side input with three channels", makeLayout (Set::stereo(), Set::stereo(), { kOff, Set::createLCR() }), false },
    };

    // One processor serves the whole table, since asking about a layout does not apply it.
    CalyxaAudioProcessor processor;

    for (const auto& c : cases)
        EXPECT_EQ (processor.isBusesLayoutSupported (c.layout), c.accepted) << c.what;
}

TEST (ProcessorShell, DeclaresMainBusesAndEightDisabledSideInputs)
{
    CalyxaAudioProcessor processor;

    // The main input plus eight side inputs. ASSERT is needed, because the getBus pointers below
    // are used without a null check.
    ASSERT_EQ (processor.getBusCount (true), 9);
    ASSERT_EQ (processor.getBusCount (false), 1);
    EXPECT_EQ (processor.getBus (true, 0)->getName(), "Input");
    EXPECT_EQ (processor.getBus (false, 0)->getName(), "Output");
    EXPECT_TRUE (processor.getBus (true, 0)->isEnabled());
    EXPECT_EQ (processor.getBus (true, 0)->getDefaultLayout(), Set::stereo());

    for (int i = 1; i <= 8; ++i)
    {
        // Side input i is bus i, since bus 0 is the main input; the names therefore count from 1.
        const auto* bus = processor.getBus (true, i);
        EXPECT_EQ (bus->getName(), "SC " + juce::String (i));
        EXPECT_FALSE (bus->isEnabledByDefault()) << i;
        EXPECT_EQ (bus->getDefaultLayout(), Set::stereo()) << i;
    }

    // A host that enables every bus (as the Audio Unit and LV2 wrappers do) gets a valid layout.
    EXPECT_TRUE (processor.enableAllBuses());
    // Nine stereo input buses: 9 * 2 = 18 channels.
    EXPECT_EQ (processor.getTotalNumInputChannels(), 18);
}

// JUCE's LV2 client reads every input port, so there the side inputs must be ports that no host
// may leave unconnected: on by default. Everywhere else they stay off until a host routes them.
TEST (ProcessorShell, SideInputsAreOnByDefaultOnlyInLv2)
{
    using Wrapper = juce::AudioProcessor::WrapperType;
    const struct
    {
        Wrapper loadedAs;
        bool sideInputsOn;
    } cases[] = {
        { Wrapper::wrapperType_Undefined, false },
        { Wrapper::wrapperType_VST3, false },
        { Wrapper::wrapperType_AudioUnit, false },
        { Wrapper::wrapperType_Standalone, false },
        { Wrapper::wrapperType_LV2, true },
    };

    for (const auto& c : cases)
    {
        // What JUCE's plug-in client sets before it creates the processor.
        juce::PluginHostType::jucePlugInClientCurrentWrapperType = c.loadedAs;
        // The bus defaults are fixed during construction, so the wrapper type has to be set before
        // this line.
        CalyxaAudioProcessor processor;
        // Put back at once, before anything can fail: an ASSERT leaves the test early, and this
        // global would otherwise change the processors of later tests.
        juce::PluginHostType::jucePlugInClientCurrentWrapperType = Wrapper::wrapperType_Undefined;

        const auto what = juce::AudioProcessor::getWrapperTypeDescription (c.loadedAs);
        ASSERT_EQ (processor.getBusCount (true), 9) << what;
        EXPECT_TRUE (processor.getBus (true, 0)->isEnabledByDefault()) << what;

        for (int i = 1; i <= 8; ++i)
            EXPECT_EQ (processor.getBus (true, i)->isEnabledByDefault(), c.sideInputsOn) << what << ", SC " << i;
    }
}

TEST (ProcessorShell, FixedAnswers)
{
    CalyxaAudioProcessor processor;

    EXPECT_EQ (processor.getName(), "Veltrix");
    EXPECT_FALSE (processor.acceptsMidi());
    EXPECT_FALSE (processor.producesMidi());
    EXPECT_FALSE (processor.isMidiEffect());
    EXPECT_EQ (processor.getTailLengthSeconds(), 0.0);
    EXPECT_EQ (processor.getNumPrograms(), 1);
    // An index outside the single program must give an empty name and not read past anything.
    EXPECT_EQ (processor.getProgramName (5), juce::String());
    // Selecting or renaming a program has no effect: the index stays 0 and the name stays empty.
    processor.setCurrentProgram (3);
    EXPECT_EQ (processor.getCurrentProgram(), 0);
    processor.changeProgramName (0, "x");
    EXPECT_EQ (processor.getProgramName (0), juce::String());
    EXPECT_FALSE (processor.supportsDoublePrecisionProcessing());
}

// Pins the state between construction and prepareToPlay, which an editor or a saved-state load may
// meet first.
TEST (ProcessorShell, StartsWithDefaultSettingsAndEmptyResults)
{
    CalyxaAudioProcessor p;

    EXPECT_EQ (p.mainName, "Main");

    for (int i = 0; i < 8; ++i)
        EXPECT_EQ (p.relayNames[i], "Relay " + juce::String (i + 1));

    EXPECT_FALSE (p.freeze.load());
    EXPECT_FLOAT_EQ (p.smoothing.load(), 0.7f);
    EXPECT_FLOAT_EQ (p.spectrumTilt.load(), 4.5f);
    EXPECT_FLOAT_EQ (p.spectrumCalib.load(), 0.0f);
    EXPECT_FLOAT_EQ (p.clashThresh.load(), -12.0f);
    EXPECT_FALSE (p.singleHud.load());
    EXPECT_EQ (p.theme.load(), 0);
    EXPECT_EQ (p.labelStyle.load(), 0);
    EXPECT_TRUE (p.cbAssist.load());
    EXPECT_FALSE (p.mainCurve.load());
    EXPECT_EQ (p.currentSampleRate.load(), 44100.0);
    EXPECT_EQ (p.selectedRelay.load(), 0);
    EXPECT_EQ (p.selectedGenre.load(), 0);
    EXPECT_FALSE (p.autoMix.load());
    EXPECT_FALSE (p.autoMixAck.load());
    EXPECT_FALSE (p.ownsAutoMix.load());

    // -120 dB stands for "nothing measured yet" in the level results. Correlation starts at 1, not
    // 0.
    EXPECT_EQ (p.momentaryLufs.load(), -120.0f);
    EXPECT_EQ (p.shortTermLufs.load(), -120.0f);
    EXPECT_EQ (p.integratedLufs.load(), -120.0f);
    EXPECT_EQ (p.loudnessRange.load(), 0.0f);
    EXPECT_EQ (p.truePeakMaxDb.load(), -120.0f);
    EXPECT_EQ (p.stereoCorrelation.load(), 1.0f);
    EXPECT_FALSE (p.signalPresent.load());
    EXPECT_EQ (p.maxBlock, 256);
    // The mono buffer and the oversampler do not exist before prepareToPlay, so code that may run
    // earlier must allow for an empty buffer and a null pointer. The FFT window, in contrast, is
    // filled from the start.
    EXPECT_TRUE (p.monoBuffer.empty());
    EXPECT_EQ (p.fftWindow.size(), 4096);
    EXPECT_EQ (p.truePeakOversampler, nullptr);
}

TEST (ProcessorShell, EachInstanceHasItsOwnNonZeroId)
{
    CalyxaAudioProcessor a, b;
    // Zero is reserved: the shared header uses owner id 0 for "nobody holds the lease", so an
    // instance with that id could not be told from a free lease.
    EXPECT_NE (a.instanceId, 0u);
    EXPECT_NE (b.instanceId, 0u);
    EXPECT_NE (a.instanceId, b.instanceId);
    EXPECT_TRUE (a.hasEditor()); // the editor itself is the editor tests' subject
}

// The per-user block itself, in this program's private /dev/shm.
class ProcessorOnUserBlock : public ::testing::Test
{
protected:
    // Unlinking removes only the name: a mapping still open keeps its memory, and the next open
    // creates a fresh block. The call fails harmlessly when there is no such name, so its result
    // is ignored.
    void SetUp() override { ::shm_unlink (name.data()); }
    void TearDown() override { ::shm_unlink (name.data()); }

    // Initialised when the fixture is constructed, hence before SetUp uses it.
    relay::BlockName name = relay::blockNameForCurrentUser();
};

TEST_F (ProcessorOnUserBlock, MapsTheUserBlockAndBeatsTheHubHeartbeat)
{
    CalyxaAudioProcessor processor;
    // The constructor has already mapped the block, and the ready magic shows that it was
    // initialised. The heartbeat is still 0, so a later value can only come from processBlock.
    auto* block = processor.relayShm.block();
    ASSERT_NE (block, nullptr);
    EXPECT_EQ (block->header.magic.load(), relay::kMagicReady);
    EXPECT_EQ (block->header.hubBeatMs.load(), 0);

    juce::AudioBuffer<float> buffer (2, 64);
    juce::MidiBuffer midi;
    // Read from the same steady clock as the heartbeat, once before and once after the call, so
    // the beat can be bracketed without a tolerance. prepareToPlay is left out on purpose: the
    // beat does not depend on it.
    const auto before = relay::steadyNowMs();
    processor.processBlock (buffer, midi);
    EXPECT_GE (block->header.hubBeatMs.load(), before);
    EXPECT_LE (block->header.hubBeatMs.load(), relay::steadyNowMs());
}

TEST_F (ProcessorOnUserBlock, BlockThatCannotBeOpenedLeavesTheLinkUnmapped)
{
    // Another user's trap: an object everyone may write.
    const int fd = ::shm_open (name.data(), O_RDWR | O_CREAT | O_EXCL, 0666);
    // O_EXCL makes this fail if an object of that name still exists. The fchmod is needed because
    // the umask trims the mode given to shm_open: with 022, 0666 would become 0644.
    ASSERT_GE (fd, 0);
    ::fchmod (fd, 0666);
    ::close (fd);

    // Constructed only now, because the attempt to open the block is made in the constructor.
    CalyxaAudioProcessor processor;
    EXPECT_EQ (processor.relayShm.block(), nullptr);
    EXPECT_EQ (processor.relayShm.fd, -1);
    EXPECT_NE (processor.instanceId, 0u);

    // Without a block the plug-in still has to work: the processor runs a normal block with a null
    // link, and silence stays silence.
    processor.prepareToPlay (48000.0, 512);
    juce::AudioBuffer<float> buffer (2, 512);
    buffer.clear();
    juce::MidiBuffer midi;
    processor.processBlock (buffer, midi);
    EXPECT_EQ (buffer.getMagnitude (0, 512), 0.0f);
}

TEST_F (ProcessorOnUserBlock, DestructionReleasesOnlyItsOwnLease)
{
    // Stays open through the whole test, so the block can still be read after the processors are
    // gone.
    relay::SharedMemHandle observer;
    observer.open();
    auto* block = observer.block();
    ASSERT_NE (block, nullptr);
    auto& header = block->header;

    // Fills the target gain of each slot in each group, so a release that resets only some of them
    // is noticed.
    const auto setGains = [block] (float gain) {
        for (auto& group : block->groups)
            for (auto& slot : group.slots)
                relay::shared::store (slot.targetGainDb, gain);
    };

    {
        auto holder = std::make_unique<CalyxaAudioProcessor>();
        // The lease is written by hand with the holder's id and a current heartbeat, as if the
        // holder had taken it.
        header.autoMixOwnerId = holder->instanceId;
        header.autoMixActive = 1;
        header.autoMixOwnerBeatMs = relay::steadyNowMs();
        setGains (-3.0f);
        holder.reset();  // ownsAutoMix is false: the block alone decides

        // Release clears the active flag, the owner and the heartbeat, and sets the target gains
        // back to 0 dB, so that no gain of a vanished owner stays in force.
        EXPECT_EQ (header.autoMixActive.load(), 0u);
        EXPECT_EQ (header.autoMixOwnerId.load(), 0u);
        EXPECT_EQ (header.autoMixOwnerBeatMs.load(), 0);

        for (auto& group : block->groups)
            for (auto& slot : group.slots)
                ASSERT_EQ (slot.targetGainDb, 0.0f);
    }

    {
        auto bystander = std::make_unique<CalyxaAudioProcessor>();
        // One more than the bystander's own id, so the two cannot match.
        const std::uint32_t foreignId = bystander->instanceId + 1;
        header.autoMixOwnerId = foreignId;
        header.autoMixActive = 1;
        // An arbitrary recognisable value: any write by the bystander's destructor would replace
        // it.
        header.autoMixOwnerBeatMs = 12345;
        setGains (4.5f);
        bystander.reset();

        EXPECT_EQ (header.autoMixActive.load(), 1u);
        EXPECT_EQ (header.autoMixOwnerId.load(), foreignId);
        EXPECT_EQ (header.autoMixOwnerBeatMs.load(), 12345);
        // The last slot of the eighth group stands for the others here; had the gains been reset,
        // it would be 0.
        EXPECT_EQ (block->groups[7].slots[7].targetGainDb, 4.5f);
    }
}

TEST (ProcessorShell, LeavesTheAudioUntouched)
{
    CalyxaAudioProcessor processor;
    processor.prepareToPlay (44100.0, 300);

    // 700 samples are more than the 300 announced, so this also covers a host that sends larger
    // blocks than it promised.
    juce::AudioBuffer<float> buffer (2, 700);
    juce::Random random (7);

    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < 700; ++i)
            buffer.setSample (ch, i, random.nextFloat() * 2.0f - 1.0f);

    // NaN and a denormal (1.0e-40 is below the smallest normal float, about 1.18e-38) are values
    // that arithmetic or flush-to-zero would change, even with a gain of 1.
    buffer.setSample (1, 10, std::numeric_limits<float>::quiet_NaN());
    buffer.setSample (0, 20, 1.0e-40f);
    // Copied after the special values are planted, so they are part of the comparison.
    juce::AudioBuffer<float> original (buffer);
    juce::MidiBuffer midi;
    processor.processBlock (buffer, midi);

    for (int ch = 0; ch < 2; ++ch)
        EXPECT_EQ (std::memcmp (buffer.getReadPointer (ch), original.getReadPointer (ch), 700 * sizeof (float)), 0);
}

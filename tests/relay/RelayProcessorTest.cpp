/*
 * Feeds generated audio through relay processors and checks what comes out of it: the samples
 * handed back, the analysis state kept in the processor, and the slot written in the shared block.
 * The test owns that block, so it can play the hub or a rival relay by writing header and slot
 * fields directly. A relay claims its slot and publishes at a hop, once 1024 samples have gone in,
 * so gains are granted and slots are read after at least one hop has run. Relay numbers count from
 * 1 and slot groups from 0, so number 3 lives in slot (2, i).
 */
#include "engine/relaylink/SteadyClock.h"
#include "tests/relay/RelayFixture.h"

#include <cstring>
#include <limits>
#include <random>

using namespace relaytest;
using relay::kSlotFree;
using relay::kSlotLive;

namespace
{
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr std::uint32_t kHubId = 0x4B1D;

// Noise with the values a host may hand over: denormals, signed zeros, huge values, NaN.
juce::AudioBuffer<float> awkwardNoise (int numChannels, int numSamples, unsigned seed)
{
    // The caller's seed fixes the noise, so a failure reported with its block index can be run
    // again on the same samples.
    std::mt19937 rng (seed);
    std::uniform_real_distribution<float> dist (-1.0f, 1.0f);
    juce::AudioBuffer<float> buffer (numChannels, numSamples);

    for (int ch = 0; ch < numChannels; ++ch)
        for (int i = 0; i < numSamples; ++i)
            buffer.setSample (ch, i, dist (rng));

    // 1.0e-42 and 1.0e-39 lie below the smallest normal float, about 1.18e-38, so flushing
    // denormals to zero would change their bits. The indices differ, so with one channel, where
    // all three writes land in channel 0, none overwrites another. The buffer needs at least six
    // samples.
    buffer.setSample (0, 3, 1.0e-42f);
    buffer.setSample (0, 4, -0.0f);
    buffer.setSample (numChannels - 1, 5, 1.0e-39f);
    return buffer;
}

// Compares bytes, not values: a float comparison would call an untouched NaN different from itself
// and would miss -0.0 turning into 0.0. The shapes are compared first, which also keeps memcmp
// inside both buffers.
bool sameBits (const juce::AudioBuffer<float>& a, const juce::AudioBuffer<float>& b)
{
    if (a.getNumChannels() != b.getNumChannels() || a.getNumSamples() != b.getNumSamples())
        return false;

    for (int ch = 0; ch < a.getNumChannels(); ++ch)
        if (std::memcmp (a.getReadPointer (ch), b.getReadPointer (ch), sizeof (float) * (size_t) a.getNumSamples()) != 0)
            return false;

    return true;
}

// The first of several equal maxima wins, so an all-zero spectrum gives bin 0. The pointer must
// lead to kSpectrumBins values.
int peakBin (const float* spectrum)
{
    return (int) (std::max_element (spectrum, spectrum + relay::kSpectrumBins) - spectrum);
}

// Adds the hub's side of auto-mix and a way to read the applied gain to the fixture's relays and
// block.
class RelayProcessorTest : public RelayFixture
{
protected:
    // A hub holds a fresh lease and grants the relay's slot this gain.
    void grant (const relay::RelaySlot& relaySlot, float gainDb)
    {
        // The lease is made of the flag, the owner and the beat together. The beat is stamped here
        // once and nothing renews it, so the blocks meant to receive the gain have to follow soon.
        // Callers publish first, so that the slot already belongs to the relay when its gain is
        // written.
        header().autoMixActive = 1;
        header().autoMixOwnerId = kHubId;
        header().autoMixOwnerBeatMs = relay::steadyNowMs();
        // The cast is well defined because the slot itself is not const; slot() hands it out as a
        // mutable reference.
        const_cast<relay::RelaySlot&> (relaySlot).targetGainDb = gainDb;
    }

    // Processes a block of ones and returns the gain each sample of channel 0 received.
    static std::vector<float> gainsOfNextBlock (CalyxaRelayProcessor& relay, int numSamples, int numChannels = 2)
    {
        // With ones as input, each output sample is the gain itself, with no rounding to allow
        // for.
        juce::AudioBuffer<float> ones (numChannels, numSamples);
        juce::MidiBuffer midi;

        for (int ch = 0; ch < numChannels; ++ch)
            juce::FloatVectorOperations::fill (ones.getWritePointer (ch), 1.0f, numSamples);

        relay.processBlock (ones, midi);

        // Holding the other channels to channel 0 bit for bit is what lets the function return
        // channel 0 alone.
        for (int ch = 1; ch < numChannels; ++ch)
            EXPECT_EQ (std::memcmp (ones.getReadPointer (ch), ones.getReadPointer (0), sizeof (float) * (size_t) numSamples), 0)
                << "channel " << ch << " gets the same gain";

        // The two pointers select the vector's range constructor, which copies the samples before
        // the buffer goes out of scope.
        return { ones.getReadPointer (0), ones.getReadPointer (0) + numSamples };
    }
};
} // namespace

TEST_F (RelayProcessorTest, FixedAnswers)
{
    auto relay = makeRelay();
    EXPECT_EQ (relay->getName(), "Veltrix Relay");
    EXPECT_TRUE (relay->hasEditor());
    EXPECT_FALSE (relay->acceptsMidi());
    EXPECT_FALSE (relay->producesMidi());
    EXPECT_FALSE (relay->isMidiEffect());
    EXPECT_EQ (relay->getTailLengthSeconds(), 0.0);
    EXPECT_EQ (relay->getNumPrograms(), 1);
    EXPECT_EQ (relay->getCurrentProgram(), 0);
    EXPECT_EQ (relay->getProgramName (0), juce::String());
    // A freed slot carries writer id 0, so a relay with that id could not be told from no owner.
    EXPECT_NE (relay->writerId, 0u);
    EXPECT_EQ (relay->getTotalNumInputChannels(), 2);
    EXPECT_EQ (relay->getTotalNumOutputChannels(), 2);
    EXPECT_EQ (relay->getBus (true, 0)->getName(), "Input");
    EXPECT_EQ (relay->getBus (false, 0)->getName(), "Output");
}

TEST_F (RelayProcessorTest, LayoutNeedsEqualNonEmptyInputAndOutput)
{
    using Set = juce::AudioChannelSet;
    const struct
    {
        Set in, out;
        bool hasInput, supported;
    } cases[] = {
        { Set::mono(), Set::mono(), true, true },
        { Set::stereo(), Set::stereo(), true, true },
        { Set::create5point1(), Set::create5point1(), true, true },
        { Set::discreteChannels (6), Set::discreteChannels (6), true, true },
        { Set::mono(), Set::stereo(), true, false },
        { Set::stereo(), Set::mono(), true, false },
        { Set::disabled(), Set::disabled(), true, false },
        { Set(), Set::stereo(), false, false },
    };

    auto relay = makeRelay();

    for (const auto& c : cases)
    {
        juce::AudioProcessor::BusesLayout layout;

        // Without this the layout has no input bus at all, which is a different case from the row
        // whose input bus exists but is disabled.
        if (c.hasInput)
            layout.inputBuses.add (c.in);

        layout.outputBuses.add (c.out);
        EXPECT_EQ (relay->checkBusesLayoutSupported (layout), c.supported)
            << c.in.getDescription() << " -> " << c.out.getDescription();
    }
}

TEST_F (RelayProcessorTest, WithoutAGrantedGainAudioPassesBitForBit)
{
    for (int numChannels : { 1, 2, 6 })
    {
        auto relay = makeRelay();
        juce::MidiBuffer midi;

        // Enough blocks for hops that claim and publish; one block holds values the guard refuses.
        for (int blockIndex = 0; blockIndex < 12; ++blockIndex)
        {
            auto buffer = awkwardNoise (numChannels, kBlock, (unsigned) blockIndex);

            // The first hop is complete after two blocks of 512, so the slot is already claimed
            // when the NaN arrives in block 5. The byte comparison below still works on it.
            if (blockIndex == 5)
                buffer.setSample (0, 9, kNaN);

            // processBlock works in place, so the input has to be copied before the call.
            const juce::AudioBuffer<float> input (buffer);
            relay->processBlock (buffer, midi);
            ASSERT_TRUE (sameBits (buffer, input)) << numChannels << " channels, block " << blockIndex;
        }

        // Rules out a pass in which the relay merely did nothing. Slot 0 is free again in each
        // round because the previous relay was destroyed at the end of its own.
        EXPECT_EQ (slot (0, 0).writerId, relay->writerId) << "the relay published meanwhile";
    }
}

TEST_F (RelayProcessorTest, GrantedGainRampsOnEveryChannelAndBackToUnity)
{
    auto relay = makeRelay();
    publishOnce (*relay);
    grant (slot (0, 0), 6.0f);

    const float g = relay::linearGainForDb (6.0f);
    std::vector<float> gains;

    // Five blocks make 2560 samples. The 1920-sample ramp ends at index 383 of the fourth block,
    // so it has to carry on across three block boundaries without a jump.
    for (int b = 0; b < 5; ++b)
    {
        const auto block = gainsOfNextBlock (*relay, kBlock, 6);
        gains.insert (gains.end(), block.begin(), block.end());
    }

    // The first sample already carries one step: g is about 1.995, so it reads about 1.00052
    // rather than 1. The exact comparisons further on need the ramp to end on its target itself,
    // not on a sum of rounded steps.
    EXPECT_EQ (gains[0], 1.0f + (g - 1.0f) / 1920.0f);
    EXPECT_EQ (gains[1919], g) << "sample rampLength (1920 at 48 kHz) carries exactly g";
    EXPECT_EQ (gains.back(), g);

    // The holder's beat goes 2001 ms without refresh: unity again, reached in 40 ms.
    header().autoMixOwnerBeatMs = relay::steadyNowMs() - 5000;
    // The slot still asks for 6 dB; the age of the beat alone withdraws the gain. One block of
    // 2048 holds the whole ramp back, which starts with its first sample and ends at index 1919.
    const auto back = gainsOfNextBlock (*relay, 2048);
    EXPECT_LT (back[0], g);
    EXPECT_EQ (back[1919], 1.0f);
    EXPECT_EQ (back[2047], 1.0f);
}

TEST_F (RelayProcessorTest, OwnerBeatFarInTheFutureGrantsNothing)
{
    // One damaged write and no hub running: auto-mix on, an owner, its beat a minute ahead of
    // the clock, and 12 dB in the relay's own slot. The audio must pass untouched.
    auto relay = makeRelay();
    publishOnce (*relay);
    grant (slot (0, 0), 12.0f);
    // Has to follow grant, which stamps the present time. Taken as a signed difference, the age of
    // this beat is about -60000 ms, which a check for beats that are too old would let through as
    // fresh.
    header().autoMixOwnerBeatMs = relay::steadyNowMs() + 60'000;
    juce::MidiBuffer midi;

    // Eight blocks are 4096 samples, more than twice the ramp, so a gain that set in late would
    // show as well.
    for (int blockIndex = 0; blockIndex < 8; ++blockIndex)
    {
        auto buffer = awkwardNoise (2, kBlock, (unsigned) blockIndex);
        const juce::AudioBuffer<float> input (buffer);
        relay->processBlock (buffer, midi);
        ASSERT_TRUE (sameBits (buffer, input)) << "block " << blockIndex;
    }
}

TEST_F (RelayProcessorTest, GrantedTargetsOfZeroOrNotANumberLeaveTheAudioUntouched)
{
    for (float target : { 0.0f, kNaN })
    {
        auto relay = makeRelay();
        publishOnce (*relay);
        grant (slot (0, 0), target);

        auto buffer = awkwardNoise (2, kBlock, 7);
        const juce::AudioBuffer<float> input (buffer);
        juce::MidiBuffer midi;
        relay->processBlock (buffer, midi);

        EXPECT_TRUE (sameBits (buffer, input)) << target;
        // Checks the ramp's goal besides the audio: a NaN stored there could spoil later blocks
        // even if this one came out unchanged.
        EXPECT_EQ (relay->gainRamp.targetGain, 1.0f);
    }
}

TEST_F (RelayProcessorTest, GuardSkipsTheAnalysisButNotTheGain)
{
    // The guard looks at the audio after the gain, so the boundary cases run at unity and the
    // cases that are not finite at any gain run with a granted -6 dB.
    const struct
    {
        // The limit of 1.0e6 itself is still analysed. Floats of that size are 0.0625 apart, so
        // 1.0000001e6f is stored as 1000000.125, just beyond it. In the six-channel rows the bad
        // value sits in channel 2 or 5, outside the first two channels that the analysis reads, so
        // the block is analysed all the same.
        int numChannels, channel;
        float value;
        bool analysed;
    } cases[] = {
        { 2, 0, 1.0e6f, true },
        { 2, 1, -1.0e6f, true },
        { 2, 0, 1.0000001e6f, false },
        { 2, 1, -1.0000001e6f, false },
        { 2, 1, kInf, false },
        { 2, 0, -kInf, false },
        { 2, 1, kNaN, false },
        { 1, 0, kNaN, false },
        { 6, 2, kNaN, true },
        { 6, 5, kInf, true },
    };

    for (const auto& c : cases)
    {
        // At -6 dB the 1.0000001e6 row would shrink to about 501187 and pass the guard, so finite
        // values need unity. Infinity and NaN stay what they are under a gain.
        const float gainDb = std::isfinite (c.value) ? 0.0f : -6.0f;
        auto relay = makeRelay();
        publishOnce (*relay);
        grant (slot (0, 0), gainDb);
        feed (*relay, silence(), 4096, kBlock, c.numChannels);  // past the ramp

        juce::AudioBuffer<float> buffer (c.numChannels, kBlock);
        juce::MidiBuffer midi;

        for (int ch = 0; ch < c.numChannels; ++ch)
            juce::FloatVectorOperations::fill (buffer.getWritePointer (ch), 0.25f, kBlock);

        buffer.setSample (c.channel, 100, c.value);
        // One counter stands for the spectrum's input and one for the loudness. They are read
        // after the warm-up feeds, which move them too.
        const auto fifoBefore = relay->fifoWritePos;
        const auto loudnessSamplesBefore = relay->blockSampleCount;
        relay->processBlock (buffer, midi);

        const auto what = ::testing::Message() << c.value << " in channel " << c.channel << " of " << c.numChannels;
        EXPECT_EQ (relay->fifoWritePos != fifoBefore, c.analysed) << what;
        EXPECT_EQ (relay->blockSampleCount != loudnessSamplesBefore, c.analysed) << what;
        // Sample 0 holds 0.25 and the odd value sits at sample 100, so the gain can be read from a
        // finite sample even in a refused block: at -6 dB it is about 0.125.
        EXPECT_EQ (buffer.getSample (0, 0), 0.25f * relay::linearGainForDb (gainDb)) << what << ": gain applied";
    }
}

TEST_F (RelayProcessorTest, HopsFallOnEvery1024thSampleWhateverTheBlockSize)
{
    // Bins are 11.72 Hz apart, so 7 Hz above the centre of bin 300 falls between bins 300 and 301.
    const auto signal = sine (binFrequency (300) + 7.0, 0.5f);
    // 16 hops and 100 samples over, so the runs also have to agree on a hop that has only begun:
    // hopCounter ends at 100.
    constexpr std::int64_t kTotal = 4 * 4096 + 100;

    auto reference = makeRelay();
    feed (*reference, signal, 1023, 1023);
    // The largest value being zero covers the whole spectrum in one check.
    EXPECT_EQ (reference->smoothedSpectrum[peakBin (reference->smoothedSpectrum)], 0.0f) << "no hop before the 1024th sample";
    EXPECT_EQ (reference->lastPublishMs.load(), 0);
    // The start of 1023 continues the sine where the last call stopped. Restarting at 0 would give
    // the reference other samples than the relays it is compared with.
    feed (*reference, signal, 1, 1, 2, 1023);
    EXPECT_GT (reference->smoothedSpectrum[300], 0.0f) << "a hop at the 1024th sample";
    EXPECT_GT (reference->lastPublishMs.load(), 0);
    // The other 15460 samples go in blocks aligned to the hops, so each further hop falls at the
    // end of a block. That is the simple case the uneven sizes below are measured against.
    feed (*reference, signal, kTotal - 1024, 1024, 2, 1024);

    // 333 does not divide 1024, so hops fall inside blocks, while 4096 and 5000 hold several hops
    // each. Those two also exceed the 512 samples announced to prepareToPlay, so the analysis may
    // not rely on that figure as an upper limit.
    for (int blockSize : { 1, 333, 512, 4096, 5000 })
    {
        auto relay = makeRelay();
        feed (*relay, signal, kTotal, blockSize);
        EXPECT_EQ (std::memcmp (relay->smoothedSpectrum, reference->smoothedSpectrum, sizeof (relay->smoothedSpectrum)), 0)
            << "blocks of " << blockSize;
        EXPECT_EQ (relay->hopCounter, reference->hopCounter);
    }

    auto halves = makeRelay();
    feed (*halves, signal, kBlock);
    EXPECT_EQ (halves->hopCounter, 512);
    feed (*halves, signal, kBlock, kBlock, 2, kBlock);
    EXPECT_EQ (halves->hopCounter, 0) << "blocks of 512: a hop every second block";
}

TEST_F (RelayProcessorTest, SpectrumPeaksInTheSinesBinAndMonoUsesTheLeftChannel)
{
    header().smoothingPlusOne = 1.0f;  // no smoothing
    const auto signal = sine (binFrequency (100), 0.5f);

    auto stereo = makeRelay();
    // The sine completes exactly 100 periods in 4096 samples, so its peak lies on the centre of
    // bin 100 and reads as its amplitude, 0.5. The 8192 samples are twice that length, so the
    // silence before the start is out of the window.
    feed (*stereo, signal, 8192);
    EXPECT_EQ (peakBin (stereo->smoothedSpectrum), 100);
    EXPECT_NEAR (stereo->smoothedSpectrum[100], 0.5f, 0.005f);

    auto mono = makeRelay();
    feed (*mono, signal, 8192, kBlock, 1);
    // Bit equality is possible because the mean of two equal channels is exactly the left one.
    EXPECT_EQ (std::memcmp (mono->smoothedSpectrum, stereo->smoothedSpectrum, sizeof (mono->smoothedSpectrum)), 0);

    auto leftOnly = makeRelay();
    feed (*leftOnly, [&] (int ch, std::int64_t i) { return ch == 0 ? signal (0, i) : 0.0f; }, 8192);
    EXPECT_NEAR (leftOnly->smoothedSpectrum[100], 0.25f, 0.003f) << "the mix is (L + R) / 2";
}

TEST_F (RelayProcessorTest, SmoothingFactorComesFromTheHeaderWhenItIsInRange)
{
    const auto signal = sine (binFrequency (200), 0.5f);
    // A new relay starts from a zero spectrum, so its first hop leaves (1 - a) times the new
    // magnitude, where a is the smoothing factor. Dividing by the unsmoothed peak yields 1 - a:
    // 0.5 for a header value of 1.5, and 0.3 for the default of 0.7. The window is only partly
    // filled after one hop, but equally so in each call, so that cancels out.
    auto firstHopPeak = [&] (bool mapped)
    {
        auto relay = makeRelay();

        // Without a mapping there is no header to read, so the default has to apply whatever the
        // header holds.
        if (! mapped)
            relay->relayShm.close();

        feed (*relay, signal, kHop, kHop);
        return relay->smoothedSpectrum[200];
    };

    header().smoothingPlusOne = 1.0f;
    const float unsmoothed = firstHopPeak (true);

    const struct
    {
        // The header stores the factor plus one, so a zeroed header is out of range and means the
        // default of 0.7, not "no smoothing". The row 1.9901 expects 0.99 and not 0.9901: the
        // latter would give a ratio of 0.0099, which misses 0.01 by ten times the tolerance. 1.995
        // is refused outright.
        float plusOne, a;
        bool mapped;
    } cases[] = {
        { 1.0f, 0.0f, true }, { 1.5f, 0.5f, true }, { 1.9901f, 0.99f, true },
        { 1.995f, 0.7f, true }, { 0.999f, 0.7f, true }, { kNaN, 0.7f, true },
        { 0.0f, 0.7f, true }, { 1.5f, 0.7f, false },
    };

    for (const auto& c : cases)
    {
        header().smoothingPlusOne = c.plusOne;
        EXPECT_NEAR (firstHopPeak (c.mapped) / unsmoothed, 1.0f - c.a, 1.0e-5f)
            << "smoothingPlusOne " << c.plusOne << (c.mapped ? "" : ", block unmapped");
    }
}

TEST_F (RelayProcessorTest, ShortTermLoudnessAfterThreeSecondsAndSilenceAfterwards)
{
    constexpr int kPer100ms = 4800;
    const struct
    {
        int numChannels;
        // A sine of amplitude 0.1 has a mean square of 0.005, or -23.01 dB. Two equal channels add
        // their power, which gives 3.01 dB more.
        double expected;
    } cases[] = { { 2, -20.0 }, { 1, -23.01 } };

    for (const auto& c : cases)
    {
        auto relay = makeRelay();
        EXPECT_EQ (relay->samplesPer100ms, kPer100ms);
        const auto signal = sine (997.0, 0.1f);

        // 29 blocks of 100 ms are one short of the three-second window, so the reading must still
        // be the floor of -120 and not valid.
        feed (*relay, signal, 29 * kPer100ms, kBlock, c.numChannels);
        EXPECT_EQ (relay->shortTermLufs.load(), -120.0f);
        EXPECT_FALSE (relay->loudnessValid.load());

        feed (*relay, signal, kPer100ms, kBlock, c.numChannels, 29 * kPer100ms);
        EXPECT_TRUE (relay->loudnessValid.load()) << "valid when the 30th block completes";
        EXPECT_NEAR (relay->shortTermLufs.load(), c.expected, 0.05) << c.numChannels << " channels";

        // Once the filters' tails have died away (well within a second), 3 s of digital
        // silence fill the ring.
        feed (*relay, silence(), 40 * kPer100ms, kBlock, c.numChannels);
        EXPECT_EQ (relay->shortTermLufs.load(), -120.0f);
        EXPECT_TRUE (relay->loudnessValid.load()) << "stays valid through silence";

        // Preparing at a new rate starts the measurement over: 100 ms become 44100 / 10 = 4410
        // samples, and validity is lost until the ring has filled again.
        relay->prepareToPlay (44100.0, kBlock);
        EXPECT_EQ (relay->samplesPer100ms, 4410);
        EXPECT_FALSE (relay->loudnessValid.load());
    }
}

TEST_F (RelayProcessorTest, ShortTermLoudnessIsNoValueAtARateTheWeightingCannotBeDesignedFor)
{
    // The K-weighting needs a rate above twice its shelf's corner (3.4 kHz); below it, and at
    // rates that are not positive numbers, the ring still fills but every value reads none.
    const struct
    {
        double rate;
        bool weighted;
    } cases[] = { { kRate, true }, { -48000.0, false }, { 1.0, false }, { 1.0e-30, false }, { 3000.0, false } };

    for (const auto& c : cases)
    {
        auto relay = makeRelay (1, c.rate);
        const auto tone = sine (997.0, 0.5f);
        bool measured = false;

        // Read after every block, as the editor and the hub do: a sum that grew without bound
        // shows as an infinity before it turns into no number at all.
        for (std::int64_t done = 0; done < (std::int64_t) (3.5 * kRate); done += kBlock)
        {
            // The length is counted at 48 kHz for each rate: 168000 samples, where 30 blocks of
            // 100 ms at that rate take 144000. Passing done as the start keeps the tone unbroken
            // between calls.
            feed (*relay, tone, kBlock, kBlock, 2, done);
            const float lufs = relay->shortTermLufs.load();
            ASSERT_TRUE (std::isfinite (lufs)) << c.rate << " Hz after " << done << " samples";
            ASSERT_GE (lufs, -120.0f) << c.rate;
            // Latches a single reading above the floor, so a rate without weighting fails even if
            // the value falls back to -120 by the end.
            measured = measured || lufs > -120.0f;
        }

        EXPECT_TRUE (relay->loudnessValid.load()) << c.rate;
        EXPECT_EQ (measured, c.weighted) << c.rate;
    }
}

TEST_F (RelayProcessorTest, FirstHopClaimsSlotZeroAndPublishesTheFrame)
{
    auto relay = makeRelay (4);
    header().smoothingPlusOne = 1.0f;
    // 16384 samples are exactly 16 hops, so the last block ends on a publish and the relay's own
    // state can be compared with the slot.
    feed (*relay, sine (binFrequency (64), 0.3f), 4 * 4096);

    const auto& s = slot (3, 0);
    EXPECT_EQ (s.writerId, relay->writerId);
    EXPECT_EQ (s.state.load(), kSlotLive);
    EXPECT_EQ (s.sampleRate, kRate);
    EXPECT_EQ (s.lastUpdateMs, relay->lastPublishMs.load());
    EXPECT_EQ (s.shortTermLufs, relay->shortTermLufs.load());
    EXPECT_EQ (s.targetGainDb, 0.0f);
    EXPECT_STREQ (s.trackName, "Track");
    EXPECT_EQ (std::memcmp (s.spectrum, relay->smoothedSpectrum, sizeof (s.spectrum)), 0);
    EXPECT_EQ (peakBin (s.spectrum), 64);
    EXPECT_FALSE (relay->groupFull.load());

    auto second = makeRelay (4);
    publishOnce (*second);
    EXPECT_EQ (slot (3, 1).writerId, second->writerId);
}

TEST_F (RelayProcessorTest, NinthRelayReportsAFullGroupUntilASlotIsFreed)
{
    std::vector<std::unique_ptr<CalyxaRelayProcessor>> relays;

    for (int i = 0; i < 8; ++i)
    {
        relays.push_back (makeRelay (3));
        // Each relay publishes before the next is made, so the slots fill in order and relays[i]
        // holds slot i.
        publishOnce (*relays.back());
        ASSERT_EQ (slot (2, i).writerId, relays.back()->writerId);
    }

    auto ninth = makeRelay (3);
    publishOnce (*ninth);
    EXPECT_TRUE (ninth->groupFull.load());
    const auto firstTry = ninth->lastPublishMs.load();
    EXPECT_GT (firstTry, 0) << "lastPublishMs advances also while the group is full";

    relays[5].reset();  // frees slot 5
    EXPECT_EQ (slot (2, 5).state.load(), kSlotFree);

    publishOnce (*ninth);
    EXPECT_FALSE (ninth->groupFull.load());
    EXPECT_EQ (slot (2, 5).writerId, ninth->writerId);
    // Equality is allowed because both tries may fall within the same millisecond.
    EXPECT_GE (ninth->lastPublishMs.load(), firstTry);
}

TEST_F (RelayProcessorTest, RelayWhoseSlotWasTakenOverClaimsAnother)
{
    auto relay = makeRelay();
    publishOnce (*relay);
    ASSERT_EQ (slot (0, 0).writerId, relay->writerId);

    // While the host was stopped another relay took the stale slot over.
    slot (0, 0).writerId = relay->writerId + 1;
    publishOnce (*relay);
    // Slot 0 is still live and was updated a moment ago, now under the other id, so the relay has
    // to leave it alone and take the next free one.
    EXPECT_EQ (slot (0, 1).writerId, relay->writerId);
    EXPECT_EQ (slot (0, 1).state.load(), kSlotLive);
}

TEST_F (RelayProcessorTest, NameReachesTheSlotOnlyWhenTheLockIsFreeAtTheFirstTry)
{
    auto relay = makeRelay();
    relay->setTrackName ("Bass");
    // The spin lock is not re-entrant and publishOnce runs on this same thread, so a processor
    // that waited for the lock would hang here. setTrackName is called before this for the same
    // reason.
    relay->trackNameLock.enter();  // the message thread is inside setTrackName
    publishOnce (*relay);
    EXPECT_STREQ (slot (0, 0).trackName, "") << "a new slot holds an empty name until the lock is free";
    EXPECT_EQ (slot (0, 0).lastUpdateMs, relay->lastPublishMs.load()) << "the rest is published";
    // Released by hand, so the checks made while it is held are EXPECTs: an ASSERT would return
    // from the test with the lock still taken.
    relay->trackNameLock.exit();

    publishOnce (*relay);
    EXPECT_STREQ (slot (0, 0).trackName, "Bass");

    relay->setTrackName ("Lead vocal");
    relay->trackNameLock.enter();
    publishOnce (*relay);
    EXPECT_STREQ (slot (0, 0).trackName, "Bass") << "the slot keeps its previous name";
    relay->trackNameLock.exit();
    publishOnce (*relay);
    EXPECT_STREQ (slot (0, 0).trackName, "Lead vocal");
}

TEST_F (RelayProcessorTest, NewRelayNumberFreesTheOldSlotAndDestructionFreesTheLast)
{
    auto relay = makeRelay (2);
    publishOnce (*relay);
    ASSERT_EQ (slot (1, 0).state.load(), kSlotLive);

    // The new number is stored before the old slot is freed. The other way round, a hop in between
    // could claim a slot in the old group again.
    const int old = relay->relayNumber.exchange (7);
    relay->deregisterWriter (old);
    EXPECT_EQ (slot (1, 0).state.load(), kSlotFree);
    EXPECT_EQ (slot (1, 0).writerId, 0u);

    publishOnce (*relay);
    EXPECT_EQ (slot (6, 0).writerId, relay->writerId);

    // None of these is the current number, 7, and 2 is the one just left. Deregistering from them
    // must not touch the slot the relay now holds.
    for (int outside : { 0, 9, -1, 2 })
    {
        relay->deregisterWriter (outside);
        EXPECT_EQ (slot (6, 0).state.load(), kSlotLive) << outside;
    }

    // Destruction clears the state and the writer id but leaves the name, so a reader has to go by
    // the state to know whether a slot is in use.
    relay.reset();
    EXPECT_EQ (slot (6, 0).state.load(), kSlotFree);
    EXPECT_EQ (slot (6, 0).writerId, 0u);
    EXPECT_STREQ (slot (6, 0).trackName, "Track") << "name and spectrum stay behind";
}

TEST_F (RelayProcessorTest, WithoutAReadyBlockNothingIsPublishedButTheAnalysisRuns)
{
    auto relay = makeRelay();
    // Changed after the relay has mapped the block, so the relay has to look at the magic when it
    // publishes and not just when it maps.
    header().magic = relay::kMagicInit;  // another process is initialising the block
    // 144000 samples are exactly the 30 blocks of 100 ms that make the loudness valid.
    feed (*relay, sine (997.0, 0.1f), 3 * 48000);
    EXPECT_EQ (relay->lastPublishMs.load(), 0);
    EXPECT_EQ (slot (0, 0).state.load(), kSlotFree);
    EXPECT_TRUE (relay->loudnessValid.load());
    // Put back so that the second half tests the closed mapping alone.
    header().magic = relay::kMagicReady;

    relay->relayShm.close();
    feed (*relay, sine (997.0, 0.1f), 4096);
    EXPECT_EQ (relay->lastPublishMs.load(), 0);
    // The ring still holds the tone, which reads about -20 LUFS in stereo; a value near the floor
    // would mean the analysis had stopped with the mapping.
    EXPECT_GT (relay->shortTermLufs.load(), -30.0f);

    relay->prepareToPlay (kRate, kBlock);
    EXPECT_NE (relay->relayShm.block(), nullptr) << "a prepare retries the mapping";
}

TEST_F (RelayProcessorTest, EmptyBuffersChangeNothing)
{
    auto relay = makeRelay();
    juce::MidiBuffer midi;

    for (auto [channels, samples] : { std::pair { 0, 512 }, { 2, 0 } })
    {
        juce::AudioBuffer<float> empty (channels, samples);
        relay->processBlock (empty, midi);
    }

    // The relay is new, so zero means untouched. The first buffer claims 512 samples but has no
    // channels, and those samples must not count towards a hop.
    EXPECT_EQ (relay->fifoWritePos, 0);
    EXPECT_EQ (relay->hopCounter, 0);
    EXPECT_EQ (relay->blockSampleCount, 0);
}

/*
 * Checks what passes between a relay and a hub through the shared block, in both directions. Audio
 * fed to a relay must show up in the hub's snapshot as name, loudness and spectrum, and a gain
 * granted by the hub must show up in the relay's output. The last test sends damaged names along
 * the first path. Relays are made by number, from 1, but the hub's calls take a group index, from
 * 0, so relay 3 is read at index 2.
 */
#include "engine/CalyxaAudioProcessor.h"
#include "tests/relay/RelayFixture.h"
#include "tests/support/RawText.h"

#include <cstring>
#include <string>

using namespace relaytest;

namespace
{
// A relay and a hub in one process, meeting only in the block, as they do in a host.
class RelayHubTest : public RelayFixture
{
protected:
    std::unique_ptr<CalyxaAudioProcessor> makeHub() { return shm.make<CalyxaAudioProcessor>(); }
};
} // namespace

TEST_F (RelayHubTest, HubSeesTheRelaysNameLoudnessAndSpectrum)
{
    auto hub = makeHub();
    hub->smoothing = 0.0f;
    hub->pushAutoMixState();

    auto relay = makeRelay (3);
    relay->setTrackName ("Kick");
    // The tone sits on the frequency of bin 150, so the spectrum must peak in that bin, at the
    // tone's own amplitude of 0.5.
    feed (*relay, sine (binFrequency (150), 0.5f), 4 * 48000);

    const auto tracks = hub->snapshotRelayData (2);
    ASSERT_EQ (tracks.size(), 1u);
    const auto& t = tracks[0];
    EXPECT_EQ (t.name, "Kick");
    EXPECT_EQ (t.writerId, relay->writerId);
    EXPECT_EQ (t.sampleRate, kRate);
    EXPECT_TRUE (relay->loudnessValid.load());
    EXPECT_NEAR (t.shortTermLufs, relay->shortTermLufs.load(), 0.01) << "as published at the last hop";
    EXPECT_EQ (std::max_element (t.spectrum, t.spectrum + relay::kSpectrumBins) - t.spectrum, 150);
    EXPECT_NEAR (t.spectrum[150], 0.5f, 0.005f) << "unsmoothed with the hub's smoothing of 0";
    EXPECT_EQ (t.targetGainDb, 0.0f);
}

TEST_F (RelayHubTest, GainGrantedByTheHubRampsInAndOutOfTheRelaysAudio)
{
    auto hub = makeHub();
    auto relay = makeRelay();
    publishOnce (*relay);

    hub->autoMix = true;
    hub->pushAutoMixState();
    hub->setRelayTargetGain (0, relay->writerId, 6.0f);

    const float g = relay::linearGainForDb (6.0f);
    // The input is a constant 1, so each output sample is the gain itself. The ramp is linear over
    // 1920 samples and sample 0 already holds its first step, about 1.00052 for a g of about
    // 1.9953; the 2048 samples fed outlast it.
    auto ramped = feed (*relay, [] (int, std::int64_t) { return 1.0f; }, 2048, 2048);
    EXPECT_EQ (ramped.getSample (0, 0), 1.0f + (g - 1.0f) / 1920.0f);
    EXPECT_EQ (ramped.getSample (1, 2047), g);

    hub->autoMix = false;
    hub->pushAutoMixState();  // releases: every gain back to 0 dB
    // Silence carries the relay through its ramp back to unity, so that the comparison below
    // starts with a settled gain.
    feed (*relay, silence(), 2048, 2048);

    juce::AudioBuffer<float> input (2, kBlock);
    juce::Random random (7);

    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < kBlock; ++i)
            input.setSample (ch, i, random.nextFloat() * 2.0f - 1.0f);

    auto output = input;
    juce::MidiBuffer midi;
    relay->processBlock (output, midi);

    for (int ch = 0; ch < 2; ++ch)
        EXPECT_EQ (std::memcmp (output.getReadPointer (ch), input.getReadPointer (ch), sizeof (float) * kBlock), 0)
            << "back at unity the audio passes bit for bit";
}

TEST_F (RelayHubTest, RestoredNameWithBytesThatAreNotUtf8ReachesTheHubWithoutThem)
{
    // A damaged or forged state; JUCE's own writer would re-encode such a name.
    const auto stateNamed = [] (const std::string& name)
    { return testsupport::stateWithRawStrings ("RelayState", { { "trackName", name } }); };

    const std::string two = "\xC3\xA9";
    const std::string a61 (61, 'a'), a62 (62, 'a');
    // In the fourth case the kept name is 62 + 2 = 64 bytes and the slot takes 63 at most, so the
    // two-byte character is dropped whole. Literals are split after a hex escape because a
    // following B or c would be read as another hex digit.
    const struct
    {
        std::string restored;
        std::string kept;  // the name's well-formed characters
        std::string shown; // what the hub reads
        const char* what;
    } cases[] = {
        { "\xFF" "Bass", "Bass", "Bass", "a malformed first byte" },
        { "Ki\x80" "ck\xC3", "Kick", "Kick", "stray and unfinished bytes" },
        { "\xFF" + a61 + two, a61 + two, a61 + two, "64 bytes, 63 of them well formed" },
        { "\xFF" + a62 + two, a62 + two, a62, "cut before the character that does not fit" },
        { "\xFF\xFE", "", "", "nothing well formed" },
    };

    auto hub = makeHub();

    for (const auto& c : cases)
    {
        // The relay lives for one turn only; the next case finds a single track only if this one's
        // entry is gone.
        auto relay = makeRelay (4);
        const auto state = stateNamed (c.restored);
        relay->setStateInformation (state.getData(), (int) state.getSize());
        EXPECT_EQ (std::string (relay->trackName.toRawUTF8()), c.kept) << c.what;

        publishOnce (*relay);
        const auto tracks = hub->snapshotRelayData (3);
        ASSERT_EQ (tracks.size(), 1u) << c.what;
        EXPECT_EQ (tracks[0].name, juce::String::fromUTF8 (c.shown.data(), (int) c.shown.size())) << c.what;
        EXPECT_STREQ (slot (3, 0).trackName, c.shown.c_str()) << c.what;
    }
}

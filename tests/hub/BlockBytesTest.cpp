/*
 * Checks the shared block byte by byte, in both directions, against offsets written out by hand.
 * BlockBytes lays a raw byte view over the block that the fixture sets up. One test lets a hub and
 * a relay write through their own methods and then reads the bytes at the offsets; the other
 * writes bytes at the offsets and then asks the hub and the relay functions what they see. A field
 * that moves, changes size or changes its coding shows up here even if hub and relay still agree
 * with each other.
 */
#include "engine/CalyxaAudioProcessor.h"
#include "engine/relaylink/SteadyClock.h"
#include "relay/GainReadBack.h"
#include "relay/LinkStatus.h"
#include "tests/relay/RelayFixture.h"

#include <cstring>
#include <string>

using namespace relaytest;

// Both plug-ins, built at different times, must agree on every byte of the block. These tests
// read and write it as another build would: by the byte offsets of the published layout alone,
// with none of the structures the plug-ins use.
namespace
{
namespace offsets
{
    constexpr std::size_t kMagic = 0;
    constexpr std::size_t kVersion = 4;
    constexpr std::size_t kGroupCount = 8;
    constexpr std::size_t kAutoMixActive = 12;
    constexpr std::size_t kAutoMixOwnerId = 16;
    constexpr std::size_t kSmoothingPlusOne = 20;
    constexpr std::size_t kAutoMixOwnerBeatMs = 24;
    constexpr std::size_t kHubBeatMs = 32;

    // Slot j of group g; the fields below count from its start.
    constexpr std::size_t slotStart (int g, int j)
    {
        // The header takes 40 bytes; a group has 16 bytes of its own and then eight slots of 8288,
        // so groups lie 16 + 8 * 8288 = 66320 apart. slotStart (3, 0) is 40 + 198960 + 16 =
        // 199016. The cast comes before the product so that it is computed in size_t. Neither
        // index is checked.
        return 40 + (std::size_t) g * 66320 + 16 + (std::size_t) j * 8288;
    }

    constexpr std::size_t kWriterId = 0;
    constexpr std::size_t kState = 4;
    constexpr std::size_t kSampleRate = 8;
    constexpr std::size_t kLastUpdateMs = 16;
    constexpr std::size_t kShortTermLufs = 24;
    constexpr std::size_t kTargetGainDb = 28;
    constexpr std::size_t kTrackName = 32;
    // The name field ends here, which gives it 96 - 32 = 64 bytes. The spectrum has the rest of
    // the slot: 8288 - 96 = 8192 bytes, room for 2048 floats.
    constexpr std::size_t kSpectrum = 96;
} // namespace offsets

using namespace offsets;

class BlockBytes
{
public:
    explicit BlockBytes (relay::RelayBlock& block) : bytes (reinterpret_cast<unsigned char*> (&block)) {}

    template <typename T>
    T read (std::size_t offset) const
    {
        // memcpy takes the value out of the raw bytes without a pointer to T, so alignment and
        // aliasing rules do not matter. T must be trivially copyable, and the offset is not
        // checked.
        T value;
        std::memcpy (&value, bytes + offset, sizeof (T));
        return value;
    }

    template <typename T>
    void write (std::size_t offset, T value)
    {
        std::memcpy (bytes + offset, &value, sizeof (T));
    }

    // Returns exactly `length` bytes, zeros included, so a test can check a name's terminator too.
    std::string text (std::size_t offset, std::size_t length) const
    {
        return { reinterpret_cast<const char*> (bytes + offset), length };
    }

    // The closing zero is written as well, so the 64-byte name field takes up to 63 characters; a
    // longer text would run into the spectrum.
    void writeText (std::size_t offset, const std::string& s) { std::memcpy (bytes + offset, s.c_str(), s.size() + 1); }

private:
    unsigned char* bytes;
};

class BlockBytesTest : public RelayFixture
{
protected:
    BlockBytes bytes { shm.block() };
};
} // namespace

TEST_F (BlockBytesTest, WhatThePluginsWriteLiesAtThePublishedOffsets)
{
    EXPECT_EQ (bytes.text (kMagic, 4), "RYLC");
    EXPECT_EQ (bytes.read<std::uint32_t> (kVersion), 6u);
    EXPECT_EQ (bytes.read<std::uint32_t> (kGroupCount), 8u);

    auto hub = shm.make<CalyxaAudioProcessor>();
    hub->smoothing = 0.5f;
    hub->autoMix = true;
    // This reading and `after` enclose the hub's and the relay's writes, so every stamp checked
    // below must lie between the two.
    const auto before = relay::steadyNowMs();
    hub->pushAutoMixState();

    auto relay = makeRelay (4);
    relay->setTrackName ("Kick");
    publishOnce (*relay, sine (binFrequency (100), 0.5f));
    hub->setRelayTargetGain (3, relay->writerId, -4.5f);
    const auto after = relay::steadyNowMs();

    EXPECT_EQ (bytes.read<float> (kSmoothingPlusOne), 1.5f);
    EXPECT_EQ (bytes.read<std::uint32_t> (kAutoMixActive), 1u);
    EXPECT_EQ (bytes.read<std::uint32_t> (kAutoMixOwnerId), hub->instanceId);

    for (const auto stamp : { kAutoMixOwnerBeatMs, kHubBeatMs })
    {
        EXPECT_GE (bytes.read<std::int64_t> (stamp), before) << "stamp at " << stamp;
        EXPECT_LE (bytes.read<std::int64_t> (stamp), after) << "stamp at " << stamp;
    }

    // The relay made with 4 is found in group index 3: makeRelay counts groups from 1, the block
    // and setRelayTargetGain from 0.
    const auto s = slotStart (3, 0);
    EXPECT_EQ (bytes.read<std::uint32_t> (s + kWriterId), relay->writerId);
    EXPECT_EQ (bytes.read<std::int32_t> (s + kState), 1);
    EXPECT_EQ (bytes.read<double> (s + kSampleRate), kRate);
    EXPECT_GE (bytes.read<std::int64_t> (s + kLastUpdateMs), before);
    EXPECT_LE (bytes.read<std::int64_t> (s + kLastUpdateMs), after);
    EXPECT_EQ (bytes.read<float> (s + kShortTermLufs), -120.0f) << "no loudness before 3 s";
    EXPECT_EQ (bytes.read<float> (s + kTargetGainDb), -4.5f);
    EXPECT_EQ (bytes.text (s + kTrackName, 5), std::string ("Kick", 5));
    EXPECT_GT (bytes.read<float> (s + kSpectrum + 100 * sizeof (float)), 0.01f);

    for (int k = 0; k < relay::kSpectrumBins; ++k)
        ASSERT_EQ (bytes.read<float> (s + kSpectrum + (std::size_t) k * sizeof (float)), relay->smoothedSpectrum[k])
            << "bin " << k;
}

TEST_F (BlockBytesTest, WhatIsWrittenAtThePublishedOffsetsIsWhatThePluginsRead)
{
    constexpr std::uint32_t kWriter = 0xFEED;
    const auto now = relay::steadyNowMs();
    const auto s = slotStart (5, 6);

    bytes.write<std::uint32_t> (s + kWriterId, kWriter);
    bytes.write<double> (s + kSampleRate, 44100.0);
    bytes.write<std::int64_t> (s + kLastUpdateMs, now);
    bytes.write<float> (s + kShortTermLufs, -18.5f);
    bytes.write<float> (s + kTargetGainDb, 2.5f);
    bytes.writeText (s + kTrackName, "Bass");

    for (int k = 0; k < relay::kSpectrumBins; ++k)
        bytes.write<float> (s + kSpectrum + (std::size_t) k * sizeof (float), (float) k * 1.0e-3f);

    bytes.write<std::int32_t> (s + kState, 1);
    bytes.write<std::uint32_t> (kAutoMixActive, 1);
    bytes.write<std::uint32_t> (kAutoMixOwnerId, 0xABCD);
    bytes.write<std::int64_t> (kAutoMixOwnerBeatMs, now);
    bytes.write<std::int64_t> (kHubBeatMs, now);

    // The hub is made after the bytes are in place, so opening a block that is already set up must
    // leave its contents alone.
    auto hub = shm.make<CalyxaAudioProcessor>();
    const auto tracks = hub->readRelaySnapshot (5);
    ASSERT_EQ (tracks.size(), 1u);
    const auto& t = tracks[0];
    EXPECT_EQ (t.group, 5);
    EXPECT_EQ (t.slotIndex, 6);
    EXPECT_EQ (t.writerId, kWriter);
    EXPECT_EQ (t.sampleRate, 44100.0);
    EXPECT_EQ (t.name, "Bass");
    EXPECT_EQ (t.shortTermLufs, -18.5f);
    EXPECT_EQ (t.targetGainDb, 2.5f);

    for (int k = 0; k < relay::kSpectrumBins; ++k)
        ASSERT_EQ (t.spectrum[k], (float) k * 1.0e-3f) << "bin " << k;

    EXPECT_EQ (relay::grantedGainDb (&shm.block(), 6, kWriter, relay::steadyNowMs), 2.5f)
        << "a relay reads the lease in the header and its gain in the slot";
    EXPECT_EQ (relay::linkStateOf (&shm.block(), now, false, now), relay::LinkState::linked)
        << "a relay's editor reads the hub's beat";
}

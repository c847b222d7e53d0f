#include "automix/MixerComputation.h"
#include "engine/relaylink/SteadyClock.h"
#include "engine/relaylink/TrackNameField.h"
#include "tests/support/TestBlock.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>

using automix::Genre;
using automix::Role;
using Track = CalyxaAudioProcessor::RelayTrackInfo;

namespace
{
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

Track track (const char* name, float lufs, float gainDb = 0.0f, std::uint32_t writerId = 0, double sampleRate = 48000.0)
{
    Track t;
    t.name = juce::String::fromUTF8 (name);
    t.shortTermLufs = lufs;
    t.targetGainDb = gainDb;
    t.writerId = writerId;
    t.sampleRate = sampleRate;
    return t;
}

// Energy in the given bins, so that tracks meet in chosen bands.
Track withBins (Track t, std::initializer_list<int> bins, float magnitude = 1.0f)
{
    for (int bin : bins)
        t.spectrum[bin] = magnitude;
    return t;
}

// Bins inside each band at 48 kHz: 1..9, 10..41, 42..212, 213..1364.
const std::initializer_list<int> kAllBands48k{ 5, 20, 100, 500 };

std::vector<float> deltasOf (const MixerComputation& mix)
{
    std::vector<float> deltas;
    for (const auto& s : mix.suggestions)
        deltas.push_back (s.gainDeltaDb);
    return deltas;
}

void expectNoSuggestion (const automix::RelaySuggestion& s, size_t index)
{
    EXPECT_FALSE (s.valid) << "track " << index;
    EXPECT_EQ (s.targetLufs, -120.0f) << "track " << index;
    EXPECT_EQ (s.gainDeltaDb, 0.0f) << "track " << index;
}

// House, a kick at -9 LUFS and a lead vocal at -14, both at unity: the profile's -3 and -6
// slide by ((-9 - 14) - (-3 - 6)) / 2 = -7 onto targets of -10 and -13.
TEST (MixComputation, WorkedExample)
{
    std::vector<Track> tracks{ track ("Kick", -9.0f), track ("Lead Vox", -14.0f) };
    const auto mix = computeMixerFromTracks (tracks, Genre::house, nullptr);

    ASSERT_EQ (mix.tracks.size(), 2u);
    EXPECT_EQ (mix.tracks[0].name, "Kick");
    EXPECT_EQ (mix.roles, (std::vector<Role>{ Role::kick, Role::leadVocal }));
    EXPECT_TRUE (mix.suggestions[0].valid && mix.suggestions[1].valid);
    EXPECT_EQ (mix.suggestions[0].targetLufs, -10.0f);
    EXPECT_EQ (mix.suggestions[1].targetLufs, -13.0f);
    EXPECT_EQ (deltasOf (mix), (std::vector<float>{ -1.0f, 1.0f }));
    EXPECT_EQ (mix.pans, (std::vector<float>{ 0.0f, 0.0f }));
}

TEST (MixComputation, NoTracksGiveAnEmptyResult)
{
    const auto mix = computeMixerFromTracks ({}, Genre::pop, nullptr);
    EXPECT_TRUE (mix.tracks.empty() && mix.roles.empty() && mix.suggestions.empty() && mix.pans.empty());
}

TEST (MixComputation, SingleTrackGoesBackToUnity)
{
    struct Case
    {
        float lufs;
        float gainDb;
        float delta;
    };

    // With one track the target is its own unity-gain level: the change undoes its gain.
    for (const auto& c : { Case{ -10.0f, 0.0f, 0.0f }, Case{ -10.0f, 4.0f, -4.0f }, Case{ -20.0f, -7.5f, 7.5f } })
    {
        std::vector<Track> tracks{ track ("Bass", c.lufs, c.gainDb) };
        const auto mix = computeMixerFromTracks (tracks, Genre::hipHopRnb, nullptr);
        EXPECT_TRUE (mix.suggestions[0].valid);
        EXPECT_EQ (mix.suggestions[0].targetLufs, c.lufs - c.gainDb);
        EXPECT_EQ (mix.suggestions[0].gainDeltaDb, c.delta) << "gain " << c.gainDb;
    }
}

TEST (MixComputation, SilentTracksGetNoSuggestionButAPan)
{
    std::vector<Track> tracks{ track ("HiHat", -119.0f), track ("Pad", -120.0f), track ("Kick", kNaN) };
    const auto mix = computeMixerFromTracks (tracks, Genre::house, nullptr);

    for (size_t i = 0; i < tracks.size(); ++i)
        expectNoSuggestion (mix.suggestions[i], i);

    EXPECT_EQ (mix.pans, (std::vector<float>{ -0.40f, 0.60f, 0.0f }));
}

// Only measured tracks anchor the profile: a silent track changes nothing for the others.
TEST (MixComputation, SilentTracksTakeNoPartInTheAnchor)
{
    std::vector<Track> tracks{ track ("Kick", -9.0f), track ("Snare", -120.0f), track ("Lead Vox", -14.0f) };
    const auto mix = computeMixerFromTracks (tracks, Genre::house, nullptr);

    EXPECT_EQ (deltasOf (mix), (std::vector<float>{ -1.0f, 0.0f, 1.0f }));
    expectNoSuggestion (mix.suggestions[1], 1);
}

TEST (MixComputation, OverrideLevels)
{
    // The kick's live level is none, the override has it at -9; the vocal has no entry and
    // keeps its live -14; the entry for a writer that is not there is never used.
    std::vector<Track> tracks{ track ("Kick", -120.0f, 0.0f, 11), track ("Lead Vox", -14.0f, 0.0f, 22) };
    const std::map<unsigned, float> levels{ { 11u, -9.0f }, { 33u, -40.0f } };
    const auto mix = computeMixerFromTracks (tracks, Genre::house, &levels);

    EXPECT_EQ (deltasOf (mix), (std::vector<float>{ -1.0f, 1.0f }));
    EXPECT_EQ (mix.tracks[0].shortTermLufs, -120.0f) << "the snapshot itself is left as read";

    // An override can also silence a live track.
    const std::map<unsigned, float> silenced{ { 22u, -130.0f } };
    const auto quiet = computeMixerFromTracks (tracks, Genre::house, &silenced);
    expectNoSuggestion (quiet.suggestions[0], 0);
    expectNoSuggestion (quiet.suggestions[1], 1);
}

TEST (MixComputation, ChangesStopAtTwelveDecibels)
{
    // House kick at -30 and vocal at 0: offset -10.5, targets -13.5 and -16.5.
    std::vector<Track> tracks{ track ("Kick", -30.0f), track ("Vocal", 0.0f) };
    const auto mix = computeMixerFromTracks (tracks, Genre::house, nullptr);

    EXPECT_EQ (mix.suggestions[0].targetLufs, -13.5f);
    EXPECT_EQ (mix.suggestions[1].targetLufs, -16.5f);
    EXPECT_EQ (deltasOf (mix), (std::vector<float>{ 12.0f, -12.0f }));
}

TEST (MixComputation, SpreadRolesAlternateLeftAndRight)
{
    std::vector<Track> tracks{ track ("HiHat", -20.0f), track ("Kick", -20.0f),       track ("Pad", -20.0f),
                               track ("Riser", -20.0f), track ("Lead Synth", -20.0f), track ("Vox FX", -20.0f),
                               track ("Vocal", -20.0f), track ("Shaker", -120.0f) };
    const auto mix = computeMixerFromTracks (tracks, Genre::house, nullptr);

    EXPECT_EQ (mix.pans, (std::vector<float>{ -0.40f, 0.0f, 0.60f, -0.50f, 0.35f, -0.50f, 0.0f, 0.40f }));
}

// Two "other" tracks at -10 LUFS and unity gain: their changes are 0 before any penalty.
std::vector<Track> twoOthers (std::initializer_list<int> firstBins, std::initializer_list<int> secondBins)
{
    return { withBins (track ("Track 1", -10.0f), firstBins), withBins (track ("Track 2", -10.0f), secondBins) };
}

TEST (MixComputation, ClashPenalties)
{
    struct Case
    {
        const char* what;
        std::vector<Track> tracks;
        std::vector<float> deltas;
    };

    const Case cases[] = {
        { "no shared band", twoOthers ({ 5 }, { 20 }), { 0.0f, 0.0f } },
        { "equal loudest: the second is penalised", twoOthers ({ 20 }, { 20 }), { 0.0f, -1.5f } },
        { "all four bands: -4, not -6", twoOthers (kAllBands48k, kAllBands48k), { 0.0f, -4.0f } },
    };

    for (const auto& c : cases)
        EXPECT_EQ (deltasOf (computeMixerFromTracks (c.tracks, Genre::pop, nullptr)), c.deltas) << c.what;
}

TEST (MixComputation, PenaltiesAreLimitedAgainAndOnlyForValidSuggestions)
{
    // Offset 11, targets 1: changes +11 and -11; the second's -4 penalty stops at -12.
    std::vector<Track> tracks{ withBins (track ("Track 1", -10.0f), kAllBands48k),
                               withBins (track ("Track 2", 12.0f), kAllBands48k) };
    EXPECT_EQ (deltasOf (computeMixerFromTracks (tracks, Genre::house, nullptr)),
               (std::vector<float>{ 11.0f, -12.0f }));

    // A silent track still counts as the loudest of a band but gets no suggestion itself.
    tracks = { withBins (track ("Track 1", -120.0f), { 20 }), withBins (track ("Track 2", -10.0f), { 20 }) };
    auto mix = computeMixerFromTracks (tracks, Genre::house, nullptr);
    expectNoSuggestion (mix.suggestions[0], 0);
    EXPECT_EQ (mix.suggestions[1].gainDeltaDb, -1.5f);

    std::swap (tracks[0], tracks[1]);
    mix = computeMixerFromTracks (tracks, Genre::house, nullptr);
    EXPECT_EQ (mix.suggestions[0].gainDeltaDb, 0.0f);
    expectNoSuggestion (mix.suggestions[1], 1);
}

TEST (MixComputation, BandsAreComparedAtUnityGain)
{
    // The first relay plays its band 7 dB up: at unity it sits 7 dB below the second, out of
    // the 6 dB window, so neither is penalised. Levels: unity -17 and -10, both "other",
    // offset -3.5, changes -3.5 each.
    std::vector<Track> tracks{ withBins (track ("Track 1", -10.0f, 7.0f), { 20 }),
                               withBins (track ("Track 2", -10.0f), { 20 }) };
    const auto mix = computeMixerFromTracks (tracks, Genre::house, nullptr);
    EXPECT_EQ (deltasOf (mix), (std::vector<float>{ -3.5f, -3.5f }));
}

TEST (MixComputation, SampleRatesSetTheBandEdges)
{
    // At 96 kHz bin 5 lies in the second band (5..20) and bin 4 in the first (1..4); at 48 kHz
    // bin 20 lies in the second band (10..41).
    const auto at96k = [] (int bin) { return withBins (track ("Track 1", -10.0f, 0.0f, 1, 96000.0), { bin }); };
    const auto at48k = withBins (track ("Track 2", -10.0f), { 20 });

    EXPECT_EQ (deltasOf (computeMixerFromTracks ({ at96k (5), at48k }, Genre::house, nullptr)),
               (std::vector<float>{ 0.0f, -1.5f }));
    EXPECT_EQ (deltasOf (computeMixerFromTracks ({ at96k (4), at48k }, Genre::house, nullptr)),
               (std::vector<float>{ 0.0f, 0.0f }));
}

TEST (MixComputation, ImpossibleSampleRates)
{
    const auto at = [] (double rate) { return withBins (track ("Track 1", -10.0f, 0.0f, 1, rate), { 20 }); };
    const auto reference = withBins (track ("Track 2", -10.0f), { 20 });

    // Read as 48 kHz: the two meet in the second band.
    for (double rate : { 0.0, -44100.0, (double) kNaN })
        EXPECT_EQ (deltasOf (computeMixerFromTracks ({ at (rate), reference }, Genre::house, nullptr)),
                   (std::vector<float>{ 0.0f, -1.5f }))
            << "sample rate " << rate;

    // Collapsed bands are empty and meet nothing, however much energy the spectrum has.
    for (double rate :
         { 1.0, 1.0e-300, std::numeric_limits<double>::denorm_min(), std::numeric_limits<double>::infinity() })
    {
        auto full = track ("Track 1", -10.0f, 0.0f, 1, rate);
        std::fill (std::begin (full.spectrum), std::end (full.spectrum), 1.0f);
        EXPECT_EQ (deltasOf (computeMixerFromTracks ({ full, reference }, Genre::house, nullptr)),
                   (std::vector<float>{ 0.0f, 0.0f }))
            << "sample rate " << rate;
    }
}

// The live path: the processor's snapshot of a group in the shared block.
class ComputeMixerTest : public ::testing::Test
{
protected:
    void publish (int group, int slotIndex, std::uint32_t writerId, const char* name, float lufs)
    {
        auto& slot = shm.slot (group, slotIndex);
        slot.writerId = writerId;
        slot.sampleRate = 48000.0;
        slot.shortTermLufs = lufs;
        slot.targetGainDb = 0.0f;
        char bytes[relay::kTrackNameBytes]{};
        std::strncpy (bytes, name, sizeof (bytes) - 1);
        relay::writeTrackName (slot, bytes);
        slot.lastUpdateMs = relay::steadyNowMs();
        slot.state = relay::kSlotLive;
    }

    testsupport::TestBlock shm{ "automix" };
};

TEST_F (ComputeMixerTest, ReadsTheGroupFromTheProcessor)
{
    auto processor = shm.make<CalyxaAudioProcessor>();
    publish (2, 5, 22, "Lead Vox", -14.0f);
    publish (2, 1, 11, "Kick", -9.0f);
    publish (3, 0, 33, "Bass", -12.0f);

    const auto mix = computeMixer (*processor, 2, Genre::house, nullptr);
    ASSERT_EQ (mix.tracks.size(), 2u);
    EXPECT_EQ (mix.tracks[0].writerId, 11u) << "in slot order";
    EXPECT_EQ (mix.roles, (std::vector<Role>{ Role::kick, Role::leadVocal }));
    EXPECT_EQ (deltasOf (mix), (std::vector<float>{ -1.0f, 1.0f }));

    // Kick at -9, the vocal overridden to -19: offset -9.5, targets -12.5 and -15.5.
    const std::map<unsigned, float> levels{ { 22u, -19.0f } };
    EXPECT_EQ (deltasOf (computeMixer (*processor, 2, Genre::house, &levels)), (std::vector<float>{ -3.5f, 3.5f }));

    EXPECT_TRUE (computeMixer (*processor, 4, Genre::house, nullptr).tracks.empty());
}
} // namespace

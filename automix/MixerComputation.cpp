/*
 * Turns relay tracks into a gain and a pan suggestion each. A track's name gives its role, its
 * level and gain become an input, and its spectrum becomes band levels. The inputs together fix
 * one offset for the genre's profile, from which each gain change follows; clash penalties come
 * last. The vectors share one index, so a step may leave a track's entry unset but must not drop
 * it.
 */
#include "MixerComputation.h"

#include "automix/ClashBands.h"
#include "automix/RoleRules.h"
#include "engine/relaylink/RelayBlock.h"

#include <algorithm>

namespace
{
// First to at most +12, then to at least -12.
float limitedGain (float gainDb) noexcept
{
    return std::max (std::min (gainDb, relay::kMaxGainDb), -relay::kMaxGainDb);
}

// The spread roles and how far each goes from the centre; every other role stays centred.
float panMagnitude (automix::Role role) noexcept
{
    switch (role)
    {
    case automix::Role::hatsPerc:
        return 0.40f;
    case automix::Role::leadSynth:
        return 0.35f;
    case automix::Role::padsKeys:
        return 0.60f;
    case automix::Role::vocalFx:
    case automix::Role::fx:
        return 0.50f;
    default:
        return 0.0f;
    }
}

// An override replaces the level but not the gain, which anchorOffset later subtracts, so the
// level given must still contain the track's current target gain.
automix::RelayInput inputFor (const CalyxaAudioProcessor::RelayTrackInfo& track,
                              automix::Role role,
                              const std::map<unsigned, float>* levelOverride)
{
    float level = track.shortTermLufs;

    if (levelOverride != nullptr)
        if (const auto found = levelOverride->find (track.writerId); found != levelOverride->end())
            level = found->second;

    return { role, level, track.targetGainDb };
}

// Slides the genre's profile onto the measured tracks: before limits and penalties, the new
// target gains average 0 dB, so the suggestions rebalance the mix without making it louder or
// quieter as a whole. False when no track is measured.
bool anchorOffset (const std::vector<automix::RelayInput>& inputs, automix::Genre genre, float& offset)
{
    double profileSum = 0.0;
    double unityLevelSum = 0.0;
    int measured = 0;

    for (const auto& input : inputs)
    {
        // An unmeasured track stays out of both sums and the count, so the two averages cover the
        // same tracks.
        if (! automix::isMeasuredLufs (input.levelLufs))
            continue;

        const float unityLevel = input.levelLufs - input.currentGainDb;
        profileSum += automix::targetOffsetDb (genre, input.role);
        unityLevelSum += unityLevel;
        ++measured;
    }

    if (measured == 0)
        return false;

    // Unity levels of -20 and -26 with profile offsets 0 and -4 give (-46 + 4) / 2 = -21. The
    // targets are then -21 and -25, and the new gains -1 and +1 average 0.
    offset = (float) ((unityLevelSum - profileSum) / measured);
    return true;
}

std::vector<automix::RelaySuggestion> suggestionsFor (const std::vector<automix::RelayInput>& inputs,
                                                      automix::Genre genre)
{
    std::vector<automix::RelaySuggestion> suggestions (inputs.size());
    float offset = 0.0f;

    if (! anchorOffset (inputs, genre, offset))
        return suggestions;

    for (size_t i = 0; i < inputs.size(); ++i)
    {
        if (! automix::isMeasuredLufs (inputs[i].levelLufs))
            continue;

        const float target = automix::targetOffsetDb (genre, inputs[i].role) + offset;
        // The change is relative to the gain already in the level: at target -21, a track at -18
        // with +2 dB gets -3, which brings its gain to -1.
        suggestions[i] = { true, target, limitedGain (target - inputs[i].levelLufs) };
    }

    return suggestions;
}

// Spread roles alternate left, right, left... in track order, whatever their roles.
std::vector<float> pansFor (const std::vector<automix::Role>& roles)
{
    std::vector<float> pans (roles.size(), 0.0f);
    int spread = 0;

    for (size_t i = 0; i < roles.size(); ++i)
    {
        const float magnitude = panMagnitude (roles[i]);

        if (magnitude == 0.0f)
            continue;

        // The side depends on the number of spread tracks so far, not on the index: hats, a
        // centred role, then a lead give -0.40, 0 and +0.35.
        pans[i] = spread % 2 == 0 ? -magnitude : magnitude;
        ++spread;
    }

    return pans;
}
} // namespace

MixerComputation computeMixer (CalyxaAudioProcessor& processor,
                               int group,
                               automix::Genre genre,
                               const std::map<unsigned, float>* levelOverride)
{
    return computeMixerFromTracks (processor.snapshotRelayData (group), genre, levelOverride);
}

MixerComputation computeMixerFromTracks (std::vector<CalyxaAudioProcessor::RelayTrackInfo> tracks,
                                         automix::Genre genre,
                                         const std::map<unsigned, float>* levelOverride)
{
    MixerComputation result;
    std::vector<automix::RelayInput> inputs;
    std::vector<automix::BandLevels> bands;

    for (const auto& track : tracks)
    {
        const auto role = automix::roleForName (track.name.toStdString());
        result.roles.push_back (role);
        inputs.push_back (inputFor (track, role, levelOverride));
        bands.push_back (automix::bandLevels (track.spectrum, track.sampleRate, track.targetGainDb));
    }

    result.suggestions = suggestionsFor (inputs, genre);
    result.pans = pansFor (result.roles);

    const auto penalties = automix::clashPenalties (bands);

    for (size_t i = 0; i < result.suggestions.size(); ++i)
    {
        auto& suggestion = result.suggestions[i];

        // The penalty can push a limited change past the range again: -11 with -3 would be -14 and
        // is held at -12. A change already cut from +15 to +12 ends at +9.
        if (suggestion.valid)
            suggestion.gainDeltaDb = limitedGain (suggestion.gainDeltaDb + penalties[i]);
    }

    // Moved last, because the loop above still reads the tracks.
    result.tracks = std::move (tracks);
    return result;
}

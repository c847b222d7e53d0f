#pragma once

#include "automix/RelayMix.h"
#include "automix/TargetProfile.h"
#include "engine/CalyxaAudioProcessor.h"

#include <map>
#include <vector>

// The auto-mixer's analysis, for the auto-mixer page alone: reads a relay group, guesses each
// track's role, and suggests per track a gain change toward the genre's balance and a pan.
// Writes nothing anywhere. Message thread.

// One entry per track in every vector, in snapshot order.
struct MixerComputation
{
    std::vector<CalyxaAudioProcessor::RelayTrackInfo> tracks;
    std::vector<automix::Role> roles;
    std::vector<automix::RelaySuggestion> suggestions;
    std::vector<float> pans; // -1 left .. +1 right, 0 for centred roles
};

// The live relays of `group` (handed to snapshotRelayData unchanged). `levelOverride`, when
// given, maps writer ids to the levels to use instead of the tracks' live loudness.
MixerComputation computeMixer (CalyxaAudioProcessor& processor,
                               int group,
                               automix::Genre genre,
                               const std::map<unsigned, float>* levelOverride);

// The same on any list of tracks, as they would come out of a snapshot.
MixerComputation computeMixerFromTracks (std::vector<CalyxaAudioProcessor::RelayTrackInfo> tracks,
                                         automix::Genre genre,
                                         const std::map<unsigned, float>* levelOverride);

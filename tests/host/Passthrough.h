#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

namespace hosttest
{
// Feeds `seconds` of test audio (noise with signed zeros, denormals and values beyond full
// scale, or a steady sine when `sineHz` > 0) through a prepared plug-in in varying block sizes
// up to `maxBlock` and checks that every main output channel is bit-identical to its input,
// until the first block that is not. Returns the number of samples fed: a track that plays on
// goes on from there.
long long expectBitIdenticalPassthrough (juce::AudioPluginInstance& plugin,
                                         double sampleRate,
                                         int maxBlock,
                                         double seconds,
                                         double sineHz = 0.0,
                                         float sineAmplitude = 0.0f);
} // namespace hosttest

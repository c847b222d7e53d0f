#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

namespace hosttest
{
enum class Format
{
    vst3,
    lv2
};

const char* formatName (Format);

// Loads a built plug-in the way a host does: VST3 from its bundle path, LV2 by URI from a
// folder of bundles. Returns null (and fails the current test) when it cannot.
std::unique_ptr<juce::AudioPluginInstance> loadPlugin (Format format,
                                                       const juce::String& bundleOrFolder,
                                                       const juce::String& lv2Uri,
                                                       double sampleRate,
                                                       int blockSize);
} // namespace hosttest

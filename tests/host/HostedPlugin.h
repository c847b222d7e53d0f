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

// Where the build put a plug-in's bundles.
struct BuiltPlugin
{
    juce::String vst3Bundle, lv2Bundle, lv2Uri;
};

inline const BuiltPlugin kVeltrix { VELTRIX_VST3_BUNDLE, VELTRIX_LV2_BUNDLE, VELTRIX_LV2_URI };
inline const BuiltPlugin kRelay { VELTRIX_RELAY_VST3_BUNDLE, VELTRIX_RELAY_LV2_BUNDLE, VELTRIX_RELAY_LV2_URI };

// Loads a built plug-in the way a host does: VST3 from its bundle, LV2 by URI after scanning
// the folder that holds its bundle. Returns null (and fails the current test) when it cannot.
std::unique_ptr<juce::AudioPluginInstance> loadPlugin (const BuiltPlugin& plugin,
                                                       Format format,
                                                       double sampleRate,
                                                       int blockSize);
} // namespace hosttest

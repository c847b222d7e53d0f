#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>

namespace hosttest
{
enum class Format
{
    vst3,
    lv2
};

const char* formatName (Format);

// How the plug-in's buses stand when the host prepares it: as the host found them after loading
// (what a host that never touches them plays with), or every bus enabled.
enum class Buses
{
    asLoaded,
    allEnabled
};

// Every format with both bus set-ups, for tests that process audio.
using FormatAndBuses = std::tuple<Format, Buses>;
inline const auto kEveryFormatAndBuses = ::testing::Combine (::testing::Values (Format::vst3, Format::lv2),
                                                             ::testing::Values (Buses::asLoaded, Buses::allEnabled));
std::string formatAndBusesName (const ::testing::TestParamInfo<FormatAndBuses>&);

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

// Loads a built plug-in, sets its buses up and prepares it, as a host does before it plays.
// Returns null (and fails the current test) when it cannot.
std::unique_ptr<juce::AudioPluginInstance> loadPrepared (const BuiltPlugin& plugin,
                                                         FormatAndBuses setUp,
                                                         double sampleRate,
                                                         int blockSize);
} // namespace hosttest

/*
 * Loads a built plug-in as VST3 or LV2 and reports failures to the current test, returning null to
 * the caller. loadPrepared builds on loadPlugin: it settles the buses first and prepares the
 * instance last. The format objects pile up in a static list, one per load, and live until the
 * program ends.
 */
#include "HostedPlugin.h"

#include <gtest/gtest.h>

namespace hosttest
{
const char* formatName (Format format)
{
    return format == Format::vst3 ? "VST3" : "LV2";
}

// Joins the parts with an underscore, as in "LV2_AllBusesEnabled", since GoogleTest takes only
// letters, digits and underscores in these names.
std::string formatAndBusesName (const ::testing::TestParamInfo<FormatAndBuses>& info)
{
    const auto buses = std::get<1> (info.param) == Buses::asLoaded ? "BusesAsLoaded" : "AllBusesEnabled";
    return std::string (formatName (std::get<0> (info.param))) + "_" + buses;
}

namespace
{
    std::unique_ptr<juce::AudioPluginFormat> makeFormat (Format format)
    {
        if (format == Format::vst3)
            return std::make_unique<juce::VST3PluginFormat>();

        return std::make_unique<juce::LV2PluginFormat>();
    }
} // namespace

std::unique_ptr<juce::AudioPluginInstance> loadPlugin (const BuiltPlugin& plugin,
                                                       Format format,
                                                       double sampleRate,
                                                       int blockSize)
{
    // Each instance keeps its format alive: an LV2 instance needs the lilv world of its format.
    static std::vector<std::unique_ptr<juce::AudioPluginFormat>> formats;
    formats.push_back (makeFormat (format));
    // Refers to the format object and not to the vector's slot, so it holds even if a later load
    // makes the vector reallocate.
    auto& pluginFormat = *formats.back();

    juce::String identifier = plugin.vst3Bundle;

    if (format == Format::lv2)
    {
        const auto folder = juce::File (plugin.lv2Bundle).getParentDirectory().getFullPathName();
        // An LV2 plug-in is looked up by URI among the bundles scanned so far, so the scan must
        // come before findAllTypesForFile.
        pluginFormat.searchPathsForPlugins (juce::FileSearchPath (folder), true);
        identifier = plugin.lv2Uri;
    }

    juce::OwnedArray<juce::PluginDescription> types;
    pluginFormat.findAllTypesForFile (types, identifier);

    if (types.isEmpty())
    {
        ADD_FAILURE() << formatName (format) << ": no plug-in found at " << identifier;
        return nullptr;
    }

    juce::String error;
    auto instance = pluginFormat.createInstanceFromDescription (*types[0], sampleRate, blockSize, error);
    // An EXPECT, because GoogleTest's ASSERT macros return void and cannot be used in a function
    // with a result; a null instance goes on to the caller.
    EXPECT_NE (instance, nullptr) << formatName (format) << ": " << error;
    return instance;
}

std::unique_ptr<juce::AudioPluginInstance> loadPrepared (const BuiltPlugin& plugin,
                                                         FormatAndBuses setUp,
                                                         double sampleRate,
                                                         int blockSize)
{
    const auto [format, buses] = setUp;
    auto instance = loadPlugin (plugin, format, sampleRate, blockSize);

    // With asLoaded the check stops before enableAllBuses, leaving the buses untouched. A null
    // instance skips this and the prepare step, its failure already reported by loadPlugin.
    if (instance != nullptr && buses == Buses::allEnabled && ! instance->enableAllBuses())
    {
        ADD_FAILURE() << formatName (format) << ": the plug-in refuses every bus enabled";
        return nullptr;
    }

    if (instance != nullptr)
        instance->prepareToPlay (sampleRate, blockSize);

    return instance;
}
} // namespace hosttest

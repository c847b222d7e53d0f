/*
 * Loads the Veltrix plug-in through each hosted format and checks what a host sees of it: its name
 * and buses, its audio path and its saved state. Each test makes its own instances, so nothing
 * carries over from one test to the next. The state test passes data along a chain: the first
 * instance's blob is edited and given to a second, whose own save is given to a third. The playing
 * test takes a bus layout beside the format, so it has a fixture of its own.
 */
#include "EmbeddedState.h"
#include "HostedPlugin.h"
#include "Passthrough.h"

#include <gtest/gtest.h>

using hosttest::Format;

namespace
{
constexpr double kSampleRate = 48000.0;
constexpr int kMaxBlock = 512;
const juce::Identifier kStateType { "CalyxaState" };

class VeltrixHosted : public ::testing::TestWithParam<Format>
{
protected:
    std::unique_ptr<juce::AudioPluginInstance> load() const
    {
        // A new instance on each call, owned by the caller; the state test relies on this to hold
        // three side by side.
        return hosttest::loadPlugin (hosttest::kVeltrix, GetParam(), kSampleRate, kMaxBlock);
    }
};
} // namespace

TEST_P (VeltrixHosted, ReportsItsNameAndBuses)
{
    auto plugin = load();
    ASSERT_NE (plugin, nullptr);

    EXPECT_EQ (plugin->getName(), "Veltrix");
    // One main input plus the eight side inputs named in the loop below.
    ASSERT_EQ (plugin->getBusCount (true), 9);
    ASSERT_EQ (plugin->getBusCount (false), 1);
    EXPECT_EQ (plugin->getBus (true, 0)->getName(), "Input");
    EXPECT_EQ (plugin->getBus (false, 0)->getName(), "Output");
    EXPECT_EQ (plugin->getBus (true, 0)->getCurrentLayout(), juce::AudioChannelSet::stereo());
    EXPECT_EQ (plugin->getBus (false, 0)->getCurrentLayout(), juce::AudioChannelSet::stereo());

    for (int i = 1; i <= 8; ++i)
        EXPECT_EQ (plugin->getBus (true, i)->getName(), "SC " + juce::String (i)) << i;

    EXPECT_FALSE (plugin->acceptsMidi());
    EXPECT_FALSE (plugin->producesMidi());
}

// A host may leave the side inputs as it found them or connect them all; neither may disturb
// the main path, and no host may be handed a port the plug-in reads but lets it leave open.
class VeltrixPlaying : public ::testing::TestWithParam<hosttest::FormatAndBuses>
{
};

TEST_P (VeltrixPlaying, PassesAudioThroughBitForBit)
{
    auto plugin = hosttest::loadPrepared (hosttest::kVeltrix, GetParam(), kSampleRate, kMaxBlock);
    ASSERT_NE (plugin, nullptr);

    if (std::get<1> (GetParam()) == hosttest::Buses::allEnabled)
    {
        // Nine input buses of two channels each: 9 x 2 = 18.
        EXPECT_EQ (plugin->getTotalNumInputChannels(), 18);
    }

    hosttest::expectBitIdenticalPassthrough (*plugin, kSampleRate, kMaxBlock, 4.0);
    plugin->releaseResources();
}

TEST_P (VeltrixHosted, SavedStateRoundTripsThroughTheHost)
{
    auto first = load();
    ASSERT_NE (first, nullptr);

    juce::MemoryBlock saved;
    first->getStateInformation (saved);
    auto embedded = hosttest::findEmbeddedState (saved, kStateType);
    ASSERT_TRUE (embedded.has_value()) << "the host blob does not carry the plug-in's tree";
    // A new instance's defaults. The edits below move cbAssist away from its default, so reading
    // it back as false shows that the restore took effect.
    EXPECT_EQ (embedded->tree.getProperty ("relay0").toString(), "Relay 1");
    EXPECT_TRUE ((bool) embedded->tree.getProperty ("cbAssist"));

    // What a project would bring back: changed settings, and auto-mix that must not come back on.
    auto project = embedded->tree.createCopy();
    // The edits go into a deep copy, and the null argument means that no undo manager records
    // them.
    project.setProperty ("theme", 2, nullptr);
    project.setProperty ("relay3", "Drums", nullptr);
    project.setProperty ("smoothing", 0.5, nullptr);
    project.setProperty ("cbAssist", false, nullptr);
    project.setProperty ("autoMix", true, nullptr);

    auto second = load();
    ASSERT_NE (second, nullptr);
    const auto projectBlob = hosttest::replaceEmbeddedState (saved, kStateType, project);
    ASSERT_GT (projectBlob.getSize(), 0u);
    second->setStateInformation (projectBlob.getData(), (int) projectBlob.getSize());

    juce::MemoryBlock resaved;
    second->getStateInformation (resaved);
    auto restored = hosttest::findEmbeddedState (resaved, kStateType);
    ASSERT_TRUE (restored.has_value());
    EXPECT_EQ ((int) restored->tree.getProperty ("theme"), 2);
    EXPECT_EQ (restored->tree.getProperty ("relay3").toString(), "Drums");
    // 0.5 is exact in binary, as a float or a double, so the round trip has no rounding to allow
    // for.
    EXPECT_DOUBLE_EQ ((double) restored->tree.getProperty ("smoothing"), 0.5);
    EXPECT_FALSE ((bool) restored->tree.getProperty ("cbAssist"));
    EXPECT_FALSE ((bool) restored->tree.getProperty ("autoMix"));

    // A third instance restored from the second's blob saves the same bytes again.
    auto third = load();
    ASSERT_NE (third, nullptr);
    // Takes the second instance's save, not projectBlob: that one still holds autoMix as true,
    // which a save turns to false, so its bytes could not match.
    third->setStateInformation (resaved.getData(), (int) resaved.getSize());
    juce::MemoryBlock again;
    third->getStateInformation (again);
    EXPECT_EQ (again, resaved);
}

INSTANTIATE_TEST_SUITE_P (Formats,
                          VeltrixHosted,
                          ::testing::Values (Format::vst3, Format::lv2),
                          [] (const auto& test) { return std::string (hosttest::formatName (test.param)); });

// Apart from the suite above because the parameter here is a tuple of format and buses.
INSTANTIATE_TEST_SUITE_P (FormatsAndBuses,
                          VeltrixPlaying,
                          hosttest::kEveryFormatAndBuses,
                          hosttest::formatAndBusesName);

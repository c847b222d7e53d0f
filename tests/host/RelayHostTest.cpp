#include "AudioThread.h"
#include "EmbeddedState.h"
#include "HostedPlugin.h"
#include "Passthrough.h"

#include <gtest/gtest.h>

using hosttest::Format;

namespace
{
constexpr double kSampleRate = 48000.0;
constexpr int kMaxBlock = 512;
constexpr int kSineBin = 100;
constexpr float kSineAmplitude = 0.5f;
const juce::Identifier kStateType { "RelayState" };

class RelayHosted : public ::testing::TestWithParam<Format>
{
protected:
    std::unique_ptr<juce::AudioPluginInstance> load() const
    {
        return hosttest::loadPlugin (hosttest::kRelay, GetParam(), kSampleRate, kMaxBlock);
    }
};

// What Veltrix reads of one relay group, from a process of its own.
juce::StringArray hubSnapshotLines (int group)
{
    juce::ChildProcess probe;

    if (! probe.start (juce::StringArray { VELTRIX_HUB_PROBE, juce::String (group) }))
        return {};

    const auto output = probe.readAllProcessOutput();
    EXPECT_EQ (probe.getExitCode(), 0u);
    return juce::StringArray::fromLines (output.trimEnd());
}
} // namespace

TEST_P (RelayHosted, ReportsItsNameAndBuses)
{
    auto plugin = load();
    ASSERT_NE (plugin, nullptr);

    EXPECT_EQ (plugin->getName(), "Veltrix Relay");
    ASSERT_EQ (plugin->getBusCount (true), 1);
    ASSERT_EQ (plugin->getBusCount (false), 1);
    EXPECT_EQ (plugin->getBus (true, 0)->getName(), "Input");
    EXPECT_EQ (plugin->getBus (false, 0)->getName(), "Output");
    EXPECT_EQ (plugin->getBus (true, 0)->getCurrentLayout(), juce::AudioChannelSet::stereo());
    EXPECT_FALSE (plugin->acceptsMidi());
}

class RelayPlaying : public ::testing::TestWithParam<hosttest::FormatAndBuses>
{
};

TEST_P (RelayPlaying, PassesAudioThroughAtUnityBitForBit)
{
    auto plugin = hosttest::loadPrepared (hosttest::kRelay, GetParam(), kSampleRate, kMaxBlock);
    ASSERT_NE (plugin, nullptr);
    hosttest::expectBitIdenticalPassthrough (*plugin, kSampleRate, kMaxBlock, 4.0);
    plugin->releaseResources();
}

// The whole road: a project names the track and picks relay 3, the relay plays a sine, and a
// Veltrix in another process finds the track, its loudness and its spectrum in group 3.
TEST_P (RelayHosted, ItsTrackReachesVeltrixInAnotherProcess)
{
    auto plugin = load();
    ASSERT_NE (plugin, nullptr);

    juce::MemoryBlock saved;
    plugin->getStateInformation (saved);
    auto embedded = hosttest::findEmbeddedState (saved, kStateType);
    ASSERT_TRUE (embedded.has_value());
    EXPECT_EQ ((int) embedded->tree.getProperty ("slot"), 1);
    EXPECT_EQ (embedded->tree.getProperty ("trackName").toString(), "Track");

    const juce::String name = juce::CharPointer_UTF8 ("Bass Gtr \xc3\xbc");
    auto project = embedded->tree.createCopy();
    project.setProperty ("slot", 3, nullptr);
    project.setProperty ("trackName", name, nullptr);
    const auto projectBlob = hosttest::replaceEmbeddedState (saved, kStateType, project);
    ASSERT_GT (projectBlob.getSize(), 0u);
    plugin->setStateInformation (projectBlob.getData(), (int) projectBlob.getSize());

    // Four seconds of a sine centred on bin 100 fill the 3-second loudness window.
    plugin->prepareToPlay (kSampleRate, kMaxBlock);
    const double sineHz = kSineBin * kSampleRate / 4096.0;
    const auto played =
        hosttest::expectBitIdenticalPassthrough (*plugin, kSampleRate, kMaxBlock, 4.0, sineHz, kSineAmplitude);

    // The track plays on while Veltrix reads: a slot counts as gone two seconds after its last
    // publish, and a loaded machine may take longer than that to start the reader.
    juce::StringArray lines, defaultGroup;
    {
        const hosttest::AudioThread playing (
            *plugin, kSampleRate, kMaxBlock, hosttest::sine (sineHz, kSineAmplitude, kSampleRate), played);
        lines = hubSnapshotLines (2);
        defaultGroup = hubSnapshotLines (0);
    }

    ASSERT_EQ (lines.size(), 1) << lines.joinIntoString ("\n");
    const auto fields = juce::StringArray::fromTokens (lines[0], "\t", "");
    ASSERT_EQ (fields.size(), 7) << lines[0];

    EXPECT_EQ (fields[0].getIntValue(), 2);
    EXPECT_EQ (fields[2].getDoubleValue(), kSampleRate);
    // -0.691 + 10 log10 (2 channels x 0.5^2 / 2 x |K (1171.875 Hz)|^2), K-weighting +1.13 dB there.
    EXPECT_NEAR (fields[3].getDoubleValue(), -5.585, 0.05) << "short-term loudness";
    EXPECT_EQ (fields[4].getIntValue(), kSineBin);
    EXPECT_NEAR (fields[5].getDoubleValue(), kSineAmplitude, 0.02);
    EXPECT_EQ (fields[6], name);

    EXPECT_TRUE (defaultGroup.isEmpty()) << "nothing stays behind in the default group";
    plugin->releaseResources();
}

INSTANTIATE_TEST_SUITE_P (Formats,
                          RelayHosted,
                          ::testing::Values (Format::vst3, Format::lv2),
                          [] (const auto& test) { return std::string (hosttest::formatName (test.param)); });

INSTANTIATE_TEST_SUITE_P (FormatsAndBuses, RelayPlaying, hosttest::kEveryFormatAndBuses, hosttest::formatAndBusesName);

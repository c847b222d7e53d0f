// What a host learns about the built plug-ins before it plays them: the version each format
// reports, and which LV2 ports a host may leave unconnected.
#include "HostedPlugin.h"
#include "Lv2Description.h"

#include <gtest/gtest.h>

using hosttest::Format;

namespace
{
// The release the relay's footer names.
const juce::String kVersion { "1.2.1" };
const juce::String kLv2MinorVersion { "2" };
const juce::String kLv2MicroVersion { "1" };

struct Described
{
    const char* name;
    const hosttest::BuiltPlugin& plugin;
    int audioInputs; // every channel of every input bus, side inputs included
};

const Described kDescribed[] = {
    { "Veltrix", hosttest::kVeltrix, 18 },
    { "VeltrixRelay", hosttest::kRelay, 2 },
};

void PrintTo (const Described& described, std::ostream* out)
{
    *out << described.name;
}

class PluginDescription : public ::testing::TestWithParam<Described>
{
};
} // namespace

TEST_P (PluginDescription, EveryFormatReportsTheRelease)
{
    auto vst3 = hosttest::loadPlugin (GetParam().plugin, Format::vst3, 48000.0, 512);
    ASSERT_NE (vst3, nullptr);
    EXPECT_EQ (vst3->getPluginDescription().version, kVersion);

    // JUCE's LV2 hosting reports no version: LV2 hosts read it from the description.
    const hosttest::Lv2Description lv2 (GetParam().plugin);
    ASSERT_FALSE (lv2.isEmpty());
    EXPECT_EQ (lv2.valueOf ("lv2:minorVersion"), kLv2MinorVersion);
    EXPECT_EQ (lv2.valueOf ("lv2:microVersion"), kLv2MicroVersion);
    EXPECT_EQ (lv2.valueOf ("doap:revision"), kVersion.quoted());
}

// JUCE's LV2 client copies every audio input port on every block, without a null check: a port
// that a host may leave unconnected would crash the host. The side inputs stay for routing.
TEST_P (PluginDescription, NoLv2HostMayLeaveAnAudioInputUnconnected)
{
    const hosttest::Lv2Description lv2 (GetParam().plugin);
    int audioInputs = 0;

    for (const auto& port : lv2.ports())
    {
        if (! hosttest::isAudioInput (port))
            continue;

        ++audioInputs;
        EXPECT_FALSE (hosttest::isConnectionOptional (port)) << port;
    }

    EXPECT_EQ (audioInputs, GetParam().audioInputs);
}

INSTANTIATE_TEST_SUITE_P (Plugins,
                          PluginDescription,
                          ::testing::ValuesIn (kDescribed),
                          [] (const auto& test) { return std::string (test.param.name); });

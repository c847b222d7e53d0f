// The editor in each link state, reached the way a session reaches it (relays playing, a hub
// beating), written as PNG files into the build folder for a person to look at.
#include "tests/relay/RelayEditorFixture.h"

#include "kit/Palette.h"
#include "tests/support/SnapshotPng.h"

using namespace relayeditortest;
using relay::LinkState;

namespace
{
constexpr double kSecondsToFillLoudness = 3.2;

struct StateCase
{
    const char* name;
    LinkState expected;
};

const StateCase kStates[] = {
    { "cannot-reach", LinkState::cannotReach },
    { "no-hub", LinkState::noHubOpen },
    { "not-playing", LinkState::trackNotPlaying },
    { "full", LinkState::relayFull },
    { "linked", LinkState::linked },
};

class RelayEditorSnapshotTest : public RelayEditorFixture, public ::testing::WithParamInterface<StateCase>
{
protected:
    // A few seconds of a sine, enough for the loudness window to fill.
    void play()
    {
        const auto samples = (std::int64_t) (kSecondsToFillLoudness * relaytest::kRate);
        relaytest::feed (*relay, relaytest::sine (440.0, 0.2f), samples);
    }

    void reach (LinkState state)
    {
        switch (state)
        {
        case LinkState::cannotReach:
            relay->relayShm.close();
            break;
        case LinkState::noHubOpen:
            play();
            break;
        case LinkState::trackNotPlaying:
            beatHub();
            break;
        case LinkState::relayFull:
            for (int i = 0; i < relay::kSlotsPerGroup; ++i)
                others.push_back (makeRelay (3));

            // Made first, then played, so that none has gone stale by the time this relay looks
            // for a slot.
            for (auto& other : others)
                publishOnce (*other);

            editor->relayBox.setSelectedId (3, juce::sendNotificationSync);
            beatHub();
            play();
            break;
        case LinkState::linked:
            beatHub();
            play();
            break;
        }
    }

    std::vector<std::unique_ptr<CalyxaRelayProcessor>> others;
};
} // namespace

TEST_P (RelayEditorSnapshotTest, WrittenForPeopleToLookAt)
{
    const auto& state = GetParam();
    reach (state.expected);
    editor->timerCallback();
    ASSERT_EQ (editor->linkState, state.expected);

    const auto shot = snapshot();
    ASSERT_EQ (shot.getBounds(), juce::Rectangle<int> (0, 0, 360, 250));

    // The LED's centre is pink only while linked.
    const auto ledCentre = editor->statusPanel.getPosition() + juce::Point<int> (19, 36);
    EXPECT_EQ (shot.getPixelAt (ledCentre.x, ledCentre.y) == vorn::palette::kPink, state.expected == LinkState::linked);

    const auto file = testsupport::snapshotFile (juce::String ("relay-editor-") + state.name);
    testsupport::writePng (shot, file);
    ASSERT_FALSE (HasFatalFailure());

    const auto reread = juce::ImageFileFormat::loadFrom (file);
    ASSERT_TRUE (reread.isValid());
    EXPECT_EQ (differingPixels (reread.convertedToFormat (shot.getFormat()), shot), 0);
}

INSTANTIATE_TEST_SUITE_P (LinkStates,
                          RelayEditorSnapshotTest,
                          ::testing::ValuesIn (kStates),
                          [] (const auto& test)
                          {
                              auto name = juce::String (test.param.name).replaceCharacter ('-', '_');
                              return name.toStdString();
                          });

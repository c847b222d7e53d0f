// The page as a person sees it: both modes with 1, 4 and 8 tracks, written to
// mixer-<mode>-<tracks>.png in the build folder.
#include "tests/automix/MixerViewFixture.h"

#include "automix/Role.h"
#include "automix/RoleRules.h"
#include "kit/Themes.h"

#include <cmath>
#include <limits>
#include <tuple>

using namespace mixertest;

namespace
{
struct Track
{
    // When empty, the row is shown as "Track N", but the role is still looked up from the empty
    // name.
    const char* name;
    float lufs; // > -119 when measured
    float gainDb;
    float pan;
    float suggestion; // NaN: no suggestion
    bool locked;
};

// NaN compares unequal even to itself, so rowsFor has to test for it with std::isnan.
constexpr float kNone = std::numeric_limits<float>::quiet_NaN();

const Track kTracks[] = {
    { "Kick", -9.2f, 0.0f, 0.0f, -1.0f, false },      { "808 Bass", -12.6f, -2.5f, 0.0f, 0.04f, false },
    { "Snare", -15.1f, 1.5f, 0.0f, 2.3f, true },      { "HiHat", -24.0f, 0.0f, -0.40f, -0.05f, false },
    { "Lead Vox", -13.8f, 4.0f, 0.0f, -4.0f, false }, { "Vox FX", -120.0f, 0.0f, 0.50f, kNone, false },
    { "Pad", -21.4f, -6.0f, -0.60f, 12.0f, false },   { "", -30.2f, -12.0f, 0.35f, -12.0f, false },
};

// Takes the first `count` tracks without a bounds check, so count may be at most 8, the length of
// kTracks.
std::vector<MixerView::Row> rowsFor (int count)
{
    std::vector<MixerView::Row> rows;
    const auto& theme = vorn::themes::themeForIndex (0);

    for (int i = 0; i < count; ++i)
    {
        const auto& t = kTracks[i];
        MixerView::Row row;
        // The index starts at 1 and wraps at 9: track 1 takes colour 1 and track 8 colour 8.
        row.colour = theme.colours[(i + 1) % 9];
        row.name = juce::String (t.name).isEmpty() ? "Track " + juce::String (i + 1) : juce::String (t.name);
        row.role = automix::roleName (automix::roleForName (t.name));
        row.hasMeasured = t.lufs > -119.0f;
        row.measuredLufs = t.lufs;
        row.targetGainDb = t.gainDb;
        row.pan = t.pan;
        // The middle value is the level the track would reach: Kick at -9.2 LUFS with -1.0 dB
        // gives -10.2.
        row.suggestion = std::isnan (t.suggestion)
                             ? automix::RelaySuggestion{}
                             : automix::RelaySuggestion{ true, t.lufs + t.suggestion, t.suggestion };
        row.writerId = (std::uint32_t) (i + 1);
        row.locked = t.locked;
        rows.push_back (row);
    }

    return rows;
}

// Names both the picture and the test case, for example "mixer-manual-4". The case turns "-" into
// "_", because GoogleTest allows only letters, digits and underscores there.
juce::String snapshotName (bool manual, int count)
{
    return juce::String ("mixer-") + (manual ? "manual-" : "auto-") + juce::String (count);
}

class MixerViewSnapshot : public ::testing::TestWithParam<std::tuple<bool, int>>
{
};

TEST_P (MixerViewSnapshot, Page)
{
    const auto [manual, count] = GetParam();
    MixerView view;
    view.manual = manual;
    view.genreName = "House";
    // The track count also picks the page's state, so the pictures differ in more than rows: 1
    // track shows the reference warming up, 4 have auto on, and 8 in auto mode show the notice
    // about another instance.
    view.hasMixRef = count > 1;
    view.mixRefLufs = -11.3f;
    view.autoOn = count == 4;
    view.drivesRelays = count != 8 || manual;
    view.rows = rowsFor (count);

    // A fader in the middle of a drag shows the gain under the mouse.
    if (manual && count == 4)
    {
        // The drag is set by hand instead of by a press, as no fader box exists before the first
        // paint. Row 3 counts from 0: it is HiHat, whose own gain is 0.0.
        view.dragging = true;
        view.dragRow = 3;
        view.dragGainDb = 7.5f;
    }

    const auto image = viewtest::render (view, kPageWidth, kPageHeight);

    if (manual)
    {
        // Stops the test before the picture is written if the number of boxes is wrong; the EXPECT
        // checks let it go on, so a failed page can still be looked at.
        ASSERT_EQ (view.faderBoxes.size(), (size_t) count);
        for (const auto& box : view.faderBoxes)
            EXPECT_FALSE (box.isEmpty()) << "every strip fits in 1040 px";
    }
    else
    {
        EXPECT_TRUE (view.faderBoxes.empty());
        EXPECT_EQ (view.rowHeight, kTableRowHeight);
    }

    testsupport::writePng (image, testsupport::snapshotFile (snapshotName (manual, count)));
}

INSTANTIATE_TEST_SUITE_P (
    BothModes,
    MixerViewSnapshot,
    ::testing::Combine (::testing::Bool(), ::testing::Values (1, 4, 8)),
    [] (const auto& test)
    { return snapshotName (std::get<0> (test.param), std::get<1> (test.param)).replace ("-", "_").toStdString(); });

// Stays in auto mode with no rows, so the picture shows the text for an empty group.
TEST (MixerViewSnapshotEmpty, NoRelays)
{
    MixerView view;
    view.genreName = "Pop";
    testsupport::writePng (viewtest::render (view, kPageWidth, kPageHeight), testsupport::snapshotFile ("mixer-empty"));
    EXPECT_TRUE (view.faderBoxes.empty() && view.lockBoxes.empty());
}
} // namespace

/*
 * Checks how clicks and mouse moves change the overlay's state. Painting lays out `hitZones`, a
 * click looks up the zone under it, and the track of that zone changes its `visible` flag while
 * its key enters or leaves `hiddenKeys`. That set outlives the track list: `addTrack` consults it,
 * which is how a hidden track stays hidden when the list is rebuilt. Zones are only as fresh as
 * the last paint, so a test has to paint before it clicks, and some tests leave them stale on
 * purpose.
 */
#include "OverlayTestSupport.h"
#include "PaintRecorder.h"

#include "editor/views/MultiTrackOverlay.h"

#include <gtest/gtest.h>

using namespace overlaytest;
using viewtest::mouseAt;
using viewtest::recordPaint;

namespace
{

const auto kMusic = bandOf (100.0, 5000.0, 0.05f);

class OverlayMouse : public ::testing::Test
{
protected:
    // The editor's reload: every track afresh, as on each timer tick.
    void reload (std::initializer_list<std::pair<const char*, std::uint32_t>> relays)
    {
        // Clears the tracks and their count but leaves `hiddenKeys` alone, so hiding can carry
        // over. The main curve goes in first and is index 0; the relays follow from 1 in the order
        // given.
        overlay.tracks.clear();
        overlay.relayTrackCount = 0;
        addMain (overlay, kMusic, kPink);
        for (const auto& [name, id] : relays)
            addRelay (overlay, name, kMusic, kGold, id);
    }

    // Paints, then clicks the middle of the zone of track `index`.
    void clickLabelOf (size_t index)
    {
        // Without this paint the zones would be missing or belong to an earlier track list.
        recordPaint (overlay, kWidth, kHeight);
        for (const auto& zone : overlay.hitZones)
        {
            if (zone.trackIndex == index)
            {
                overlay.mouseDown (mouseAt (overlay, zone.area.getCentre()));
                return;
            }
        }
        // FAIL returns from this helper only; the calling test runs on and its later checks may
        // fail as well.
        FAIL() << "no label for track " << index;
    }

    // Flags in track order, so one comparison covers both the clicked track and those that must
    // not change.
    std::vector<bool> shown() const
    {
        std::vector<bool> flags;
        for (const auto& t : overlay.tracks)
            flags.push_back (t.visible);
        return flags;
    }

    MultiTrackOverlay overlay;
};
} // namespace

TEST_F (OverlayMouse, AddTrackCopiesTheCurveAndPicksItsKey)
{
    Spectrum spectrum{};
    spectrum[0] = 0.25f;
    spectrum[2047] = 0.5f;

    overlay.addTrack ("Main", spectrum.data(), 44100.0, kPink, "main", false);
    // 4000000000 is above 2147483647, the largest signed 32-bit value, so an id may use the full
    // unsigned range.
    overlay.addTrack ("Kick", spectrum.data(), 96000.0, kGold, "relay:4000000000", true);
    overlay.addTrack ("Snare", spectrum.data(), 48000.0, kGold, "", true);
    spectrum[0] = 1.0f; // a copy, not a view of the caller's array

    ASSERT_EQ (overlay.tracks.size(), 3u);
    EXPECT_EQ (overlay.relayTrackCount, 2u);

    const struct
    {
        const char* name;
        const char* key;
        double rate;
        bool isMain;
    } expected[] = { { "Main", "main", 44100.0, true },
                     { "Kick", "relay:4000000000", 96000.0, false },
                     { "Snare", "Snare", 48000.0, false } };

    for (size_t i = 0; i < 3; ++i)
    {
        const auto& t = overlay.tracks[i];
        EXPECT_EQ (t.name, expected[i].name);
        EXPECT_EQ (t.key, expected[i].key) << "an empty key takes the name";
        EXPECT_EQ (t.sampleRate, expected[i].rate);
        EXPECT_EQ (t.isMain, expected[i].isMain);
        EXPECT_TRUE (t.visible);
        EXPECT_EQ (t.numBins, 2048);
        EXPECT_EQ (t.spectrum[0], 0.25f);
        EXPECT_EQ (t.spectrum[2047], 0.5f);
    }

    // The ghost is added last, so `back()` is this track, and bin 100 must read zero with no array
    // to copy from.
    overlay.addTrack ("Ghost", nullptr, 48000.0, kGold, "", true);
    EXPECT_EQ (overlay.tracks.back().spectrum[100], 0.0f) << "no magnitudes: a silent curve";
}

TEST_F (OverlayMouse, ClickHidesATrackThatStaysHiddenAcrossReloadsUntilClickedAgain)
{
    reload ({ { "Kick", 101 }, { "Bass", 102 } });
    clickLabelOf (1);
    EXPECT_EQ (shown(), (std::vector<bool>{ true, false, true }));
    EXPECT_EQ (overlay.hiddenKeys, (std::set<juce::String>{ "relay:101" }));

    for (int tick = 0; tick < 3; ++tick)
    {
        reload ({ { "Kick", 101 }, { "Bass", 102 } });
        EXPECT_EQ (shown(), (std::vector<bool>{ true, false, true })) << "tick " << tick;
    }

    // Hiding is by key: the same writer under a new name and position stays hidden.
    reload ({ { "Bass", 102 }, { "Kick 2", 101 } });
    EXPECT_EQ (shown(), (std::vector<bool>{ true, true, false }));

    // Kick's writer moved from index 1 to index 2 in the last reload, so its label is now the one
    // for track 2.
    clickLabelOf (2);
    EXPECT_EQ (shown(), (std::vector<bool>{ true, true, true }));
    EXPECT_TRUE (overlay.hiddenKeys.empty());

    clickLabelOf (0);
    reload ({});
    EXPECT_EQ (shown(), (std::vector<bool>{ false })) << "the main curve under the key \"main\"";

    // What the editor's VIEWING box and "Show all" do.
    overlay.hiddenKeys.clear();
    reload ({ { "Kick", 101 } });
    EXPECT_EQ (shown(), (std::vector<bool>{ true, true }));
}

TEST_F (OverlayMouse, TracksSharingAKeyHideTogetherFromTheNextReload)
{
    // With empty keys both tracks take their name as key, so they share "Vox".
    overlay.addTrack ("Vox", kMusic.data(), 48000.0, kGold, "", true);
    overlay.addTrack ("Vox", kMusic.data(), 48000.0, kPink, "", true);

    clickLabelOf (0);
    // A click flips the flag of the one track it hit. The other reads the shared key only when it
    // is added again.
    EXPECT_EQ (shown(), (std::vector<bool>{ false, true })) << "the clicked one at once";

    // Rebuilt by hand, because `reload` would add a main curve and give each relay a key from its
    // id.
    overlay.tracks.clear();
    overlay.addTrack ("Vox", kMusic.data(), 48000.0, kGold, "", true);
    overlay.addTrack ("Vox", kMusic.data(), 48000.0, kPink, "", true);
    EXPECT_EQ (shown(), (std::vector<bool>{ false, false })) << "both from the next reload";
}

TEST_F (OverlayMouse, ClicksOutsideTheLabelsOrOnStaleZonesDoNothing)
{
    reload ({ { "Kick", 101 }, { "Bass", 102 }, { "Keys", 103 } });
    recordPaint (overlay, kWidth, kHeight);
    ASSERT_EQ (overlay.hitZones.size(), 4u);
    // A copy, so the area stays usable whatever later paints do to `hitZones`.
    const auto lastZone = overlay.hitZones.back();

    overlay.mouseDown (mouseAt (overlay, { kWidth - 5, kHeight - 30 }));
    EXPECT_EQ (shown(), (std::vector<bool>{ true, true, true, true }));
    EXPECT_TRUE (overlay.hiddenKeys.empty());

    // The group shrank since the last paint: its zones still point at track 3.
    reload ({ { "Kick", 101 } });
    // The zone says index 3 but only two tracks are left, so the click must neither reach past the
    // end of `tracks` nor store a key.
    overlay.mouseDown (mouseAt (overlay, lastZone.area.getCentre()));
    EXPECT_EQ (shown(), (std::vector<bool>{ true, true }));
    EXPECT_TRUE (overlay.hiddenKeys.empty());

    // A paint that stops at the empty state leaves the zones as they were.
    overlay.tracks.clear();
    recordPaint (overlay, kWidth, kHeight);
    // Still the four zones of the first paint, now with no track at all behind them.
    EXPECT_EQ (overlay.hitZones.size(), 4u);
    overlay.mouseDown (mouseAt (overlay, lastZone.area.getCentre()));
    EXPECT_TRUE (overlay.hiddenKeys.empty());
}

TEST_F (OverlayMouse, MouseMovesSetTheHoverPositionAndExitClearsIt)
{
    // No paint takes place here, so the test sets the size itself.
    overlay.setBounds (0, 0, kWidth, kHeight);
    overlay.mouseMove (mouseAt (overlay, { 120, 45 }));
    EXPECT_EQ (overlay.hoverPos, juce::Point<int> (120, 45));
    overlay.mouseExit (mouseAt (overlay, { 120, 45 }));
    // The exit event still carries (120, 45), yet the result must be (-1, -1), a point outside the
    // view that stands for no hover.
    EXPECT_EQ (overlay.hoverPos, juce::Point<int> (-1, -1));
}

#include "OverlayTestSupport.h"
#include "PaintRecorder.h"

#include "editor/views/MultiTrackOverlay.h"
#include "editor/views/SpectrumScale.h"
#include "editor/views/ViewText.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace overlaytest;
using viewtest::recordPaint;

namespace
{

const auto kMusic = bandOf (100.0, 5000.0, 0.05f);

int chipTextWidth (const juce::String& name)
{
    return std::min (vorn::textWidth (chipFont(), name.toUpperCase()), 116);
}

std::vector<juce::Rectangle<int>> zoneAreas (const MultiTrackOverlay& overlay)
{
    std::vector<juce::Rectangle<int>> areas;
    for (const auto& zone : overlay.hitZones)
        areas.push_back (zone.area);
    return areas;
}

// The position on the frequency axis of peak-search point j (of 0..95). From point 50 (758 Hz)
// up, the 1/12-octave band of a point holds the whole of a spike in the bin nearest to it.
double peakPoint (int j)
{
    return j / 95.0;
}

class Chips : public ::testing::Test
{
protected:
    void addRelays (std::initializer_list<const char*> names)
    {
        std::uint32_t id = 1;
        for (const auto* name : names)
            addRelay (overlay, name, kMusic, kGold, id++);
    }

    MultiTrackOverlay overlay;
};

class Callouts : public ::testing::Test
{
protected:
    Callouts()
    {
        overlay.labelStyle = 1;
        overlay.tiltDbPerOct = 0.0f;
    }

    // The label area of the overlay's default size: the plot inset by 6 and 4.
    static constexpr int kAreaX = 6, kAreaY = 4, kAreaW = kWidth - 12, kAreaH = kPlotHeight - 8;

    // Where the anchor of a track whose only energy is `mag` in the bin at axis position t lands:
    // the band holds that bin whole, so the level is 20 log10 (mag) + 26.
    static juce::Point<float> anchorFor (double t, float mag, float floorDb = -60.0f)
    {
        const float level = 20.0f * std::log10 (mag) + 26.0f;
        const float clamped = std::min (6.0f, std::max (floorDb, level));
        return { (float) kAreaX + (float) t * (float) kAreaW,
                 (float) kAreaY + (clamped - 6.0f) / (floorDb - 6.0f) * (float) kAreaH };
    }

    // The label's target top for an anchor: 26 px above it, kept between 6 and bottom - 18.
    static float targetTop (float anchorY)
    {
        return std::min (std::max (anchorY - 26.0f, 6.0f), (float) (kAreaY + kAreaH - 18));
    }

    static int boxWidth (const juce::String& name)
    {
        return std::min (vorn::textWidth (calloutFont(), name.toUpperCase()), 120) + 10;
    }

    void reload (std::initializer_list<std::pair<const char*, Spectrum>> relays)
    {
        overlay.tracks.clear();
        overlay.relayTrackCount = 0;
        std::uint32_t id = 1;
        for (const auto& [name, spectrum] : relays)
            addRelay (overlay, name, spectrum, kPurple, id++);
    }

    // The callout smoothing of the track at `index`.
    const MultiTrackOverlay::CalloutAnchor& stateOf (size_t index) const
    {
        return overlay.calloutAnchors.at (overlay.tracks[index].key);
    }

    MultiTrackOverlay overlay;
};
} // namespace

TEST_F (Chips, RowsWrapOnlyAfterTheFirstChipOfARow)
{
    struct Case
    {
        int width;
        std::vector<const char*> names;
        const char* what;
    };
    const Case cases[] = {
        { kWidth, { "Kick", "Snare", "Hats", "Bass", "Keys" }, "one row" },
        { 300, { "Kick", "Snare", "Hats", "Bass", "Lead Vocal", "Pad" }, "wrapping" },
        { 120, { "A very long track name that cannot fit", "Kick", "Another name far too long for this" }, "narrow" },
    };

    for (const auto& c : cases)
    {
        overlay.tracks.clear();
        overlay.relayTrackCount = 0;
        std::uint32_t id = 1;
        for (const auto* name : c.names)
            addRelay (overlay, name, kMusic, kGold, id++);

        recordPaint (overlay, c.width, kHeight);
        const auto zones = zoneAreas (overlay);
        ASSERT_EQ (zones.size(), c.names.size()) << c.what;

        const int right = c.width - 6; // the area's right edge
        for (size_t i = 0; i < zones.size(); ++i)
        {
            const auto& z = zones[i];
            EXPECT_EQ (overlay.hitZones[i].trackIndex, i) << c.what;
            EXPECT_EQ (z.getWidth(), chipTextWidth (c.names[i]) + 26) << c.what << ", chip " << i;
            EXPECT_EQ (z.getHeight(), 18) << c.what;

            if (i == 0)
            {
                EXPECT_EQ (z.getPosition(), juce::Point<int> (6, 4)) << c.what;
                continue;
            }

            const auto& prev = zones[i - 1];
            const bool fitsAfter = prev.getRight() + 6 + z.getWidth() <= right;
            const auto expected = fitsAfter ? juce::Point<int> (prev.getRight() + 6, prev.getY())
                                            : juce::Point<int> (6, prev.getY() + 21);
            EXPECT_EQ (z.getPosition(), expected) << c.what << ", chip " << i;
        }
    }

    // The narrow case: every chip alone in its row, the long ones wider than the area.
    EXPECT_EQ (zoneAreas (overlay),
               (std::vector<juce::Rectangle<int>>{
                   { 6, 4, 142, 18 }, { 6, 25, chipTextWidth ("Kick") + 26, 18 }, { 6, 46, 142, 18 } }));
}

TEST_F (Chips, LongNamesEndInAnEllipsisAndShareOneBackground)
{
    addRelays ({ "Kick", "An extremely long name for a bus" });
    const auto paint = recordPaint (overlay, kWidth, kHeight);

    const auto zones = zoneAreas (overlay);
    ASSERT_EQ (zones.size(), 2u);
    EXPECT_EQ (zones[1].getWidth(), 142) << "116 px of text";

    bool cut = false;
    for (const auto& t : paint->textsIn (kCream))
        if (t.text.startsWith ("AN EXTREMELY") && t.text.endsWith ("..."))
            cut = t.origin.x == (float) (zones[1].getX() + 14) &&
                  t.font.getStringWidthFloat (t.text) <= 116.0f + 8.0f + 0.01f;
    EXPECT_TRUE (cut) << "the text cut to its box of 124 px";

    const auto background = paint->rectsIn (juce::Colour (0xb8180d17));
    ASSERT_EQ (background.size(), 1u);
    EXPECT_EQ (background[0], zones[0].getUnion (zones[1]).expanded (5, 4).toFloat());
}

TEST_F (Chips, HiddenTrackKeepsADimStruckThroughChip)
{
    addRelays ({ "Kick", "Bass" });
    overlay.tracks[1].colour = kPurple;
    overlay.tracks[1].visible = false;
    const auto paint = recordPaint (overlay, kWidth, kHeight);
    const auto zones = zoneAreas (overlay);
    ASSERT_EQ (zones.size(), 2u);

    // Swatches at (x + 2, y + 5), 8 x 8: full alpha when shown, 0.4 of it when hidden.
    EXPECT_EQ (paint->rectsIn (kGold),
               std::vector<juce::Rectangle<float>> ({ { (float) zones[0].getX() + 2, 9, 8, 8 } }));
    EXPECT_EQ (paint->rectsIn (kPurple.withAlpha ((juce::uint8) 102)),
               std::vector<juce::Rectangle<float>> ({ { (float) zones[1].getX() + 2, 9, 8, 8 } }));

    const auto kick = paint->findText ("KICK");
    const auto bass = paint->findText ("BASS");
    ASSERT_TRUE (kick && bass);
    EXPECT_EQ (kick->colour, kCream);
    EXPECT_EQ (bass->colour, juce::Colour (0x66b0a3ad));

    const float textWidth = chipFont().getStringWidthFloat ("BASS");
    EXPECT_EQ (paint->rectsIn (juce::Colour (0xffb0a3ad)),
               std::vector<juce::Rectangle<float>> ({ { (float) zones[1].getX() + 14, 13, textWidth, 1 } }));
}

TEST_F (Chips, ClashChipOnceTwoRelaysExistShownOrHidden)
{
    struct Case
    {
        int width, relays;
        bool hideOne;
        const char* what;
    };
    const Case cases[] = {
        { kWidth, 1, false, "one relay and the main curve: no key" },
        { kWidth, 2, false, "two relays: right of the last chip" },
        { kWidth, 2, true, "one of them hidden" },
        { 0, 2, false, "no room left: next row" },
    };

    for (const auto& c : cases)
    {
        overlay.tracks.clear();
        overlay.relayTrackCount = 0;
        addMain (overlay, kMusic, kPink);
        const char* names[] = { "Kick", "Bass Guitar" };
        for (int r = 0; r < c.relays; ++r)
            addRelay (overlay, names[r], kMusic, kGold, (std::uint32_t) r + 1);
        overlay.tracks.back().visible = ! c.hideOne;

        // Width 0 stands for a view whose last chip ends 73 px before the area's right edge.
        int width = c.width;
        if (width == 0)
        {
            recordPaint (overlay, kWidth, kHeight);
            width = overlay.hitZones.back().area.getRight() + 73 + 6;
        }

        const auto paint = recordPaint (overlay, width, kHeight);
        ASSERT_EQ (overlay.hitZones.size(), (size_t) c.relays + 1) << c.what << ": the key is no click target";
        const auto& last = overlay.hitZones.back().area;

        std::vector<viewtest::DrawnText> keys;
        for (const auto& t : paint->textsIn (kCream))
            if (t.text == "CLASH")
                keys.push_back (t);

        const auto swatches = paint->rectsIn (juce::Colour (0x8cf5793a));
        if (c.relays < 2)
        {
            EXPECT_TRUE (keys.empty()) << c.what;
            EXPECT_TRUE (swatches.empty()) << c.what;
            continue;
        }

        const bool sameRow = last.getRight() + 74 <= width - 6;
        EXPECT_EQ (sameRow, c.width != 0) << c.what;
        const juce::Point<int> at =
            sameRow ? juce::Point<int> (last.getRight() + 10, last.getY()) : juce::Point<int> (6, last.getY() + 21);
        ASSERT_EQ (keys.size(), 1u) << c.what;
        EXPECT_EQ (keys[0].origin.x, (float) at.x + 12) << c.what;
        EXPECT_EQ (swatches, std::vector<juce::Rectangle<float>> ({ { (float) at.x, (float) at.y + 5, 8, 8 } }))
            << c.what;
    }
}

TEST_F (Chips, OnlyTheFirstNineTracksGetChips)
{
    addMain (overlay, kMusic, kPink);
    addRelays ({ "T1", "T2", "T3", "T4", "T5", "T6", "T7", "T8", "T9" });
    const auto paint = recordPaint (overlay, kWidth, kHeight);

    ASSERT_EQ (overlay.hitZones.size(), 9u);
    EXPECT_EQ (overlay.hitZones.back().trackIndex, 8u);
    EXPECT_TRUE (paint->findText ("T8").has_value());
    EXPECT_FALSE (paint->findText ("T9").has_value());
}

TEST_F (Callouts, FirstSeenLabelLandsAtItsTargetAboveThePeak)
{
    // Energy only at point 60 of the peak search (about 1.57 kHz).
    const double t = peakPoint (60);
    reload ({ { "Lead", spikeAt (axisHz (t), 0.01f) } });
    const auto paint = recordPaint (overlay, kWidth, kHeight);

    const auto anchor = anchorFor (t, 0.01f);
    const int bw = boxWidth ("Lead");
    const juce::Rectangle<int> box ((int) anchor.x - bw / 2, (int) targetTop (anchor.y), bw, 16);

    ASSERT_EQ (overlay.hitZones.size(), 1u);
    EXPECT_EQ (overlay.hitZones[0].area, box);

    const auto& state = stateOf (0);
    EXPECT_FLOAT_EQ (state.smoothT, (float) t);
    EXPECT_FLOAT_EQ (state.anchorT, (float) t);
    EXPECT_NEAR (state.labelY, targetTop (anchor.y), 1e-3);

    // Drawn: the box, its text 4 px in, lightened a fifth of the way to white (0x6f2eac ->
    // 0x8b57bc), and the leader with its dot in the track colour at alpha 0xd9.
    EXPECT_EQ (paint->rectsIn (juce::Colour (0xb2180d17)), std::vector<juce::Rectangle<float>> ({ box.toFloat() }));
    const auto text = paint->findText ("LEAD");
    ASSERT_TRUE (text.has_value());
    EXPECT_EQ (text->colour, juce::Colour (0xff8b57bc));
    EXPECT_EQ (text->origin.x, (float) box.getX() + 4);
    EXPECT_TRUE (text->font.isBold());

    std::vector<juce::Rectangle<float>> leaderBounds;
    for (const auto& p : paint->pathsIn (kPurple.withAlpha ((juce::uint8) 0xd9)))
        leaderBounds.push_back (p.path.getBounds());
    ASSERT_EQ (leaderBounds.size(), 2u) << "the leader and the dot";
    // From the anchor up to the middle of the box's bottom edge.
    EXPECT_NEAR (leaderBounds[0].getBottom(), anchor.y, 1.0);
    EXPECT_NEAR (leaderBounds[0].getY(), (float) box.getBottom(), 1.0);
    EXPECT_NEAR (leaderBounds[0].getCentreX(), (anchor.x + (float) (box.getX() + bw / 2)) / 2.0f, 1.0);
    EXPECT_NEAR (leaderBounds[1].getX(), anchor.x - 2, 1e-3);
    EXPECT_NEAR (leaderBounds[1].getY(), anchor.y - 2, 1e-3);
    EXPECT_NEAR (leaderBounds[1].getWidth(), 4, 1e-3);
    EXPECT_NEAR (leaderBounds[1].getHeight(), 4, 1e-3);
}

TEST_F (Callouts, TracksOfOneNameEachPointAtTheirOwnPeak)
{
    // Two relays nobody has renamed, one peaking near 105 Hz and one near 5 kHz: each label
    // stays on its own peak, from the first paint and after a second of repaints.
    const double low = peakPoint (23), high = peakPoint (76);
    reload ({ { "Track", spikeAt (axisHz (low), 0.01f) }, { "Track", spikeAt (axisHz (high), 0.01f) } });
    const int bw = boxWidth ("Track");

    for (int paint = 1; paint <= 30; ++paint)
    {
        recordPaint (overlay, kWidth, kHeight);
        ASSERT_EQ (overlay.hitZones.size(), 2u) << "paint " << paint;

        // The box centred over the peak (the low spike falls partly outside its band, so its
        // level, and with it the box's height, is not the spike's own).
        for (size_t i = 0; i < 2; ++i)
        {
            const double t = i == 0 ? low : high;
            const auto& box = overlay.hitZones[i].area;
            EXPECT_EQ (box.getX(), (int) anchorFor (t, 0.01f).x - bw / 2) << "track " << i << ", paint " << paint;
            EXPECT_EQ (box.getWidth(), bw) << "track " << i << ", paint " << paint;
        }
    }
}

TEST_F (Callouts, LabelsAtOnePeakStackAndOneForcedToTheTopGoesBelowItsAnchor)
{
    const double t = peakPoint (50);
    const auto quiet = spikeAt (axisHz (t), 0.001f); // -34 dB: room above for two labels
    const auto loud = spikeAt (axisHz (t), 1.0f);    // above the axis: anchor at the top

    reload ({ { "Left", quiet }, { "Both", quiet } });
    recordPaint (overlay, kWidth, kHeight);
    ASSERT_EQ (overlay.hitZones.size(), 2u);
    const auto first = overlay.hitZones[0].area, second = overlay.hitZones[1].area;
    EXPECT_EQ (first.getY(), (int) targetTop (anchorFor (t, 0.001f).y));
    EXPECT_EQ (second.getX(), first.getX()) << "same width, same peak";
    EXPECT_EQ (second.getY(), first.getY() - 19) << "3 px above the earlier label";

    overlay.calloutAnchors.clear();
    reload ({ { "Left", loud }, { "Both", loud } });
    recordPaint (overlay, kWidth, kHeight);
    ASSERT_EQ (overlay.hitZones.size(), 2u);
    EXPECT_EQ (overlay.hitZones[0].area.getY(), 6) << "the target stops at 6";
    // Climbing would put it at 6 - 19: it goes 10 px under the anchor (4) instead.
    EXPECT_EQ (overlay.hitZones[1].area.getY(), 14);

    // Around the limit: a climb that ends at y 5 goes below the anchor, one that ends at 6 stays.
    struct Case
    {
        float anchorY;
        int firstY, secondY;
    };
    const Case cases[] = { { 50.5f, 24, 60 }, { 51.5f, 25, 6 } };
    for (const auto& c : cases)
    {
        // The level that puts the anchor at c.anchorY: 6 - (y - 4) / 476 x 66 dB.
        const float level = 6.0f - (c.anchorY - 4.0f) / (float) kAreaH * 66.0f;
        const auto spike = spikeAt (axisHz (t), std::pow (10.0f, (level - 26.0f) / 20.0f));
        overlay.calloutAnchors.clear();
        reload ({ { "Left", spike }, { "Both", spike } });
        recordPaint (overlay, kWidth, kHeight);
        ASSERT_EQ (overlay.hitZones.size(), 2u);
        EXPECT_EQ (overlay.hitZones[0].area.getY(), c.firstY) << "anchor at " << c.anchorY;
        EXPECT_EQ (overlay.hitZones[1].area.getY(), c.secondY) << "anchor at " << c.anchorY;
    }
}

TEST_F (Callouts, AnchorJumpsOnlyWhenTheSmoothedPeakHasMovedMoreThanSevenHundredths)
{
    struct Case
    {
        int from, to;
        int paintsBeforeJump; // -1: never
    };
    // The smoothed peak moves 8 % of the remaining way per paint: over 19 points (0.2 of the
    // axis) it has moved 0.068 after 5 paints and 0.079 after 6; over 5 points (0.053) it can
    // never move more than 0.07.
    const Case cases[] = { { 30, 49, 6 }, { 30, 35, -1 }, { 70, 51, 6 } };

    for (const auto& c : cases)
    {
        overlay.calloutAnchors.clear();
        reload ({ { "Synth", spikeAt (axisHz (peakPoint (c.from)), 0.01f) } });
        recordPaint (overlay, kWidth, kHeight);

        reload ({ { "Synth", spikeAt (axisHz (peakPoint (c.to)), 0.01f) } });
        float smooth = (float) peakPoint (c.from);
        for (int paint = 1; paint <= 60; ++paint)
        {
            recordPaint (overlay, kWidth, kHeight);
            smooth += ((float) peakPoint (c.to) - smooth) * 0.08f;
            const auto& state = stateOf (0);
            EXPECT_NEAR (state.smoothT, smooth, 1e-5) << c.from << " -> " << c.to << ", paint " << paint;

            if (c.paintsBeforeJump < 0 || paint < c.paintsBeforeJump)
            {
                EXPECT_FLOAT_EQ (state.anchorT, (float) peakPoint (c.from))
                    << c.from << " -> " << c.to << ", " << paint;
            }
            else if (paint == c.paintsBeforeJump)
            {
                EXPECT_FLOAT_EQ (state.anchorT, state.smoothT) << c.from << " -> " << c.to;
            }
        }
    }
}

TEST_F (Callouts, LabelHeightFollowsATenthOfTheWayPerPaint)
{
    const double t = peakPoint (66);
    reload ({ { "Pad", spikeAt (axisHz (t), 0.001f) } });
    recordPaint (overlay, kWidth, kHeight);
    float expected = targetTop (anchorFor (t, 0.001f).y);

    // 20 dB louder: the target rises; each paint closes 10 % of the gap.
    reload ({ { "Pad", spikeAt (axisHz (t), 0.01f) } });
    const float target = targetTop (anchorFor (t, 0.01f).y);
    for (int paint = 1; paint <= 5; ++paint)
    {
        recordPaint (overlay, kWidth, kHeight);
        expected += (target - expected) * 0.1f;
        EXPECT_NEAR (stateOf (0).labelY, expected, 1e-3) << "paint " << paint;
        EXPECT_EQ (overlay.hitZones[0].area.getY(), (int) expected) << "paint " << paint;
    }
}

TEST_F (Callouts, AnchorMapIsEmptiedOnceItHolds65Entries)
{
    const double t = peakPoint (64);
    reload ({ { "Keys", spikeAt (axisHz (t), 0.01f) } });
    for (int i = 0; i < 64; ++i)
        overlay.calloutAnchors["gone " + juce::String (i)] = { 0.5f, 0.5f, 100.0f };

    recordPaint (overlay, kWidth, kHeight);
    EXPECT_EQ (overlay.calloutAnchors.size(), 65u) << "64 found at the lookup: kept";

    // The next paint's lookup finds 65: everything goes, and the track starts afresh.
    overlay.calloutAnchors.at (overlay.tracks[0].key) = { 0.9f, 0.9f, 300.0f };
    recordPaint (overlay, kWidth, kHeight);
    ASSERT_EQ (overlay.calloutAnchors.size(), 1u);
    EXPECT_FLOAT_EQ (stateOf (0).smoothT, (float) t);
    EXPECT_NEAR (stateOf (0).labelY, targetTop (anchorFor (t, 0.01f).y), 1e-3);
}

TEST_F (Callouts, NoLabelForHiddenOrSilentTracksOrInASmallArea)
{
    const auto lead = spikeAt (axisHz (peakPoint (60)), 0.01f);
    const auto quiet = silent();

    reload ({ { "Lead", lead }, { "Hidden", lead }, { "Silent", quiet } });
    overlay.tracks[1].visible = false;
    const auto paint = recordPaint (overlay, kWidth, kHeight);
    ASSERT_EQ (overlay.hitZones.size(), 1u);
    EXPECT_EQ (overlay.hitZones[0].trackIndex, 0u);
    EXPECT_FALSE (paint->findText ("HIDDEN").has_value());
    EXPECT_FALSE (paint->findText ("SILENT").has_value());
    EXPECT_EQ (overlay.calloutAnchors.count (overlay.tracks[2].key), 0u);

    struct Case
    {
        int w, h;
        size_t zones;
    };
    // The area is (w - 12) x (h - 24): 40 px each way is enough.
    const Case cases[] = { { 52, 64, 1 }, { 51, 64, 0 }, { 52, 63, 0 }, { kWidth, 63, 0 } };
    for (const auto& c : cases)
    {
        overlay.labelStyle = 0;
        recordPaint (overlay, c.w, c.h); // chips leave zones behind
        overlay.labelStyle = 1;
        const auto small = recordPaint (overlay, c.w, c.h);
        EXPECT_EQ (overlay.hitZones.size(), c.zones) << c.w << " x " << c.h;
        EXPECT_EQ (small->rectsIn (juce::Colour (0xb2180d17)).size(), c.zones) << c.w << " x " << c.h;
    }
}

TEST_F (Callouts, BoxesStayInsideTheAreaAtBothEnds)
{
    reload ({ { "Sub Bass Drum", spikeAt (axisHz (peakPoint (1)), 0.01f) },
              { "Air", spikeAt (axisHz (peakPoint (94)), 0.01f) } });
    recordPaint (overlay, kWidth, kHeight);
    ASSERT_EQ (overlay.hitZones.size(), 2u);
    EXPECT_EQ (overlay.hitZones[0].area.getX(), 8) << "never left of 8";
    EXPECT_EQ (overlay.hitZones[1].area.getRight(), kAreaX + kAreaW - 2) << "2 px inside the right edge";
}

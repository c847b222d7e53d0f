/*
 * Checks the overlay's hover read-out by painting into a recorder and examining the recorded texts
 * and rectangles instead of pixels. Each test adds tracks with known spectra, sets hoverPos,
 * paints, and then picks out the cursor line, box and rows by colour. The position has to be set
 * before the paint, because a recording holds just what that one paint drew.
 */
#include "OverlayTestSupport.h"
#include "PaintRecorder.h"

#include "editor/views/MultiTrackOverlay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <set>

using namespace overlaytest;
using viewtest::recordPaint;

namespace
{
// The tests find the read-out's parts by these colours, so they must match the painted ones
// exactly, alpha included.
const juce::Colour kRowName{ 0xe6f7f3eb };
const juce::Colour kBoxFill{ 0xe0180d17 };
const juce::Colour kCursor{ 0x59f7f3eb };

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// The display level of a flat spectrum of magnitude `mag` at f, untilted: the power of a
// 1/12-octave band is mag^2 times its width in bins, f (2^(1/24) - 2^(-1/24)) / (48000 / 4096).
double flatLevel (float mag, double hz)
{
    const double widthInBins = hz * (std::pow (2.0, 1.0 / 24.0) - std::pow (2.0, -1.0 / 24.0)) / (48000.0 / 4096.0);
    // At 632.5 Hz the band is 36.5 Hz or about 3.12 bins wide, so a magnitude of 0.1 gives 20
    // log10 (0.1 x 1.766) + 26 = 10.9 dB.
    return 20.0 * std::log10 (mag * std::sqrt (widthInBins)) + 26.0;
}

struct Row
{
    juce::String name, level;
    float y;
};

// The read-out's rows, top down: each name with the level on its line.
std::vector<Row> rowsOf (const viewtest::RecordedPaint& paint)
{
    std::vector<Row> rows;
    const auto texts = paint->texts();
    for (const auto& t : texts)
        if (t.colour == kRowName)
            rows.push_back ({ t.text, {}, t.origin.y });

    // A level belongs to the name drawn at exactly the same y. The font height narrows the match
    // further, since tracks may be gold too, and a name without a match keeps an empty level.
    for (auto& row : rows)
        for (const auto& t : texts)
            if (t.colour == kGold && t.origin.y == row.y && t.font.getHeight() == 9.5f)
                row.level = t.text;

    return rows;
}

class Readout : public ::testing::Test
{
protected:
    // flatLevel has no tilt term, so the painted levels can agree with it only while the tilt is
    // off.
    Readout() { overlay.tiltDbPerOct = 0.0f; }

    std::optional<juce::Rectangle<float>> box (const viewtest::RecordedPaint& paint) const
    {
        const auto boxes = paint->rectsIn (kBoxFill);
        // Several boxes give nullopt just as none does, so a test that expects a box also fails on
        // a second one.
        if (boxes.size() != 1)
            return std::nullopt;
        return boxes[0];
    }

    MultiTrackOverlay overlay;
};
} // namespace

TEST_F (Readout, HeaderNamesTheFrequencyAndNoteUnderTheCursor)
{
    addRelay (overlay, "Bass", bandOf (0.0, 30000.0, 0.01f), kGold, 1);

    struct Case
    {
        int width, x;
        const char* header;
    };
    // The axis maps x to 20 x 1000^(x / width) Hz: 500 of 1000 gives 632.5 Hz, 6.3 semitones above
    // A4 at 440 Hz, which rounds to D#5.
    const Case cases[] = {
        { kWidth, 0, "20 HZ  D#0" },
        { 1000, 999, "19.86 KHZ" }, // 20 x 1000^0.999; no note above about 16.3 kHz
        { 1000, 700, "2.52 KHZ  D#7" },
        { 1000, 500, "632 HZ  D#5" },
    };

    for (const auto& c : cases)
    {
        overlay.hoverPos = { c.x, 100 };
        const auto paint = recordPaint (overlay, c.width, kHeight);
        const auto header = paint->findText (c.header);
        ASSERT_TRUE (header.has_value()) << c.header;
        EXPECT_EQ (header->colour, kCream);
        EXPECT_TRUE (header->font.isBold());
        EXPECT_EQ (paint->rectsIn (kCursor),
                   std::vector<juce::Rectangle<float>> ({ { (float) c.x, 0, 1, kPlotHeight } }));
    }
}

TEST_F (Readout, ListsShownTracksLoudestFirstWithSilenceAndNonsenseAsMinusInf)
{
    const auto flat = [] (float mag) { return bandOf (0.0, 30000.0, mag); };
    addRelay (overlay, "Quiet", flat (0.001f), kGold, 1);
    addRelay (overlay, "Broken", flat (3.0e38f), kPurple, 2); // a band magnitude beyond float: +inf
    addRelay (overlay, "Loud", flat (0.1f), kViolet, 3);
    addRelay (overlay, "Hidden", flat (1.0f), kGold, 4);
    addRelay (overlay, "Silent", silent(), kGold, 5);
    addRelay (overlay, "Garbled", flat (kNaN), kGold, 6);
    addRelay (overlay, "mid", flat (0.01f), kGold, 7);
    // This is the fourth track added, and at magnitude 1.0 it would head the list if hidden tracks
    // were counted.
    overlay.tracks[3].visible = false;

    const int x = 500; // 632.5 Hz on a 1000 px view
    const double hz = 20.0 * std::pow (1000.0, 0.5);
    overlay.hoverPos = { x, 200 };
    const auto paint = recordPaint (overlay, 1000, kHeight);

    const auto rows = rowsOf (paint);
    ASSERT_EQ (rows.size(), 6u) << "every shown track, not the hidden one";

    const std::pair<const char*, float> loudFirst[] = { { "LOUD", 0.1f }, { "MID", 0.01f }, { "QUIET", 0.001f } };
    for (size_t i = 0; i < 3; ++i)
    {
        EXPECT_EQ (rows[i].name, loudFirst[i].first);
        EXPECT_NEAR (rows[i].level.getDoubleValue(), flatLevel (loudFirst[i].second, hz), 0.051) << rows[i].name;
        // getDoubleValue stops at the end of the leading number, so a unit or other trailing text
        // would slip past the comparison above.
        EXPECT_TRUE (rows[i].level.containsOnly ("-0123456789.")) << rows[i].level;
    }

    // Last, in any order: no energy, and levels that are not numbers (an infinite band
    // magnitude, and magnitudes that are not numbers).
    std::set<juce::String> last;
    for (size_t i = 3; i < 6; ++i)
    {
        last.insert (rows[i].name);
        EXPECT_EQ (rows[i].level, "-INF") << rows[i].name;
    }
    // A name listed twice would leave the set one short, so this also rules out duplicates.
    EXPECT_EQ (last, (std::set<juce::String>{ "BROKEN", "SILENT", "GARBLED" }));

    // Rows 13 px apart below the header, each with its swatch.
    for (size_t i = 1; i < rows.size(); ++i)
        EXPECT_EQ (rows[i].y - rows[i - 1].y, 13.0f);
    const auto boxArea = box (paint);
    ASSERT_TRUE (boxArea.has_value());
    const auto swatches = paint->rectsIn (kViolet); // its chip's and its row's
    // LOUD is the one violet track, which ties this swatch to the sort order. With the cursor at
    // 500 the box starts at (510, 8) and the swatch at (516, 31).
    const juce::Rectangle<float> rowSwatch (boxArea->getX() + 6, boxArea->getY() + 23, 7, 7);
    EXPECT_NE (std::find (swatches.begin(), swatches.end(), rowSwatch), swatches.end()) << "the loudest row's swatch";
}

TEST_F (Readout, BoxKeepsInsideThePlotSidewaysAndRisesForTallLists)
{
    struct Case
    {
        int width, height, x, tracks;
        juce::Rectangle<float> expected;
        const char* what;
    };
    // The box starts 10 px right of the cursor if its 172 px fit, else it ends 10 px left of it,
    // but x is at least 2. Its height is 24 + 13 per row, and its top is 8 or, if less, the plot
    // height - box height - 2: 134 - 128 - 2 = 4.
    const Case cases[] = {
        { kWidth, kHeight, 100, 1, { 110, 8, 172, 37 }, "right of the cursor" },
        { kWidth, kHeight, kWidth - 182, 1, { kWidth - 172, 8, 172, 37 }, "just fits on the right" },
        { kWidth, kHeight, kWidth - 181, 1, { kWidth - 363, 8, 172, 37 }, "flips to the left" },
        { 150, kHeight, 50, 1, { 2, 8, 172, 37 }, "never left of 2" },
        { kWidth, 150, 100, 8, { 110, 4, 172, 128 }, "eight rows on a 134 px plot rise to 4" },
        { kWidth, 100, 100, 8, { 110, -46, 172, 128 }, "... and above the plot's top on 84 px" },
    };

    for (const auto& c : cases)
    {
        // The cases share one overlay, and rows left from an earlier case would make the box
        // taller.
        overlay.tracks.clear();
        for (int i = 0; i < c.tracks; ++i)
            addRelay (overlay, "T" + juce::String (i), bandOf (0.0, 30000.0, 0.01f), kGold, (std::uint32_t) i + 1);

        overlay.hoverPos = { c.x, 20 };
        const auto paint = recordPaint (overlay, c.width, c.height);
        EXPECT_EQ (box (paint), c.expected) << c.what;
        EXPECT_EQ (paint->rectsIn (juce::Colour (0x73e9b94d)).size(), 4u) << c.what << ": the 1 px outline";
    }
}

TEST_F (Readout, OnlyWhileTheMouseIsOverThePlot)
{
    addRelay (overlay, "Bass", bandOf (0.0, 30000.0, 0.01f), kGold, 1);

    struct Case
    {
        int width;
        juce::Point<int> at;
        bool cursor;
        const char* what;
    };
    // The plot's bounds are half-open: x = width and y = kPlotHeight are already outside, one
    // pixel less is inside.
    const Case cases[] = {
        { kWidth, { -1, -1 }, false, "outside" },
        { kWidth, { 10, kPlotHeight }, false, "on the frequency labels" },
        { kWidth, { kWidth, 10 }, false, "right of the view" },
        { kWidth, { 0, kPlotHeight - 1 }, true, "bottom-left corner of the plot" },
        { 1, { 0, 10 }, false, "a 1 px view has no axis to read" },
        { 2, { 1, 10 }, true, "2 px are enough" },
    };

    for (const auto& c : cases)
    {
        overlay.hoverPos = c.at;
        const auto paint = recordPaint (overlay, c.width, kHeight);
        EXPECT_EQ (paint->rectsIn (kCursor).size(), c.cursor ? 1u : 0u) << c.what;
        EXPECT_EQ (box (paint).has_value(), c.cursor) << c.what;
    }

    // With every track hidden, only the cursor line.
    overlay.tracks[0].visible = false;
    // This point is inside the plot, so the box can be absent only because of the hidden track.
    overlay.hoverPos = { 300, 100 };
    const auto paint = recordPaint (overlay, kWidth, kHeight);
    EXPECT_EQ (paint->rectsIn (kCursor).size(), 1u);
    EXPECT_FALSE (box (paint).has_value());
}

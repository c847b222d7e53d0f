// What the view draws where: each check draws the expected text alone, as it should look in
// its cell, and compares pixels. Positions, fonts and colours come from the view's layout
// rules, written out here on their own.
#include "tests/automix/MixerViewFixture.h"

#include "kit/Fonts.h"
#include "tests/support/ExpectedColours.h"

#include <algorithm>

using namespace mixertest;

namespace
{
const juce::Colour kOffWhite{ designcolour::kOffWhite };
const juce::Colour kDim{ designcolour::kDim };
const juce::Colour kGrey{ designcolour::kGrey };
const juce::Colour kGold{ designcolour::kGold };
const juce::Colour kOrange{ designcolour::kOrange };

// The view keeps a margin of 14 px on both sides, so an expected rectangle that spans the area
// starts at x = 14 and has this width.
constexpr int kAreaWidth = kPageWidth - 28;

const auto kLeft = juce::Justification::centredLeft;
const auto kRight = juce::Justification::centredRight;
const auto kCentred = juce::Justification::centred;

// The table's columns start at these shares of the drawn width (products in single
// precision); each ends 6 px before the next, the last at the right edge.
juce::Rectangle<int> tableCell (int column, int y)
{
    const float shares[] = { 0.0f, 0.30f, 0.47f, 0.60f, 0.72f, 0.86f };
    // Start and end cut the same product to whole pixels, so the gap to the next column is exactly
    // 6 px. In an area of 1012 px, column 1 starts at 303 (from 303.6) and column 2 at 475 (from
    // 475.64), which makes cell 1 475 - 6 - 303 = 166 px wide.
    const int start = (int) (shares[column] * (float) kAreaWidth);
    const int end = column < 5 ? (int) (shares[column + 1] * (float) kAreaWidth) - 6 : kAreaWidth;
    return { 14 + start, y, end - start, kTableRowHeight };
}

// Holds while nothing pushes the table down. With n rows, rowTop (n) is the first pixel line below
// the last row, which is where the footer is expected.
int rowTop (int row)
{
    return kTableTop + row * kTableRowHeight;
}

juce::Font numbers()
{
    return vorn::monoFont (15.0f, 0.0f, true);
}

class MixerViewPaint : public ::testing::Test
{
protected:
    // Rendering also lays the view out: tableTop, rowHeight and the box lists describe the latest
    // paint, so a check or a click that reads them needs a paint before it.
    juce::Image paint (int width = kPageWidth, int height = kPageHeight)
    {
        return viewtest::render (view, width, height);
    }

    MixerView view;
};

TEST_F (MixerViewPaint, TableColumns)
{
    // The rows share out the edge cases of the columns. Here the level -14.25 must round away from
    // zero to -14.3, and the suggestion of -0.04 dB must read 0.0 without a minus sign.
    auto kick = makeRow ("Kick", 1);
    kick.role = "Kick";
    kick.hasMeasured = true;
    kick.measuredLufs = -14.25f;
    kick.pan = 0.04f;
    kick.suggestion = { true, -10.0f, -0.04f };

    auto locked = makeRow ("Track 2", 2, -3.2f, true);
    locked.pan = -0.04f;
    // Only 0.01 dB more than the first row's suggestion, but -0.05 is where the text turns gold,
    // and it rounds to -0.1.
    locked.suggestion = { true, -10.0f, -0.05f };

    auto invalid = makeRow ("Pad", 3, 0.04f);
    // Just past the centre range, so the pan names its side: R5.
    invalid.pan = 0.05f;

    // No measured level is set, so MEASURED must read "--" although the row has a suggestion.
    auto loud = makeRow ("Riser", 4, 12.0f);
    loud.pan = -0.35f;
    loud.suggestion = { true, -10.0f, 2.0f };

    view.rows = { kick, locked, invalid, loud };
    // With auto off, APPLIED reads OFF in all four rows, even where the row's own gain is not
    // zero.
    view.autoOn = false;
    const auto image = paint();

    const auto headFont = vorn::monoFont (8.5f, 0.16f, false);
    const char* heads[] = { "TRACK", "ROLE", "MEASURED", "PAN", "SUGGEST", "APPLIED" };
    for (int c = 0; c < 6; ++c)
        expectText (image, tableCell (c, kBodyTop).withHeight (18), heads[c], headFont, kDim, c < 2 ? kLeft : kRight);

    const auto nameFont = vorn::monoFont (11.0f, 0.04f, true);
    // Names are drawn in upper case from x = 28, 14 px into the cell, and still end at the cell's
    // right edge.
    expectText (image, { 28, rowTop (0), tableCell (0, 0).getRight() - 28, 30 }, "KICK", nameFont, kOffWhite, kLeft);
    expectText (
        image, { 28, rowTop (1), tableCell (0, 0).getRight() - 28, 30 }, "TRACK 2  [LOCK]", nameFont, kGold, kLeft);
    expectText (image, tableCell (1, rowTop (0)), "KICK", vorn::monoFont (9.0f, 0.1f, false), kDim, kLeft);

    expectText (image, tableCell (2, rowTop (0)), "-14.3", numbers(), kOffWhite, kRight);
    // A missing level keeps the off-white of a measured one, unlike a missing suggestion, which is
    // dim.
    expectText (image, tableCell (2, rowTop (3)), "--", numbers(), kOffWhite, kRight);

    // Pans: 4 % or less reads C.
    const char* pans[] = { "C", "C", "R5", "L35" };
    for (int r = 0; r < 4; ++r)
        expectText (image, tableCell (3, rowTop (r)), pans[r], numbers(), kGrey, kRight);

    // Suggestions: dim below 0.05 dB, gold from there; none reads "--".
    expectText (image, tableCell (4, rowTop (0)), "0.0", numbers(), kDim, kRight);
    expectText (image, tableCell (4, rowTop (1)), "-0.1", numbers(), kGold, kRight);
    expectText (image, tableCell (4, rowTop (2)), "--", numbers(), kDim, kRight);
    expectText (image, tableCell (4, rowTop (3)), "+2.0", numbers(), kGold, kRight);

    for (int r = 0; r < 4; ++r)
        expectText (image, tableCell (5, rowTop (r)), "OFF", numbers(), kDim, kRight);

    // Auto on: the gains the relays have.
    view.autoOn = true;
    const auto on = paint();
    // The third row's 0.04 dB reads +0.0 and is dim like a true zero. Zero keeps its plus sign in
    // this column, while SUGGEST shows a bare 0.0.
    const std::pair<const char*, juce::Colour> applied[] = {
        { "+0.0", kDim }, { "-3.2", kOffWhite }, { "+0.0", kDim }, { "+12.0", kOffWhite }
    };
    for (int r = 0; r < 4; ++r)
        expectText (on, tableCell (5, rowTop (r)), applied[r].first, numbers(), applied[r].second, kRight);
}

TEST_F (MixerViewPaint, HeaderLines)
{
    const auto infoFont = vorn::monoFont (8.5f, 0.12f, false);
    const juce::Rectangle<int> info (14, 31, kAreaWidth, 16);

    view.genreName = "Hip-Hop/R&B";
    view.hasMixRef = true;
    view.mixRefLufs = -14.04f;
    expectText (
        paint(), info, "MIX REF -14.0 LUFS   GENRE HIP-HOP/R&B   AUTO OFF: SUGGESTIONS ONLY", infoFont, kDim, kLeft);

    // mixRefLufs still holds -14.04: the flag alone decides between the number and WARMING UP.
    view.hasMixRef = false;
    view.autoOn = true;
    expectText (paint(),
                info,
                "MIX REF WARMING UP...   GENRE HIP-HOP/R&B   AUTO ON: APPLYING SUGGESTIONS",
                infoFont,
                kDim,
                kLeft);

    // autoOn is still true here, so this also checks that the manual text takes precedence over
    // the auto one.
    view.manual = true;
    expectText (paint(),
                info,
                "MIX REF WARMING UP...   GENRE HIP-HOP/R&B   MANUAL: DRAG FADERS, DOUBLE-CLICK = 0",
                infoFont,
                kDim,
                kLeft);

    // Without rows: the empty-group text where the body starts.
    expectText (paint(),
                { 14, kBodyTop, kAreaWidth, 40 },
                "NO ACTIVE RELAYS IN THIS GROUP; DROP AN VELTRIX RELAY ON A TRACK AND MATCH ITS RELAY NUMBER",
                vorn::monoFont (10.0f, 0.0f, false),
                kGrey,
                juce::Justification::topLeft);
}

TEST_F (MixerViewPaint, AnotherInstanceDrivingMovesTheBodyDown)
{
    view.drivesRelays = false;
    view.rows = numberedRows (2);
    const auto image = paint();

    expectText (image,
                { 14, kBodyTop, kAreaWidth, 14 },
                "ANOTHER VELTRIX INSTANCE IS DRIVING THESE RELAYS; THIS ONE SUGGESTS ONLY",
                vorn::monoFont (8.5f, 0.12f, true),
                kOrange,
                kLeft);
    // The notice takes 14 px and a gap of 4, so the table starts 18 px lower. tableTop has to
    // follow, because clicks find their row from it.
    EXPECT_EQ (view.tableTop, kTableTop + 14 + 4);
}

TEST_F (MixerViewPaint, FooterBelowTheRowsWhenThereIsRoom)
{
    const auto footerFont = vorn::monoFont (8.0f, 0.12f, false);
    const juce::String footer ("CLICK A ROW TO [LOCK]; APPLY SKIPS LOCKED TRACKS");
    // The top byte is the alpha: 0xcc is 204 of 255, so the text is blended at 80 % over the
    // background.
    const juce::Colour footerColour (0xcc8a7a86);
    view.rows = numberedRows (3);

    expectText (paint(), { 14, rowTop (3), kAreaWidth, 16 }, footer, footerFont, footerColour, kLeft);

    // 105 px: 22 px below the head, too little for a row but enough for the footer.
    const auto shortView = paint (kPageWidth, 105);
    // No row is drawn at this height, yet the table's top and row height stay those of the full
    // page; the footer moves up to where the first row would be.
    EXPECT_EQ (view.tableTop, kTableTop);
    EXPECT_EQ (view.rowHeight, kTableRowHeight);
    expectText (shortView, { 14, kTableTop, kAreaWidth, 16 }, footer, footerFont, footerColour, kLeft);

    // 99 px: 16 px, no footer either.
    EXPECT_TRUE (isBlank (paint (kPageWidth, 99), { 0, kTableTop, kPageWidth, 99 - kTableTop }));
}

TEST_F (MixerViewPaint, StripShowsTheDraggedGainUntilRelease)
{
    // 3.0 dB is the row's own gain, the value that must come back once the drag ends.
    auto row = makeRow ("Bass", 5, 3.0f);
    row.hasMeasured = true;
    row.measuredLufs = -14.25f;
    row.pan = -0.35f;
    view.rows = { row };
    view.manual = true;

    // One strip of 132 at 800 px: inner box from 20, 120 wide; value band 509, gain band 491.
    const juce::Rectangle<int> gainBand (20, 491, 120, 18);
    const auto gainFont = vorn::monoFont (13.0f, 0.0f, true);
    auto image = paint (800);
    expectText (image, gainBand, "+3.0", gainFont, kGold, kCentred);
    expectText (image, { 20, 509, 120, 14 }, "-14.3 LUFS  L35", vorn::monoFont (8.0f, 0.0f, false), kDim, kCentred);
    // The name starts 12 px into the inner box, at 20 + 12 = 32, which leaves 108 of its 120 px.
    expectText (image, { 32, 53, 108, 16 }, "BASS", vorn::monoFont (11.0f, 0.02f, true), kOffWhite, kLeft);
    expectText (image, { 20, 69, 120, 13 }, "OTHER", vorn::monoFont (8.5f, 0.12f, false), kDim, kLeft);
    expectText (image, view.lockBoxes[0], "LOCK", vorn::monoFont (8.0f, 0.12f, true), kGrey, kCentred, { 4, 3 });

    const auto box = view.faderBoxes[0];
    // The middle of the fader is 0 dB. The dragged gain lives in the view and not in the row, so
    // the band reads +0.0 while targetGainDb is still 3.0.
    press (view, box.getCentreX(), box.getY() + box.getHeight() / 2);
    expectText (paint (800), gainBand, "+0.0", gainFont, kDim, kCentred);

    // Nothing in this test writes the dragged gain into the row, so +3.0 returns. The release
    // counts wherever the mouse is: (0, 0) lies outside the fader.
    release (view, 0, 0);
    expectText (paint (800), gainBand, "+3.0", gainFont, kGold, kCentred);

    view.rows[0].locked = true;
    image = paint (800);
    expectText (image, { 32, 53, 108, 16 }, "BASS", vorn::monoFont (11.0f, 0.02f, true), kGold, kLeft);
    expectText (image, view.lockBoxes[0], "[LOCK]", vorn::monoFont (8.0f, 0.12f, true), kGold, kCentred, { 4, 3 });
}
// Down to nothing at all, in both modes: painting copes, and at these sizes no fader has the
// room to be clicked.
TEST_F (MixerViewPaint, AnySize)
{
    view.rows = numberedRows (3);

    for (bool manual : { false, true })
    {
        view.manual = manual;

        // The first size must name its type, since the list's element type is deduced from it.
        // With 28 px of margins, a width of 28 leaves an area of 0 and a width of 10 leaves 10 -
        // 28 = -18.
        for (const auto& size : { juce::Point<int> (0, 0), { 10, 10 }, { 28, 16 }, { 60, 40 }, { 100, 70 } })
        {
            paint (size.x, size.y);
            // A list without boxes also counts 0, which is what auto mode gives; in manual mode
            // boxes may exist as long as they have no area.
            EXPECT_EQ (
                std::count_if (view.faderBoxes.begin(), view.faderBoxes.end(), [] (auto b) { return ! b.isEmpty(); }),
                0)
                << size.toString() << (manual ? " manual" : " auto");
        }
    }
}
} // namespace

/*
 * Pins the theme table and the palette to expected ARGB values and checks how an index picks a
 * theme. The full comparison runs against the tables in ExpectedColours.h, so a deliberate colour
 * change has to be made there too. The other tests state single rules by hand: the fallback row,
 * the offset of track colours, the colours shared with the palette, and full opacity.
 */
#include "tests/support/ExpectedColours.h"

#include "kit/Palette.h"
#include "kit/Themes.h"

#include <gtest/gtest.h>

#include <climits>

using vorn::themes::kThemes;
using vorn::themes::themeForIndex;

TEST (Themes, EveryNameAndColourHasItsValue)
{
    // Must stop the test on a mismatch, because the loop uses rows of kThemes to index the
    // expected table.
    ASSERT_EQ (kThemes.size(), std::size (kittest::kExpectedThemes));

    for (size_t row = 0; row < kThemes.size(); ++row)
    {
        const auto& expected = kittest::kExpectedThemes[row];
        EXPECT_STREQ (kThemes[row].name, expected.name) << "row " << row;

        // The bound is inclusive: entry 0 is the theme's main colour and the track colours follow
        // it, making kTrackColours + 1 entries.
        for (int entry = 0; entry <= vorn::themes::kTrackColours; ++entry)
            EXPECT_EQ (kThemes[row].colours[entry].getARGB(), expected.colours[entry])
                << expected.name << " entry " << entry;
    }
}

TEST (Palette, EveryColourHasItsValue)
{
    for (const auto& c : kittest::kExpectedPalette)
        EXPECT_EQ (c.colour.getARGB(), c.argb) << c.name;
}

TEST (Themes, RowRule)
{
    struct Case
    {
        int index;
        const char* name;
        juce::uint32 main;
    };
    // Any index outside 0 to 3 gives row 0. Index 7 tells this apart from wrapping, where 7 mod 4
    // would give row 3, and from clamping, which would also give row 3. INT_MIN has no positive
    // counterpart in an int, so a rule that negated the index would overflow.
    const Case cases[] = {
        { 0, "TIE-DYE", 0xffef45a0 },  { 1, "NEON", 0xffff2d95 },          { 2, "SUNSET", 0xffe0533d },
        { 3, "CVD SAFE", 0xfff7f3eb }, { 4, "TIE-DYE", 0xffef45a0 },       { 7, "TIE-DYE", 0xffef45a0 },
        { -1, "TIE-DYE", 0xffef45a0 }, { INT_MIN, "TIE-DYE", 0xffef45a0 },
    };

    for (const auto& c : cases)
    {
        const auto& theme = themeForIndex (c.index);
        EXPECT_STREQ (theme.name, c.name) << "index " << c.index;
        EXPECT_EQ (theme.colours[0].getARGB(), c.main) << "index " << c.index;
    }
}

TEST (Themes, TracksTakeColoursInSnapshotOrder)
{
    // The k-th track of a snapshot takes colours[k + 1], whatever its slot.
    const auto& neon = themeForIndex (1);
    // Entries 1 to 3 of the row; entry 0 is skipped because it is the main colour.
    const juce::uint32 expected[] = { 0xff00e5ff, 0xffc6ff00, 0xffff9100 };

    for (int k = 0; k < 3; ++k)
        EXPECT_EQ (neon.colours[k + 1].getARGB(), expected[k]) << "track " << k;

    // By the same k + 1 rule, entry 8 belongs to the eighth track.
    EXPECT_EQ (kThemes[2].colours[8].getARGB(), 0xffefeae2u);
    EXPECT_EQ (kThemes[3].colours[1].getARGB(), 0xffe69f00u) << "Okabe-Ito orange";
}

TEST (Themes, TieDyeAndCvdSafeUseThePalette)
{
    using namespace vorn::palette;
    const struct
    {
        int row, entry;
        juce::Colour paletteColour;
    } shared[] = {
        { 0, 0, kPink },    { 0, 1, kGold }, { 0, 3, kOrange },   { 0, 5, kOffWhite },
        { 0, 6, kMagenta }, { 0, 7, kGrey }, { 3, 0, kOffWhite }, { 3, 8, kGrey },
    };

    // Fails when one of these palette colours and its theme entry stop being equal, even if both
    // expected tables were updated.
    for (const auto& s : shared)
        EXPECT_EQ (kThemes[(size_t) s.row].colours[s.entry], s.paletteColour)
            << kThemes[(size_t) s.row].name << " entry " << s.entry;
}

TEST (Palette, EveryColourIsOpaque)
{
    using namespace vorn::palette;
    // This list is written by hand, so a new palette colour is covered only once it is added here.
    for (const auto& c : { kBackground,
                           kPanel,
                           kDeep,
                           kPlot,
                           kOutline,
                           kOffWhite,
                           kGrey,
                           kDim,
                           kMuted,
                           kGold,
                           kPink,
                           kOrange,
                           kMagenta })
        EXPECT_TRUE (c.isOpaque()) << c.toString();

    // Covers the main colour and the track colours of every theme.
    for (const auto& theme : kThemes)
        for (const auto& c : theme.colours)
            EXPECT_TRUE (c.isOpaque()) << theme.name << " " << c.toString();
}

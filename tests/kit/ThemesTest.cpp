#include "kit/Palette.h"
#include "kit/Themes.h"

#include <gtest/gtest.h>

#include <climits>

using vorn::themes::kThemes;
using vorn::themes::themeForIndex;

TEST (Themes, RowRule)
{
    struct Case
    {
        int index;
        const char* name;
        juce::uint32 main;
    };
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
    const juce::uint32 expected[] = { 0xff00e5ff, 0xffc6ff00, 0xffff9100 };

    for (int k = 0; k < 3; ++k)
        EXPECT_EQ (neon.colours[k + 1].getARGB(), expected[k]) << "track " << k;

    EXPECT_EQ (kThemes[2].colours[8].getARGB(), 0xffefeae2u);
    EXPECT_EQ (kThemes[3].colours[1].getARGB(), 0xffe69f00u) << "Okabe-Ito orange";
}

TEST (Themes, TieDyeAndCvdSafeUseThePalette)
{
    using namespace vorn::palette;
    const auto& tieDye = kThemes[0].colours;
    const juce::Colour fromPalette[] = { kPink, kGold, tieDye[2], kOrange, tieDye[4], kOffWhite, kMagenta, kGrey };

    for (int i = 0; i < 8; ++i)
        EXPECT_EQ (tieDye[i], fromPalette[i]) << "TIE-DYE entry " << i;

    EXPECT_EQ (kThemes[3].colours[0], kOffWhite);
    EXPECT_EQ (kThemes[3].colours[8], kGrey);
}

TEST (Palette, EveryColourIsOpaque)
{
    using namespace vorn::palette;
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

    for (const auto& theme : kThemes)
        for (const auto& c : theme.colours)
            EXPECT_TRUE (c.isOpaque()) << theme.name << " " << c.toString();
}

// The geometry of every page and of the header, from the layout rules, at the default size and
// at both size limits. Expected rectangles are worked out by hand from the rules.
#include "editor/PageLayout.h"

#include <gtest/gtest.h>

using editorui::fitHeader;
using R = juce::Rectangle<int>;

namespace
{
// Window size in pixels. It is a plain aggregate so that a table row can start with a bare pair
// such as { 1040, 680 }.
struct Size
{
    int w, h;
};

// Gives "1040x680" for SCOPED_TRACE, so that a failed expectation inside a loop tells which table
// row it came from.
std::string sizeName (Size s)
{
    return std::to_string (s.w) + "x" + std::to_string (s.h);
}
} // namespace

TEST (SingleChannelLayout, FramedAndSingleHudAtDefaultAndLimitSizes)
{
    struct Case
    {
        Size size;
        bool hud;
        R spectrum, stereo, dynamics;
        float contentTop;
    };

    // Framed rows leave 14 px at the sides, 18 below and gaps of 12: at 1040x680 the lower views
    // end at 420 + 242 = 662 = 680 - 18. The spectrum takes 0.56 of the height from 86 to that
    // end, cut to a whole pixel: 576 * 0.56 = 322.56 gives 322. Single HUD rows run from edge to
    // edge with gaps of 1 and end 8 px above the bottom, so 593 * 0.56 = 332.08 gives 332.
    const Case cases[] = {
        { { 1040, 680 }, false, { 14, 86, 1012, 322 }, { 14, 420, 500, 242 }, { 526, 420, 500, 242 }, 88.0f },
        { { 760, 460 }, false, { 14, 86, 732, 199 }, { 14, 297, 360, 145 }, { 386, 297, 360, 145 }, 88.0f },
        { { 1600, 1200 }, false, { 14, 86, 1572, 613 }, { 14, 711, 780, 471 }, { 806, 711, 780, 471 }, 88.0f },
        { { 1040, 680 }, true, { 0, 79, 1040, 332 }, { 0, 412, 520, 260 }, { 521, 412, 519, 260 }, 81.0f },
        { { 760, 460 }, true, { 0, 79, 760, 208 }, { 0, 288, 380, 164 }, { 381, 288, 379, 164 }, 81.0f },
        { { 1600, 1200 }, true, { 0, 79, 1600, 623 }, { 0, 703, 800, 489 }, { 801, 703, 799, 489 }, 81.0f },
        // An odd width: the halves round toward zero and the right view takes the extra pixel.
        { { 1041, 680 }, true, { 0, 79, 1041, 332 }, { 0, 412, 520, 260 }, { 521, 412, 520, 260 }, 81.0f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (sizeName (c.size) + (c.hud ? " single HUD" : " framed"));
        const auto page = editorui::layoutSingleChannel (c.size.w, c.size.h, c.hud);
        EXPECT_EQ (page.spectrum, c.spectrum);
        EXPECT_EQ (page.stereo, c.stereo);
        EXPECT_EQ (page.dynamics, c.dynamics);
        // An exact float comparison is fine here, because the expected values are whole numbers.
        EXPECT_EQ (page.contentTop, c.contentTop);
    }
}

TEST (MultiTrackLayout, PanelRowAndOverlayAtDefaultAndLimitSizes)
{
    // Only the rectangles that change with the window are in the table. The rest of the row has
    // fixed places and is compared with constants in the loop.
    struct Case
    {
        Size size;
        R panel, overlay, clashSlider;
    };

    // The panel ends 18 px from the right edge and 22 px from the bottom, and the overlay sits 12
    // px inside it at the sides and 10 px at the bottom. At 1040x680 the panel ends at x = 1022,
    // so overlay and slider both end at 1010 and the slider is 1010 - 584 = 426 wide.
    const Case cases[] = {
        { { 1040, 680 }, { 14, 86, 1008, 572 }, { 26, 148, 984, 500 }, { 584, 116, 426, 24 } },
        { { 760, 460 }, { 14, 86, 728, 352 }, { 26, 148, 704, 280 }, { 584, 116, 146, 24 } },
        { { 1600, 1200 }, { 14, 86, 1568, 1092 }, { 26, 148, 1544, 1020 }, { 584, 116, 986, 24 } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (sizeName (c.size));
        const auto page = editorui::layoutMultiTrack (c.size.w, c.size.h);
        EXPECT_EQ (page.panel, c.panel);
        EXPECT_EQ (page.overlay, c.overlay);
        EXPECT_EQ (page.clashSlider, c.clashSlider);
        EXPECT_TRUE (page.clashVisible) << "every allowed width has room for CLASH";
        // The row is laid out from the left, each control starting a fixed gap after the one
        // before: 26 + 66 + 6 = 98, then 98 + 136 + 6 = 240. The gap before the CLASH label is 12
        // (516 to 528) and the slider follows its label after 4 (580 to 584).
        EXPECT_EQ (page.viewingLabel, R (26, 116, 66, 24));
        EXPECT_EQ (page.relayGroupBox, R (98, 116, 136, 24));
        EXPECT_EQ (page.renameButton, R (240, 116, 74, 24));
        EXPECT_EQ (page.mainCurveToggle, R (320, 116, 106, 24));
        EXPECT_EQ (page.showAllButton, R (432, 116, 84, 24));
        EXPECT_EQ (page.clashLabel, R (528, 116, 52, 24));
        EXPECT_EQ (page.contentTop, 84.0f);
    }
}

TEST (MultiTrackLayout, ClashHidesOnlyBelow724AndNothingGoesNegative)
{
    // The slider ends 30 px from the right edge, so at 724 it is 694 - 584 = 110 px wide. One
    // pixel less than that hides the CLASH pair.
    EXPECT_TRUE (editorui::layoutMultiTrack (724, 460).clashVisible);
    EXPECT_FALSE (editorui::layoutMultiTrack (723, 460).clashVisible);

    // Far below the limits: the row shrinks to what is left and the overlay to nothing.
    const auto tiny = editorui::layoutMultiTrack (40, 150);
    // The space inside the panel would be 40 - 32 - 24 = -16 px wide, so widths have to stop at 0.
    EXPECT_EQ (tiny.clashSlider.getWidth(), 0);
    // The panel is 150 - 108 = 42 px high and its inner area ends at 86 + 42 - 10 = 118. The
    // overlay's usual top of 148 is held at that end, and the label above keeps only 118 - 116 = 2
    // px.
    EXPECT_EQ (tiny.overlay, R (26, 118, 0, 0));
    EXPECT_EQ (tiny.viewingLabel.getHeight(), 2);
}

TEST (SettingsLayout, GridAndItsContentsAtDefaultAndLimitSizes)
{
    struct Case
    {
        Size size;
        R display, accessibility, trackLabels, about;
        R themeBox, swatches, smoothingSlider, displayHint;
        R chips, callout, trackLabelsHint;
        R cbAssist, accessibilityHint;
    };

    // Two equal columns with 16 px between them: (1040 - 32 - 16) / 2 = 496. At 1600 that sum
    // would be 776, but a column stops at 560, so the page stays at the left. Contents start 12 px
    // in and 30 px down and end 8 px above the panel's bottom; the hints take the height that
    // remains, as in 204 + 50 = 254 = 86 + 176 - 8.
    const Case cases[] = {
        { { 1040, 680 },
          { 14, 86, 496, 176 },
          { 526, 86, 496, 176 },
          { 14, 278, 496, 136 },
          { 538, 308, 472, 98 },
          { 122, 116, 150, 24 },
          { 122, 148, 376, 16 },
          { 122, 174, 260, 24 },
          { 26, 204, 472, 50 },
          { 26, 308, 76, 24 },
          { 101, 308, 90, 24 },
          { 26, 340, 472, 66 },
          { 538, 116, 280, 24 },
          { 538, 148, 472, 106 } },
        { { 760, 460 },
          { 14, 86, 356, 168 },
          { 386, 86, 356, 168 },
          { 14, 270, 356, 136 },
          { 398, 300, 332, 98 },
          { 122, 116, 150, 24 },
          { 122, 148, 236, 16 },
          { 122, 174, 236, 24 },
          { 26, 204, 332, 42 },
          { 26, 300, 76, 24 },
          { 101, 300, 90, 24 },
          { 26, 332, 332, 66 },
          { 398, 116, 280, 24 },
          { 398, 148, 332, 98 } },
        { { 1600, 1200 },
          { 14, 86, 560, 176 },
          { 590, 86, 560, 176 },
          { 14, 278, 560, 136 },
          { 602, 308, 536, 98 },
          { 122, 116, 150, 24 },
          { 122, 148, 440, 16 },
          { 122, 174, 260, 24 },
          { 26, 204, 536, 50 },
          { 26, 308, 76, 24 },
          { 101, 308, 90, 24 },
          { 26, 340, 536, 66 },
          { 602, 116, 280, 24 },
          { 602, 148, 536, 106 } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (sizeName (c.size));
        const auto page = editorui::layoutSettings (c.size.w, c.size.h);
        EXPECT_EQ (page.displayPanel, c.display);
        EXPECT_EQ (page.accessibilityPanel, c.accessibility);
        EXPECT_EQ (page.trackLabelsPanel, c.trackLabels);
        EXPECT_EQ (page.aboutArea, c.about);
        EXPECT_EQ (page.themeLabel, R (26, 116, 96, 24));
        EXPECT_EQ (page.themeBox, c.themeBox);
        EXPECT_EQ (page.swatchArea, c.swatches);
        EXPECT_EQ (page.smoothingLabel, R (26, 174, 96, 24));
        // The slider fills the width beside its label up to 260 px: the inner width of 472 leaves
        // 376, which is cut to 260, while 332 leaves 236, which is used whole.
        EXPECT_EQ (page.smoothingSlider, c.smoothingSlider);
        EXPECT_EQ (page.displayHintArea, c.displayHint);
        EXPECT_EQ (page.chipsButton, c.chips);
        // The two buttons overlap by one pixel, 26 + 76 = 102 against a start of 101, so their
        // borders fall on the same column.
        EXPECT_EQ (page.calloutButton, c.callout);
        EXPECT_EQ (page.trackLabelsHintArea, c.trackLabelsHint);
        EXPECT_EQ (page.cbAssistToggle, c.cbAssist);
        EXPECT_EQ (page.accessibilityHintArea, c.accessibilityHint);
        EXPECT_EQ (page.contentTop, 84.0f);
    }
}

TEST (SettingsLayout, ShortWindowTakesEachStepFromWhatIsLeft)
{
    // At 300 high: o = 196, ph = 88 and h2 = 88, so the inner areas are 50 high.
    const auto page = editorui::layoutSettings (1040, 300);
    EXPECT_EQ (page.displayPanel, R (14, 86, 496, 88));
    EXPECT_EQ (page.themeBox, R (122, 116, 150, 24));
    EXPECT_EQ (page.swatchArea, R (122, 148, 376, 16));
    // The inner area ends at 116 + 50 = 166 and the swatches end at 164. Whatever comes next is
    // clamped to that end and gets no height instead of running out of the panel.
    EXPECT_EQ (page.smoothingSlider, R (122, 166, 260, 0)) << "the gap of 10 took the last 2 px";
    EXPECT_EQ (page.displayHintArea.getHeight(), 0);
    EXPECT_EQ (page.chipsButton, R (26, 220, 76, 24)) << "the label-style buttons keep their height";
    // The second panel starts at 86 + 88 + 16 = 190, so its inner area runs from 220 to 270. After
    // the 24 px buttons and a gap of 8, 18 px are left for the hint.
    EXPECT_EQ (page.trackLabelsHintArea, R (26, 252, 472, 18));
}

TEST (AutoMixerLayout, RowAndMixerViewFollowTheWindow)
{
    const auto page = editorui::layoutAutoMixer (1040, 680);
    // The left group is placed from x = 14. The Auto and Manual buttons share a pixel column (242
    // + 62 = 304 against 303), like the label-style pair on the settings page.
    EXPECT_EQ (page.viewingLabel, R (14, 84, 66, 24));
    EXPECT_EQ (page.relayGroupBox, R (80, 84, 150, 24));
    EXPECT_EQ (page.autoModeButton, R (242, 84, 62, 24));
    EXPECT_EQ (page.manualModeButton, R (303, 84, 72, 24));
    EXPECT_EQ (page.genreLabel, R (387, 84, 52, 24));
    EXPECT_EQ (page.genreBox, R (443, 84, 116, 24));
    // These three are placed from the right edge: Reset ends at 1026 = 1040 - 14, and the others
    // stand to its left with gaps of 6.
    EXPECT_EQ (page.autoMixButton, R (818, 84, 76, 24));
    EXPECT_EQ (page.applyButton, R (900, 84, 60, 24));
    EXPECT_EQ (page.resetButton, R (966, 84, 60, 24));
    EXPECT_EQ (page.mixerView, R (0, 111, 1040, 551));
    EXPECT_EQ (page.contentTop, 81.0f);

    // Narrower than 793 the genre pair moves left with the window.
    EXPECT_EQ (editorui::layoutAutoMixer (760, 460).genreLabel, R (354, 84, 52, 24));
}

TEST (HeaderFit, TaglineButtonsAndSunMarkGiveWayInTurn)
{
    // The logo ends at 180, the tagline is 150 wide; Snap sits at w - 174, Freeze at w - 104.
    struct Case
    {
        // tabsWidth is an input, and the fields after it are expected results. sunX is 0 where no
        // sun mark is drawn.
        int width, tabsWidth;
        bool tagline;
        int tabsX, tabsEnd;
        bool snap, freeze;
        float sunX;
    };

    // Tabs start 45 px after the tagline (180 + 150 + 45 = 375), or 27 px after the logo when it
    // is hidden. The sun mark needs 65 px between tabs and Snap and is centred 38.4 px left of
    // Snap: 1040 - 174 - 38.4 = 827.6.
    const Case cases[] = {
        { 1040, 300, true, 375, 675, true, true, 827.6f },
        { 861, 300, true, 375, 675, true, true, 0.0f },    // 180 + 150 + 300 + 57 = 861 - 174
        { 860, 300, false, 207, 507, true, true, 647.6f }, // one pixel less: the tabs move in
        { 993, 600, false, 207, 807, true, true, 0.0f },   // Snap just fits: 819 >= 807 + 12
        { 992, 600, false, 207, 807, false, true, 0.0f },
        { 923, 600, false, 207, 807, false, true, 0.0f }, // Freeze just fits: 819 >= 819
        { 922, 600, false, 207, 807, false, false, 0.0f },
        { 1046, 600, false, 207, 807, true, true, 833.6f }, // 65 px between tabs and Snap
        { 1045, 600, false, 207, 807, true, true, 0.0f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE ("width " + std::to_string (c.width) + ", tabs " + std::to_string (c.tabsWidth));
        const auto fit = fitHeader (c.width, 180, 150, c.tabsWidth);
        EXPECT_EQ (fit.showTagline, c.tagline);
        EXPECT_EQ (fit.tabsX, c.tabsX);
        EXPECT_EQ (fit.tabsEnd, c.tabsEnd);
        EXPECT_EQ (fit.snapVisible, c.snap);
        EXPECT_EQ (fit.freezeVisible, c.freeze);
        EXPECT_NEAR (fit.sunMarkCentre.x, c.sunX, 1.0e-3f);
        // A hidden sun mark is the point (0, 0), so y has to be 0 together with x.
        EXPECT_EQ (fit.sunMarkCentre.y, c.sunX > 0.0f ? 30.0f : 0.0f);
    }
}

TEST (HeaderFit, ButtonsAndDripsHaveFixedPlaces)
{
    EXPECT_EQ (editorui::freezeButtonBounds (1040), R (936, 19, 84, 24));
    EXPECT_EQ (editorui::snapButtonBounds (1040), R (866, 19, 64, 24));
    EXPECT_EQ (editorui::panelTitleArea ({ 14, 86, 496, 176 }), R (26, 92, 472, 18));
    // The title is inset by 12 px on both sides. A panel 10 px wide would give 10 - 24 = -14,
    // which becomes 0.
    EXPECT_EQ (editorui::panelTitleArea ({ 14, 86, 10, 176 }), R (26, 92, 0, 18));

    struct Case
    {
        float contentTop, shorter, longer;
    };

    // The longer drip is contentTop - 64.5, at most 24 and 0 once it falls under 6; the shorter is
    // 0.55 of it. For 88 that is 23.5 and 23.5 * 0.55 = 12.925; for 70 it would be 5.5, so both
    // are 0.
    const Case drips[] = {
        { 88.0f, 12.925f, 23.5f }, // page 0
        { 84.0f, 10.725f, 19.5f }, // pages 1 and 3
        { 81.0f, 9.075f, 16.5f },  // single HUD and page 2
        { 120.0f, 13.2f, 24.0f },  // never longer than 24
        { 70.5f, 3.3f, 6.0f },     // 6 px still draws
        { 70.0f, 0.0f, 0.0f },     // less does not
    };

    for (const auto& d : drips)
    {
        const auto lengths = editorui::dripLengths (d.contentTop);
        EXPECT_NEAR (lengths.shorter, d.shorter, 1.0e-4f) << d.contentTop;
        EXPECT_NEAR (lengths.longer, d.longer, 1.0e-4f) << d.contentTop;
    }
}

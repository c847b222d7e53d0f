/*
 * Turns a window size into pixel rectangles for the header and the pages, by plain arithmetic on
 * fixed offsets. The layout functions keep no state and can be called in any order. Each page
 * function derives its rectangles from the space left after the header and margins, clamping as it
 * goes, and adds a fixed contentTop, the value dripLengths works from. For the header, fitHeader
 * decides what is shown, while the two button functions give positions from the same right-hand
 * offsets.
 */
#include "PageLayout.h"

#include "kit/Fonts.h"

namespace editorui
{
namespace
{
    // Header.
    constexpr int kFreezeFromRight = 104;
    constexpr int kFreezeWidth = 84;
    constexpr int kSnapFromRight = 174;
    constexpr int kSnapWidth = 64;
    constexpr int kButtonY = 19;
    constexpr int kButtonHeight = 24;
    constexpr int kTaglineGap = 45;      // logo to tabs when the tagline sits between them
    constexpr int kNoTaglineGap = 27;    // logo to tabs without it
    // The tagline gap of 45 plus the button clearance of 12, so it has to change with either of
    // them.
    constexpr int kTaglineSlack = 57;    // what the tagline needs besides its own and the tabs' widths
    constexpr int kButtonClearance = 12; // between the last tab and a header button
    // The mark takes 58.8 px left of Snap (12 + 2 x 20.4 + 6), which leaves 6.2 px to the tabs.
    constexpr int kSunMarkRoom = 65;     // between the last tab and Snap
    constexpr float kSunMarkY = 30.0f;

    // Page content starts below the header.
    constexpr int kContentY = 86;
    // 86 px above the content and 18 px below it.
    constexpr int kBelowContent = 104; // header and bottom margin together
    constexpr int kMargin = 14;

    int pageHeight (int height)
    {
        return height - kBelowContent;
    }

    // Only the size is clamped: an area with no room left becomes empty but keeps its position.
    juce::Rectangle<int> box (int x, int y, int w, int h)
    {
        return { x, y, juce::jmax (0, w), juce::jmax (0, h) };
    }

    int truncatedFraction (int value, double fraction)
    {
        return (int) ((double) value * fraction);
    }
} // namespace

juce::Font taglineFont()
{
    return vorn::hintFont (15.0f);
}

HeaderFit fitHeader (int width, int logoRight, int taglineWidth, int tabsWidth)
{
    HeaderFit fit;
    const int snapX = width - kSnapFromRight;

    // Since the slack includes the button clearance, a visible tagline implies a visible Snap.
    // With a logo ending at 100, a tagline of 180 and tabs of 300, the sum is 637, so the tagline
    // needs a width of 811; at 810 the tabs move from x 325 to 127.
    fit.showTagline = logoRight + taglineWidth + tabsWidth + kTaglineSlack <= snapX;
    fit.tabsX = fit.showTagline ? logoRight + taglineWidth + kTaglineGap : logoRight + kNoTaglineGap;
    fit.tabsEnd = fit.tabsX + tabsWidth;
    fit.snapVisible = snapX >= fit.tabsEnd + kButtonClearance;
    // Freeze starts 70 px right of Snap, so Snap is the first of the two to go as the window
    // narrows.
    fit.freezeVisible = width - kFreezeFromRight >= fit.tabsEnd + kButtonClearance;

    // The mark sits left of Snap: 12 px clear of it, its 20.4 px rays, and 6 px more.
    if (snapX - fit.tabsEnd >= kSunMarkRoom)
        fit.sunMarkCentre = { (float) snapX - 12.0f - 20.4f - 6.0f, kSunMarkY };

    return fit;
}

juce::Rectangle<int> freezeButtonBounds (int width)
{
    return { width - kFreezeFromRight, kButtonY, kFreezeWidth, kButtonHeight };
}

juce::Rectangle<int> snapButtonBounds (int width)
{
    return { width - kSnapFromRight, kButtonY, kSnapWidth, kButtonHeight };
}

SingleChannelLayout layoutSingleChannel (int width, int height, bool singleHud)
{
    SingleChannelLayout page;

    if (singleHud)
    {
        constexpr int kHudTop = 79;
        // The spectrum gets 56 % of the height, rounded down, and the row below takes the rest, so
        // rounding never moves the bottom edge. At height 700, u is 343, the row starts at 423
        // after a 1 px gap and is 269 high, ending at 692.
        const int u = juce::jmax (0, truncatedFraction (height - 87, 0.56));
        const int rowY = u + 80;
        const int rowHeight = height - u - 88;
        const int half = width / 2;

        page.spectrum = box (0, kHudTop, width, u);
        page.stereo = box (0, rowY, half, rowHeight);
        // Takes what the halving leaves after a 1 px divider, so an odd width still reaches the
        // right edge.
        page.dynamics = box (half + 1, rowY, width - half - 1, rowHeight);
        page.contentTop = 81.0f;
        return page;
    }

    const int o = juce::jmax (0, pageHeight (height));
    const int inner = juce::jmax (0, width - 2 * kMargin);
    // Each size is limited to what the previous ones left, so the row height cannot go negative.
    // At height 700, o is 596 and splits into 333, 12 and 251; at height 110, o is 6 and splits
    // into 3, 3 and 0.
    const int sh = juce::jmin (o, truncatedFraction (o, 0.56));
    const int gap = juce::jmin (o - sh, 12);
    const int rowY = kContentY + sh + gap;
    const int rowHeight = o - sh - gap;
    // Both columns get 480 px at width 1000; at 1001 the dynamics column takes the extra pixel.
    const int sw = juce::jmax (0, juce::jmin (inner, (width - 40) / 2));
    const int gap2 = juce::jmin (inner - sw, 12);

    page.spectrum = box (kMargin, kContentY, inner, sh);
    page.stereo = box (kMargin, rowY, sw, rowHeight);
    page.dynamics = box (kMargin + sw + gap2, rowY, inner - sw - gap2, rowHeight);
    page.contentTop = 88.0f;
    return page;
}

MultiTrackLayout layoutMultiTrack (int width, int height)
{
    constexpr int kInnerX = 26;
    constexpr int kInnerY = 116;
    constexpr int kClashMinWidth = 724;

    MultiTrackLayout page;
    page.panel = box (kMargin, kContentY, width - 32, height - 108);

    const int iw = juce::jmax (0, width - 56);
    // The row claims its 24 px first, then the gap its 8, and the overlay gets the remainder.
    const int ih = juce::jmax (0, height - 148);
    const int rowHeight = juce::jmin (ih, 24);
    const int gap = juce::jmin (ih - rowHeight, 8);
    const auto row = [&] (int x, int w) { return box (x, kInnerY, w, rowHeight); };

    page.viewingLabel = row (26, 66);
    page.relayGroupBox = row (98, 136);
    page.renameButton = row (240, 74);
    page.mainCurveToggle = row (320, 106);
    page.showAllButton = row (432, 84);
    page.clashLabel = row (528, 52);
    // Ends at width - 30, level with the overlay's right edge. It is computed even when
    // clashVisible is false, so the flag decides whether it is used.
    page.clashSlider = row (584, width - 614);
    page.clashVisible = width >= kClashMinWidth;
    page.overlay = box (kInnerX, kInnerY + rowHeight + gap, iw, ih - rowHeight - gap);
    page.contentTop = 84.0f;
    return page;
}

SettingsLayout layoutSettings (int width, int height)
{
    constexpr int kCellGap = 16;  // between the two columns and the two rows
    constexpr int kInsetX = 12;   // inner area of a cell, left and right
    constexpr int kInsetTop = 30; // below the title strip
    constexpr int kInsetBottom = 8;
    constexpr int kRow = 24;
    constexpr int kCaptionWidth = 96;
    constexpr int kSwatchX = 122; // under the theme box

    SettingsLayout page;
    const int o = pageHeight (height);
    // Two columns and their gap span the window between its margins until each reaches 560 px, at
    // width 1168; beyond that the grid stays at the left.
    const int pw = juce::jmax (0, juce::jmin ((width - 48) / 2, 560));
    const int ph = juce::jmax (0, juce::jmin ((o - 20) / 2, 176));
    // The lower row gets what the upper one leaves, up to its own cap. At height 300, o is 196 and
    // both rows are 88 high; at 700 they reach 176 and 136.
    const int h2 = juce::jmax (0, juce::jmin (o - ph - 20, 136));
    const int rightX = kMargin + pw + kCellGap;
    const int bottomY = kContentY + ph + kCellGap;

    page.displayPanel = box (kMargin, kContentY, pw, ph);
    page.accessibilityPanel = box (rightX, kContentY, pw, ph);
    page.trackLabelsPanel = box (kMargin, bottomY, pw, h2);

    const auto inner = [&] (juce::Rectangle<int> cell)
    {
        return box (cell.getX() + kInsetX,
                    cell.getY() + kInsetTop,
                    cell.getWidth() - 2 * kInsetX,
                    cell.getHeight() - kInsetTop - kInsetBottom);
    };

    // DISPLAY: theme row, swatches, smoothing row, hint.
    auto display = inner (page.displayPanel);
    const int lw = juce::jmin (display.getWidth(), kCaptionWidth);
    // removeFromTop takes no more than is left, so in a low panel the later rows shrink to zero
    // height, the hint first.
    auto themeRow = display.removeFromTop (kRow);
    page.themeLabel = themeRow.withWidth (lw);
    page.themeBox = themeRow.withX (themeRow.getX() + lw).withWidth (juce::jmin (display.getWidth() - lw, 150));
    display.removeFromTop (8);
    // Must be read before the next removal, while display still starts at the swatch row. The
    // width of pw - 120 ends the swatches at the inner area's right edge.
    page.swatchArea = box (kSwatchX, display.getY(), pw - 120, juce::jmin (display.getHeight(), 16));
    display.removeFromTop (16);
    display.removeFromTop (10);
    auto smoothingRow = display.removeFromTop (kRow);
    page.smoothingLabel = smoothingRow.withWidth (lw);
    page.smoothingSlider =
        smoothingRow.withX (smoothingRow.getX() + lw).withWidth (juce::jmin (display.getWidth() - lw, 260));
    display.removeFromTop (6);
    page.displayHintArea = display;

    // TRACK LABELS: the two buttons keep their height however little room there is.
    auto trackLabels = inner (page.trackLabelsPanel);
    const int buttonsY = trackLabels.getY();
    page.chipsButton = { trackLabels.getX(), buttonsY, 76, kRow };
    // Starts 75 px in although the first button is 76 wide, so the two share one pixel column.
    page.calloutButton = { trackLabels.getX() + 75, buttonsY, 90, kRow };
    trackLabels.removeFromTop (kRow);
    trackLabels.removeFromTop (8);
    page.trackLabelsHintArea = trackLabels;

    // ACCESSIBILITY: the toggle over its hint.
    auto accessibility = inner (page.accessibilityPanel);
    page.cbAssistToggle = accessibility.removeFromTop (kRow).withWidth (juce::jmin (accessibility.getWidth(), 280));
    accessibility.removeFromTop (8);
    page.accessibilityHintArea = accessibility;

    // The fourth cell has no panel, only its inner area.
    page.aboutArea = inner (box (rightX, bottomY, pw, h2));
    page.contentTop = 84.0f;
    return page;
}

AutoMixerLayout layoutAutoMixer (int width, int height)
{
    constexpr int kRowY = 84;
    constexpr int kRowHeight = 24;
    const auto row = [] (int x, int w) { return box (x, kRowY, w, kRowHeight); };
    // From width 793 on, the genre pair stays put, 12 px right of the manual button, while the
    // three action buttons follow the window's edge. Below that it moves left with them, keeping
    // 12 px between the genre box and the auto-mix button.
    const int genreRight = juce::jmin (width, 793);

    AutoMixerLayout page;
    page.viewingLabel = row (14, 66);
    page.relayGroupBox = row (80, 150);
    page.autoModeButton = row (242, 62);
    page.manualModeButton = row (303, 72);
    page.genreLabel = row (genreRight - 406, 52);
    page.genreBox = row (genreRight - 350, 116);
    page.autoMixButton = row (width - 222, 76);
    page.applyButton = row (width - 140, 60);
    page.resetButton = row (width - 74, 60);
    page.mixerView = box (0, 111, width, height - 129);
    page.contentTop = 81.0f;
    return page;
}

juce::Rectangle<int> panelTitleArea (juce::Rectangle<int> panel)
{
    return box (panel.getX() + 12, panel.getY() + 6, panel.getWidth() - 24, 18);
}

DripLengths dripLengths (float contentTop)
{
    constexpr float kClearance = 6.0f;
    constexpr float kMinLength = 6.0f;
    constexpr float kMaxLength = 24.0f;
    constexpr float kShorterShare = 0.55f;

    // The drips must end 6 px above the content. A contentTop of 81 leaves 16.5 px, giving lengths
    // of about 9.1 and 16.5; below 70.5 there are none, and from 88.5 the longer one stays at 24.
    const float room = contentTop - kHeaderLineY - kClearance;

    if (room < kMinLength)
        return {};

    const float longer = juce::jmin (room, kMaxLength);
    return { kShorterShare * longer, longer };
}
} // namespace editorui

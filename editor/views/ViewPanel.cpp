/*
 * Provides the frame a view paints in and the column its rows are cut from. The margins nest: a
 * view 200 px wide has a 192 px panel and 168 px of content.
 */
#include "ViewPanel.h"

#include "kit/Palette.h"
#include "kit/Panels.h"

namespace vorn
{
namespace
{
    constexpr int kPanelInset = 4;
    constexpr int kContentInsetX = 12;
    constexpr int kContentInsetY = 6;
    constexpr int kTitleHeight = 18;
    constexpr int kTitleGap = 2;
    constexpr float kOutlineAmplitude = 1.2f;
    const juce::Colour kOutlineColour = palette::kOffWhite.withAlpha (kPanelOutlineAlpha);
} // namespace

juce::Rectangle<int> viewPanelArea (juce::Rectangle<int> viewBounds, bool singleHud)
{
    return singleHud ? viewBounds : viewBounds.reduced (kPanelInset);
}

void fillViewPanel (juce::Graphics& g, juce::Rectangle<int> panel, int seed)
{
    g.setColour (palette::kPanel);
    g.fillRect (panel);
    g.setColour (kOutlineColour);
    strokeWobblyOutline (g, panel.toFloat(), seed, kOutlineAmplitude);
}

juce::Rectangle<int> viewPanelContent (juce::Rectangle<int> panel)
{
    return panel.reduced (kContentInsetX, kContentInsetY);
}

// Negative sizes become 0 here, so the limits in takeTop and takeBottom always have a valid range.
ViewColumn::ViewColumn (juce::Rectangle<int> areaToSlice)
    : area (areaToSlice.withSize (juce::jmax (0, areaToSlice.getWidth()), juce::jmax (0, areaToSlice.getHeight())))
{
}

juce::Rectangle<int> ViewColumn::takeTop (int height)
{
    // Asking for more than is left returns the rest, and an empty rectangle once the column is
    // used up.
    return area.removeFromTop (juce::jlimit (0, area.getHeight(), height));
}

juce::Rectangle<int> ViewColumn::takeBottom (int height)
{
    return area.removeFromBottom (juce::jlimit (0, area.getHeight(), height));
}
juce::Rectangle<int> takeTitleRow (ViewColumn& column)
{
    const auto title = column.takeTop (kTitleHeight);
    // Only the shortening of the column matters here; the gap's rectangle is dropped.
    column.takeTop (kTitleGap);
    return title;
}
} // namespace vorn

#include "ViewPanel.h"

#include "kit/Palette.h"
#include "kit/Wobble.h"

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
    constexpr float kOutlineThickness = 1.0f;
    const juce::Colour kOutlineColour{ 0x42f7f3eb };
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
    strokeViewOutline (g, panel, seed, kOutlineAmplitude);
}

void strokeViewOutline (juce::Graphics& g, juce::Rectangle<int> area, int seed, float amplitude)
{
    const auto outer = area.toFloat();
    const juce::Rectangle<float> outline (outer.getX() + 0.5f,
                                          outer.getY() + 0.5f,
                                          juce::jmax (0.0f, outer.getWidth() - 1.0f),
                                          juce::jmax (0.0f, outer.getHeight() - 1.0f));
    g.strokePath (wobblyRect (outline, seed, amplitude), juce::PathStrokeType (kOutlineThickness));
}

juce::Rectangle<int> viewPanelContent (juce::Rectangle<int> panel)
{
    return panel.reduced (kContentInsetX, kContentInsetY);
}

ViewColumn::ViewColumn (juce::Rectangle<int> areaToSlice)
    : area (areaToSlice.withSize (juce::jmax (0, areaToSlice.getWidth()), juce::jmax (0, areaToSlice.getHeight())))
{
}

juce::Rectangle<int> ViewColumn::takeTop (int height)
{
    return area.removeFromTop (juce::jlimit (0, area.getHeight(), height));
}

juce::Rectangle<int> ViewColumn::takeBottom (int height)
{
    return area.removeFromBottom (juce::jlimit (0, area.getHeight(), height));
}
juce::Rectangle<int> takeTitleRow (ViewColumn& column)
{
    const auto title = column.takeTop (kTitleHeight);
    column.takeTop (kTitleGap);
    return title;
}
} // namespace vorn

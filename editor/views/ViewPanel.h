#pragma once

#include <juce_graphics/juce_graphics.h>

// The panel that each analysis view draws for itself, and the way its views slice the space
// inside it. Message thread.
namespace vorn
{
// Where a view's panel lies: 4 px inside the view, so the pink under-frame that the editor
// draws behind it shows; the whole view in the single-HUD layout, where no panel is drawn.
juce::Rectangle<int> viewPanelArea (juce::Rectangle<int> viewBounds, bool singleHud);

// The panel's fill and its wobbly outline (the under-frame is the editor's).
void fillViewPanel (juce::Graphics& g, juce::Rectangle<int> panel, int seed);

// The space inside a panel's margins, where the title row starts.
juce::Rectangle<int> viewPanelContent (juce::Rectangle<int> panel);

// Hands out rows of a column, from the top down or the bottom up; each row takes as much of
// the height asked for as is left, so no row is ever taller than what remains.
class ViewColumn
{
public:
    explicit ViewColumn (juce::Rectangle<int> area);

    juce::Rectangle<int> takeTop (int height);
    juce::Rectangle<int> takeBottom (int height);

    int top() const { return area.getY(); }
    int rest() const { return area.getHeight(); }
    juce::Rectangle<int> remaining() const { return area; }

private:
    juce::Rectangle<int> area;
};

// Takes a panel's title row (18 px) from the top of its content column, and the 2 px gap under
// it; returns the title row.
juce::Rectangle<int> takeTitleRow (ViewColumn& column);
} // namespace vorn

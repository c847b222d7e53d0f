/*
 * Draws the level lines, frequency lines and hover cursor of a spectrum plot as one-pixel
 * rectangles. Positions come from the spectrumscale functions, so the grid follows the same axes
 * as data placed through them.
 */
#include "SpectrumGrid.h"

#include "kit/Fonts.h"

namespace spectrumgrid
{
namespace
{
    constexpr float kLabelHeight = 9.0f;
    // The raise is half the box height, so the label's box straddles its line.
    constexpr int kLabelInset = 3;
    constexpr int kLabelRaise = 6;
    constexpr int kLabelWidth = 30;
    constexpr int kLabelBoxHeight = 12;
} // namespace

juce::Font labelFont()
{
    return vorn::monoFont (kLabelHeight, 0.0f, false);
}

void drawLevelGrid (
    juce::Graphics& g, juce::Rectangle<int> plot, const spectrumscale::LevelGrid& grid, float floorDb, bool withLabels)
{
    if (withLabels)
        g.setFont (labelFont());

    for (const int value : grid)
    {
        // The line and its label share this row. It is computed from the floor passed in, which
        // should be the one `grid` was built from, or lines may be pressed against the plot's edge
        // by the clamping in levelY.
        const int row = spectrumscale::lineRowOf (value, floorDb, plot);

        if (plot.getWidth() > 0)
        {
            g.setColour (kLevelLineColour);
            g.fillRect (plot.getX(), row, plot.getWidth(), 1);
        }

        if (withLabels)
        {
            g.setColour (kLevelLabelColour);
            g.drawText (
                juce::String (value),
                juce::Rectangle<int> (plot.getX() + kLabelInset, row - kLabelRaise, kLabelWidth, kLabelBoxHeight),
                juce::Justification::topLeft,
                true);
        }
    }
}

void drawFrequencyLines (juce::Graphics& g, juce::Rectangle<int> plot)
{
    if (plot.getHeight() <= 0)
        return;

    g.setColour (kFrequencyLineColour);

    // Not every mark has a line; those without one are there for views that label the axis.
    // columnOf cuts to a whole pixel, so a label placed through it is centred on the same column.
    for (const auto& mark : spectrumscale::kFrequencyMarks)
        if (mark.gridLine)
            g.fillRect (spectrumscale::columnOf (mark.hz, (float) plot.getX(), (float) plot.getWidth()),
                        plot.getY(),
                        1,
                        plot.getHeight());
}

void drawCursor (juce::Graphics& g, int x, juce::Rectangle<int> plot)
{
    g.setColour (kCursorColour);
    g.fillRect (x, plot.getY(), 1, plot.getHeight());
}
} // namespace spectrumgrid

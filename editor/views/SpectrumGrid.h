#pragma once

#include "SpectrumScale.h"

#include <juce_graphics/juce_graphics.h>

// The grid of a spectrum plot drawn on the display scale: the level lines (with their plain
// labels where a view wants them) and the frequency lines, and the cursor of a hover read-out. Frequency labels and any
// other label style belong to the view, which places them by the scale. Each function sets the colour (and font) of `g`
// itself and leaves them as last used. Message thread.
namespace spectrumgrid
{
inline const juce::Colour kLevelLineColour{ 0x338a7a86 };
inline const juce::Colour kLevelLabelColour{ 0xccb0a3ad };
inline const juce::Colour kFrequencyLineColour{ 0x268a7a86 };
inline const juce::Colour kFrequencyLabelColour{ 0xd9b0a3ad };
inline const juce::Colour kCursorColour{ 0x59f7f3eb };

// Grid and axis labels.
juce::Font labelFont();

// The level lines of `grid` across `plot`, 1 px high at each line's row (none when the plot has
// no width). With `withLabels`, each line is followed by its label: the value in whole decibels,
// at the top left of (plot x + 3, row - 6, 30, 12).
void drawLevelGrid (
    juce::Graphics& g, juce::Rectangle<int> plot, const spectrumscale::LevelGrid& grid, float floorDb, bool withLabels);

// The frequency lines, 1 px wide over the plot's height (none when the plot has no height).
void drawFrequencyLines (juce::Graphics& g, juce::Rectangle<int> plot);

// The hover cursor of a read-out: 1 px wide over the plot's height at column x.
void drawCursor (juce::Graphics& g, int x, juce::Rectangle<int> plot);
} // namespace spectrumgrid

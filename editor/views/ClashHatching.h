#pragma once

#include <juce_graphics/juce_graphics.h>

// The multi-track overlay's hatching of its clash columns: 1 px lines in 45 degrees, from
// (d, plotH) to (d + plotH, 0) for d = -plotH, -plotH + 9, ... while d < the plot's width, seen
// only inside the columns.
//
// Where a unit is one physical pixel, one 9 x 9 tile of the lines, filled from the view's origin,
// draws them all at once, at a cost per pixel of the columns. At any other display scale a tile
// would be resampled, blurring the lines and kinking them at its seams, so the lines themselves
// are drawn there: each exactly as when drawn one by one, so that where it is clipped never
// shows, and to keep that cheap, only over the boxes of columns it crosses (see drawLines).
// Everything kept between paints keeps its storage. Message thread only.
class ClashHatching
{
public:
    ClashHatching();

    // Starts the hatching of a plot of this size, at the view's origin.
    void begin (int plotWidth, int plotHeight);

    // Adds a column from the plot's top to its bottom; columns come in order of x.
    void addColumn (juce::Range<int> span);

    // Draws the lines inside the columns added since begin(), if any.
    void draw (juce::Graphics& g);

private:
    void drawLines (juce::Graphics& g);
    void drawBox (juce::Graphics& g, juce::Rectangle<int> box);

    juce::Image tile;                   // one period of the lines, one pixel a unit
    juce::RectangleList<int> columns;   // this paint's columns
    juce::Array<juce::Range<int>> runs; // the same, adjacent ones joined, in order of x
    juce::Path lines;                   // the lines of one box
    int width = 0, height = 0;
};

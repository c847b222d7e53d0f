#include "ClashHatching.h"

#include "kit/Palette.h"

namespace
{
const juce::Colour kHatching = vorn::palette::kOffWhite.withAlpha ((juce::uint8) 0x1a);
constexpr int kSpacing = 9;
constexpr float kThickness = 1.0f;

// Rows per box of drawn lines: enough that the work per box is small beside the lines it draws,
// few enough that a line is rasterised over few rows where it misses the columns. A multiple of
// 4, so that boxes meet on whole physical pixels at the usual display scales (1.25 to 2).
constexpr int kBoxHeight = 16;

// How far beyond a box a line may pass and still reach into it: less than a pixel sideways.
constexpr int kReach = 1;

// One period of the lines, which run along x + y = 9k whatever the plot's height. Only where the
// lines end, on the plot's top and bottom edges, would their square ends have taken an eighth of
// a pixel from one pixel each.
juce::Image hatchTile()
{
    juce::Image tile (juce::Image::ARGB, kSpacing, kSpacing, true);
    juce::Graphics g (tile);
    g.setColour (kHatching);

    // Every line that touches the tile, long enough to end outside it.
    constexpr auto reach = (float) (2 * kSpacing);
    for (int c = -kSpacing; c <= 3 * kSpacing; c += kSpacing)
        g.drawLine ((float) c - reach, reach, (float) c + reach, -reach, kThickness);

    return tile;
}
} // namespace

ClashHatching::ClashHatching() : tile (hatchTile()) {}

void ClashHatching::begin (int plotWidth, int plotHeight)
{
    columns.clear();
    runs.clearQuick();
    width = plotWidth;
    height = plotHeight;
}

void ClashHatching::addColumn (juce::Range<int> span)
{
    if (height <= 0 || span.isEmpty())
        return;

    columns.add ({ span.getStart(), 0, span.getLength(), height });

    if (! runs.isEmpty() && span.getStart() <= runs.getLast().getEnd())
        runs.setUnchecked (runs.size() - 1, runs.getLast().getUnionWith (span));
    else
        runs.add (span);
}

void ClashHatching::draw (juce::Graphics& g)
{
    if (columns.isEmpty())
        return;

    juce::Graphics::ScopedSaveState saved (g);

    if (g.getInternalContext().getPhysicalPixelScaleFactor() == 1.0f)
    {
        g.reduceClipRegion (columns);
        g.setTiledImageFill (tile, 0, 0, 1.0f);
        g.fillRect (columns.getBounds());
    }
    else
    {
        g.setColour (kHatching);
        drawLines (g);
    }
}

// The columns are cut into boxes, a run of adjacent columns wide and a few rows high, and each
// box draws the lines that cross it, clipped to it: a line is rasterised only over the rows of
// the boxes it crosses, not over the plot's whole height. The boxes cover the columns exactly.
void ClashHatching::drawLines (juce::Graphics& g)
{
    for (const auto& run : runs)
        for (int top = 0; top < height; top += kBoxHeight)
            drawBox (g, { run.getStart(), top, run.getLength(), juce::jmin (kBoxHeight, height - top) });
}

void ClashHatching::drawBox (juce::Graphics& g, juce::Rectangle<int> box)
{
    // Line d runs along x + y = d + height, for d from -height while d < width.
    const int lowest = juce::jmax (0, box.getX() + box.getY() - kReach);
    const int highest = juce::jmin (width + height - 1, box.getRight() + box.getBottom() + kReach);
    lines.clear();

    for (int c = (lowest + kSpacing - 1) / kSpacing * kSpacing; c <= highest; c += kSpacing)
        lines.addLineSegment ({ (float) (c - height), (float) height, (float) c, 0.0f }, kThickness);

    if (lines.isEmpty())
        return;

    juce::Graphics::ScopedSaveState saved (g);
    g.reduceClipRegion (box);
    g.fillPath (lines);
}

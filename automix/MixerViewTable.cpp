// AUTO mode: one table row per track with its role, loudness, pan and suggestion.
#include "MixerView.h"

#include "automix/MixerText.h"
#include "automix/MixerViewStyle.h"
#include "editor/views/ViewPanel.h"

#include <array>

using namespace automix::mixerstyle;

namespace
{
constexpr int kHeadBand = 18;
constexpr int kTableRowHeight = 30;
constexpr int kFooterHeight = 16;
// One pixel more than the footer's height.
constexpr int kFooterMinSpace = 17;
constexpr int kColumnGap = 6;
// Measured from the view's edge, not from the column: the margin of 14, the swatch of 8 and a gap
// of 6.
constexpr int kNameX = 28; // right of the swatch

constexpr int kColumnCount = 6;
const std::array<const char*, kColumnCount> kHeads{ "TRACK", "ROLE", "MEASURED", "PAN", "SUGGEST", "APPLIED" };

// Left edges of the columns as shares of the drawn width; the last column runs to its right edge.
class Columns
{
public:
    explicit Columns (int areaWidth) : width (areaWidth)
    {
        constexpr std::array<float, kColumnCount> kShares{ 0.0f, 0.30f, 0.47f, 0.60f, 0.72f, 0.86f };

        for (size_t c = 0; c < kShares.size(); ++c)
            starts[c] = (int) (kShares[c] * (float) areaWidth);
    }

    // Ends a column one gap before the next one starts. At width 500, ROLE starts at 150 and
    // MEASURED at 235, so the ROLE cell is 79 wide; APPLIED runs from 430 to 500 without a gap.
    juce::Rectangle<int> cell (size_t column, int y, int height) const
    {
        const int end = column + 1 < starts.size() ? starts[column + 1] - kColumnGap : width;
        return { kMarginX + starts[column], y, end - starts[column], height };
    }

    // Heads and rows both ask here, which keeps each heading aligned with the values below it.
    static juce::Justification justification (size_t column)
    {
        return column < 2 ? juce::Justification::centredLeft : juce::Justification::centredRight;
    }

private:
    // Kept for the last column, which has no following start to end at.
    int width;
    std::array<int, kColumnCount> starts{};
};

void paintHead (juce::Graphics& g, const Columns& columns, juce::Rectangle<int> head)
{
    for (size_t c = 0; c < kHeads.size(); ++c)
        drawLabel (g,
                   kHeads[c],
                   columns.cell (c, head.getY(), head.getHeight()),
                   vorn::monoFont (8.5f, 0.16f, false),
                   vorn::palette::kDim,
                   Columns::justification (c));
}

void paintRow (juce::Graphics& g, const MixerView::Row& row, bool autoOn, const Columns& columns, int y)
{
    g.setColour (row.colour);
    // The swatch of 8 leaves 11 pixels above and below in a row of 30.
    g.fillRect (kMarginX, y + 11, 8, 8);

    const auto cell = [&] (size_t column) { return columns.cell (column, y, kTableRowHeight); };
    const auto name = row.name.toUpperCase() + (row.locked ? "  [LOCK]" : "");
    // withLeft moves the left edge and keeps the right one, so making room for the swatch narrows
    // the name instead of pushing it into the ROLE column.
    drawLabel (g,
               name,
               cell (0).withLeft (kNameX),
               vorn::monoFont (11.0f, 0.04f, true),
               row.locked ? vorn::palette::kGold : vorn::palette::kOffWhite,
               Columns::justification (0));
    drawLabel (g,
               row.role.toUpperCase(),
               cell (1),
               vorn::monoFont (9.0f, 0.1f, false),
               vorn::palette::kDim,
               Columns::justification (1));

    // The numbers share one font.
    const auto numbers = vorn::monoFont (15.0f, 0.0f, true);
    // The columns from MEASURED onwards share this alignment, so it is looked up once.
    const auto right = Columns::justification (2);
    drawLabel (g,
               automix::measuredLevelText (row.hasMeasured, row.measuredLufs),
               cell (2),
               numbers,
               vorn::palette::kOffWhite,
               right);
    drawLabel (g, automix::panText (row.pan), cell (3), numbers, vorn::palette::kGrey, right);

    // A track without a valid suggestion shows dashes, which keeps it apart from a suggestion of
    // +0.0.
    if (row.suggestion.valid)
        drawLabel (g,
                   automix::signedGainText (row.suggestion.gainDeltaDb),
                   cell (4),
                   numbers,
                   valueColour (row.suggestion.gainDeltaDb, vorn::palette::kGold),
                   right);
    else
        drawLabel (g, "--", cell (4), numbers, vorn::palette::kDim, right);

    // With auto off the cell reads OFF whatever target gain the row holds.
    if (autoOn)
        drawLabel (g,
                   automix::signedGainText (row.targetGainDb),
                   cell (5),
                   numbers,
                   valueColour (row.targetGainDb, vorn::palette::kOffWhite),
                   right);
    else
        drawLabel (g, "OFF", cell (5), numbers, vorn::palette::kDim, right);
}
} // namespace

// The column arrives by value, so the bands taken here do not change the one paint holds.
void MixerView::paintTable (juce::Graphics& g, vorn::ViewColumn body, int areaWidth)
{
    // The table has no faders or lock boxes; clearing those left by the strips also ends the
    // effect of a drag begun there.
    faderBoxes.clear();
    lockBoxes.clear();

    const Columns columns (areaWidth);
    const auto head = body.takeTop (kHeadBand);
    paintHead (g, columns, head);

    if (areaWidth > 0)
    {
        g.setColour (kFaintLine);
        g.fillRect (kMarginX, head.getBottom(), areaWidth, 1);
    }

    body.takeTop (4);
    // Read after the heading and the gap but before any row is taken, since mouseDown counts rows
    // from this point. Together with rowHeight it must match what the loop draws.
    tableTop = body.top();
    rowHeight = kTableRowHeight;

    // Draws whole rows only: with 100 pixels left, three rows fit and the last 10 stay blank, too
    // few for the footer as well.
    for (size_t i = 0; i < rows.size() && body.rest() >= kTableRowHeight; ++i)
    {
        const auto band = body.takeTop (kTableRowHeight);
        paintRow (g, rows[i], autoOn, columns, band.getY());

        if (areaWidth > 0)
        {
            // The line lies on the first pixel below the row, so it takes no height from the
            // column and the rows stay exactly rowHeight apart.
            g.setColour (kRule);
            g.fillRect (kMarginX, band.getBottom(), areaWidth, 1);
        }
    }

    // The hint uses what the rows left over and gives way to them when the view is short.
    if (body.rest() >= kFooterMinSpace)
        drawLabel (g,
                   "CLICK A ROW TO [LOCK]; APPLY SKIPS LOCKED TRACKS",
                   { kMarginX, body.top(), areaWidth, kFooterHeight },
                   vorn::monoFont (8.0f, 0.12f, false),
                   vorn::palette::kDim.withAlpha ((juce::uint8) 0xcc),
                   juce::Justification::centredLeft);
}

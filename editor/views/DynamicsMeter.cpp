/*
 * Draws the whole DYNAMICS panel in one pass and turns a click on its RESET into a callback. paint
 * cuts the content from the top down with one ViewColumn: title, loudness read-out, the MIX BUS
 * row if the height allows, then the two meters and their scale in what remains. The height left
 * after the read-out picks the compact or the full layout, and singleHud picks which read-out is
 * drawn. Each pass also stores resetBox for mouseDown and numberLayout for the meter code. Levels
 * become pixels through barFraction and meterBar, which the meters and the scale share.
 */
#include "DynamicsMeter.h"

#include "editor/views/DynamicsText.h"
#include "editor/views/ViewPanel.h"
#include "editor/views/ViewText.h"
#include "kit/Fonts.h"
#include "kit/Palette.h"
#include "kit/Panels.h"

#include <cmath>

namespace
{
constexpr int kPanelSeed = 325;
const juce::String kTitle{ "DYNAMICS" };
const juce::String kSubtitle{ "how loud, and the room left for mastering" };

// What the read-outs need beyond the meters; the spare height decides the layout.
constexpr int kReadoutHeight = 58;
// The full HUD strip (52) plus its RESET area (22). The 2 px that paintHudReadout takes after them
// are not counted here.
constexpr int kHudReadoutHeight = 74;
// Below this spare height paint goes compact: a lower read-out, no subtitle, RESET in the title
// row. The test uses the full read-out's height, so compact meters get more room than the spare
// height says: 58 - 34 = 24 px more in the normal layout.
constexpr int kFullLayoutSpare = 72;
// The row and its two gaps take 4 + 18 + 4 = 26, so at exactly 94 the normal layout keeps 68 for
// the meters.
constexpr int kMixBusSpare = 94;

// RESET.
constexpr int kCompactResetWidth = 60;
constexpr int kHudResetWidth = 68;
constexpr int kHudResetArea = 22;
constexpr int kResetCellInsetX = 8;
constexpr int kResetCellInsetY = 6;
const juce::Colour kResetOutline{ 0xb2b0a3ad };

// Loudness strip of the normal layout.
constexpr int kCompactStripHeight = 34;
constexpr int kFullStripHeight = 58;
constexpr int kStripSeed = 702;
constexpr float kStripAmplitude = 1.1f;
const juce::Colour kFaintOutline{ 0x1af7f3eb };
constexpr int kCells = 3;
constexpr int kCellInsetX = 6;
constexpr int kCellInsetY = 2;
constexpr int kCellLabelHeight = 12;
constexpr float kCellValueMin = 11.0f;
constexpr float kCellValueMax = 16.0f;

// Read-out of the single-HUD layout.
constexpr int kHudCompactStrip = 40;
constexpr int kHudFullStrip = 52;
constexpr int kHudBigMinWidth = 120;
constexpr int kHudLabelHeight = 13;
constexpr int kHudLineLabelWidth = 92;
constexpr int kHudGapAfter = 2;

// MIX BUS row.
constexpr int kMixBusGap = 4;
constexpr int kMixBusHeight = 18;
constexpr int kMixBusSeed = 704;
constexpr int kMixBusInset = 8;
constexpr int kMixBusLabelWidth = 58;
constexpr int kVerdictPadding = 14;
constexpr float kAdviceMinScale = 0.85f;
constexpr int kMeterGap = 4;

// Meters.
constexpr int kNumbersStacked = 32;
// These two heights are also the values of numberLayout: meterBar subtracts them and drawNumbers
// compares with the larger, so the stacked one must stay above this one.
constexpr int kNumbersSideBySide = 16;
// At 94, stacked numbers leave a bar of 94 - 18 - 32 - 2 = 42 px.
constexpr int kStackedNumbersFrom = 94;
constexpr int kMeterInset = 4;
constexpr int kMeterGapWidth = 32;
constexpr int kNameHeight = 16;
constexpr int kNameGap = 2;
constexpr int kBarBelowGap = 2;
constexpr int kMinBarHeight = 4;
constexpr int kBarSeed = 705;
constexpr int kNumberGap = 3;
constexpr int kNumberHeight = 15;

// Levels map linearly from -48 dB at the bottom of a bar to 0 dB at its top.
constexpr float kBarRangeDb = 48.0f;
constexpr float kLoudAboveDb = -18.0f;
constexpr float kPeakAboveDb = -6.0f;
constexpr float kLoudFrom = (kLoudAboveDb + kBarRangeDb) / kBarRangeDb; // where the zones meet in a bar
// With these values a bar splits at 30 / 48 = 0.625 and 42 / 48 = 0.875 of its height.
constexpr float kPeakFrom = (kPeakAboveDb + kBarRangeDb) / kBarRangeDb;

// Word tags.
constexpr int kTagsFromBar = 24;
constexpr int kLongTagsFromBar = 48;
constexpr int kTagHeight = 12;
constexpr int kTagPadding = 6;
constexpr int kTagRightInset = 3;
constexpr int kTagLift = 6;
constexpr float kTagCorner = 2.0f;
const juce::Colour kTagBackground{ 0xd10f070e };
constexpr juce::uint8 kTagTextAlpha = 0xf2;

// Scale.
constexpr int kScaleMinBar = 8;
constexpr int kFullScaleFromBar = 90;
constexpr int kScaleLabelHeight = 12;
const juce::Colour kScaleLine{ 0x4c8a7a86 };
const juce::Colour kScaleLabel{ 0xd9b0a3ad };

struct ScaleRow
{
    int db;
    bool keptOnShortBars;
};

// Short bars keep the two ends and -18. On a bar of 90 px, the lowest that shows every row, 6 dB
// is 11.25 px, just under a label's height of 12.
constexpr ScaleRow kScaleRows[] = { { 0, true },    { -6, false },  { -12, false }, { -18, true },
                                    { -24, false }, { -36, false }, { -48, true } };

// Neighbouring zones share a boundary constant, so together they cover the bar without a gap or an
// overlap.
struct Zone
{
    float from, to; // fractions of the bar's height, from the bottom
    const char* word;
    const char* letter;
    juce::Colour colour; // the zone is filled with it at kZoneFillAlpha
};

constexpr juce::uint8 kZoneFillAlpha = 0x12;

// Top down, the order in which the tags claim their places.
const Zone kZones[] = {
    { kPeakFrom, 1.0f, "PEAK", "P", vorn::palette::kOrange },
    { kLoudFrom, kPeakFrom, "LOUD", "L", vorn::palette::kGold },
    { 0.0f, kLoudFrom, "SAFE", "S", vorn::palette::kOffWhite },
};

// Where a level sits in a bar, 0 (bottom, -48 dB or no value) to 1 (top, 0 dB or above).
float barFraction (float db)
{
    // NaN is caught first because the comparisons in jlimit are false for it and would let it
    // through into the geometry. -24 dB gives 24 / 48 = 0.5; +3 dB is held at 1.
    return std::isnan (db) ? 0.0f : juce::jlimit (0.0f, 1.0f, (db + kBarRangeDb) / kBarRangeDb);
}

// A meter's bar: below the name row and its gap, above the numbers (`numberRows` high) and
// the gap over them. No height when the meter is too short for one.
juce::Rectangle<int> meterBar (juce::Rectangle<int> meter, int numberRows)
{
    // A meter 100 px high with stacked numbers gets a bar of 100 - 18 - 32 - 2 = 48 px. The
    // subtraction can fall below zero, so callers test the height against a minimum before they
    // draw.
    vorn::ViewColumn column (meter);
    column.takeTop (kNameHeight + kNameGap);
    return column.remaining().withHeight (column.rest() - numberRows - kBarBelowGap);
}

// The comparisons are strict: exactly -6 dB is still gold and exactly -18 dB still off-white. NaN
// fails both and ends up off-white too.
juce::Colour levelColour (float db)
{
    if (db > kPeakAboveDb)
        return vorn::palette::kOrange;
    if (db > kLoudAboveDb)
        return vorn::palette::kGold;
    return vorn::palette::kOffWhite;
}

void drawResetButton (juce::Graphics& g, juce::Rectangle<int> outline, bool ellipsis)
{
    g.setColour (kResetOutline);
    g.drawRect (outline, 1);
    g.setColour (vorn::palette::kOffWhite);
    g.setFont (vorn::monoFont (9.5f, 0.14f, true));
    g.drawText ("RESET", outline, juce::Justification::centred, ellipsis);
}

// The two meters side by side with the scale's gap between them.
struct MeterColumns
{
    // Initialised in this order, each from those before it, so the declaration order matters. An
    // area 200 wide gives areaW 192, meterW (192 - 32) / 2 = 80 and gapW 32, which leaves 80 for
    // the right meter.
    int areaX, areaW, meterW, gapW;

    explicit MeterColumns (juce::Rectangle<int> area)
        : areaX (area.getX() + kMeterInset), areaW (juce::jmax (0, area.getWidth() - 2 * kMeterInset)),
          meterW (juce::jmin (areaW, (areaW - kMeterGapWidth) / 2)), gapW (juce::jmin (areaW - meterW, kMeterGapWidth))
    {
    }
};
} // namespace

DynamicsMeter::~DynamicsMeter() = default;

// Nothing to place: paint derives the layout from getLocalBounds() each time.
void DynamicsMeter::resized() {}

void DynamicsMeter::mouseDown (const juce::MouseEvent& e)
{
    // The box is the one the last paint stored; before the first paint it is empty and contains no
    // point. onReset is tested because calling an empty std::function throws. The fields are not
    // cleared here, that is left to the callback.
    if (resetBox.contains (e.getPosition()) && onReset)
        onReset();
}

void DynamicsMeter::paint (juce::Graphics& g)
{
    const auto panel = vorn::viewPanelArea (getLocalBounds(), singleHud);

    if (! singleHud)
        vorn::fillViewPanel (g, panel, kPanelSeed);

    const auto content = vorn::viewPanelContent (panel);
    vorn::ViewColumn column (content);
    const auto titleRow = vorn::takeTitleRow (column);

    // Negative in a very low panel, which then counts as compact.
    const int spare = column.rest() - (singleHud ? kHudReadoutHeight : kReadoutHeight);
    const bool compact = spare < kFullLayoutSpare;

    vorn::drawPanelTitle (g, titleRow, kTitle, compact ? juce::String() : kSubtitle);

    if (compact)
    {
        // Neither read-out sets resetBox when compact, so it has to happen here; otherwise clicks
        // would still be tested against the box of an earlier full layout. The subtitle was left
        // out above, which frees the right end of the title row for the button.
        resetBox = titleRow.withLeft (titleRow.getRight() - juce::jmin (content.getWidth(), kCompactResetWidth))
                       .withY (content.getY() + 1)
                       .withHeight (juce::jmax (0, titleRow.getHeight() - 2));
        drawResetButton (g, resetBox, false);
    }

    if (singleHud)
        paintHudReadout (g, column, compact);
    else
        paintLoudnessStrip (g, column, compact);

    // paintMixBus brings its own gaps, so the single gap above the meters is needed only when the
    // row is left out.
    if (spare >= kMixBusSpare)
        paintMixBus (g, column);
    else
        column.takeTop (kMeterGap);

    // Decided before the meters draw, which read it.
    const auto meterArea = column.remaining();
    numberLayout = meterArea.getHeight() >= kStackedNumbersFrom ? kNumbersStacked : kNumbersSideBySide;
    paintMeters (g, meterArea);
    // Drawn after the meters so that its lines lie over the bars. It must get the same rectangle
    // as paintMeters, or the lines would no longer match the levels.
    paintScale (g, meterArea);
}

// Draws the normal read-out as three cells in one row when compact, or as two rows of three with
// RESET in the last cell. In the full form it also sets resetBox.
void DynamicsMeter::paintLoudnessStrip (juce::Graphics& g, vorn::ViewColumn& column, bool compact)
{
    const auto strip = column.takeTop (compact ? kCompactStripHeight : kFullStripHeight);
    const int x = strip.getX();
    const int y = strip.getY();
    // Integer division leaves up to two pixels unused at the right: a strip 200 wide has cells of
    // 66 that end at 198.
    const int cellW = strip.getWidth() / kCells;
    const int stripH = strip.getHeight();

    g.setColour (kFaintOutline);
    vorn::strokeWobblyOutline (g, strip.toFloat(), kStripSeed, kStripAmplitude);

    // The dividers, here and between the rows, rely on the outline colour set above, so they come
    // before the cells, which change it.
    if (stripH > 0)
        for (int i = 1; i < kCells; ++i)
            g.fillRect (x + i * cellW, y, 1, stripH);

    const auto cell = [&] (int index, int top, int height)
    { return juce::Rectangle<int> (x + index * cellW, top, cellW, height); };
    const auto tpColour = vorn::truePeakColour (truePeakMaxDb);
    const auto tpText = vorn::loudnessText (truePeakMaxDb);

    // One row has room for three values, so momentary loudness and the range are dropped.
    if (compact)
    {
        drawLoudnessCell (
            g, cell (0, y, stripH), "SHORT LUFS", vorn::loudnessText (shortTermLufs), vorn::palette::kGold);
        drawLoudnessCell (
            g, cell (1, y, stripH), "INT LUFS", vorn::loudnessText (integratedLufs), vorn::palette::kOffWhite);
        drawLoudnessCell (g, cell (2, y, stripH), "TRUE PK DBTP", tpText, tpColour);
        return;
    }

    // The full strip of 58 gives two rows of 29.
    const int rowH = stripH / 2;
    const int secondRow = y + rowH;

    if (strip.getWidth() > 0)
        g.fillRect (x, secondRow, strip.getWidth(), 1);

    drawLoudnessCell (g, cell (0, y, rowH), "MOM LUFS", vorn::loudnessText (momentaryLufs), vorn::palette::kOffWhite);
    drawLoudnessCell (g, cell (1, y, rowH), "SHORT LUFS", vorn::loudnessText (shortTermLufs), vorn::palette::kGold);
    drawLoudnessCell (g, cell (2, y, rowH), "INT LUFS", vorn::loudnessText (integratedLufs), vorn::palette::kOffWhite);
    drawLoudnessCell (
        g, cell (0, secondRow, rowH), "LRA LU", vorn::loudnessRangeText (loudnessRange), vorn::palette::kGrey);
    drawLoudnessCell (g, cell (1, secondRow, rowH), "TRUE PK DBTP", tpText, tpColour);

    // The whole cell answers the click, not only the outline drawn inside it.
    resetBox = cell (2, secondRow, rowH);
    // In a row 29 high the outline is 29 - 2 * 6 = 17 high.
    drawResetButton (g, resetBox.reduced (kResetCellInsetX, kResetCellInsetY), true);
}

// Draws short-term loudness large at the left and the other four values as lines at the right. The
// full form adds RESET below the strip and stores its box; in the compact form paint has already
// done so.
void DynamicsMeter::paintHudReadout (juce::Graphics& g, vorn::ViewColumn& column, bool compact)
{
    const auto strip = column.takeTop (compact ? kHudCompactStrip : kHudFullStrip);
    const int contentW = strip.getWidth();
    // Half the width, but at least 120 and never more than there is: 300 gives 150, 200 gives 120,
    // and 100 gives 100, which leaves nothing for the lines at the right.
    const int bigW = juce::jmin (contentW, juce::jmax (kHudBigMinWidth, contentW / 2));

    vorn::ViewColumn big (strip.withWidth (bigW));
    g.setColour (vorn::palette::kGrey);
    g.setFont (vorn::monoFont (9.5f, 0.16f, false));
    g.drawText ("SHORT LUFS", big.takeTop (kHudLabelHeight), juce::Justification::centredLeft, true);
    g.setColour (vorn::palette::kGold);
    g.setFont (vorn::displayFont (compact ? 28.0f : 40.0f, 0.0f));
    g.drawText (vorn::loudnessText (shortTermLufs), big.remaining(), juce::Justification::centredLeft, true);

    struct Line
    {
        const char* label;
        juce::String value;
        juce::Colour colour;
    };

    const Line lines[] = {
        { "MOM LUFS", vorn::loudnessText (momentaryLufs), vorn::palette::kOffWhite },
        { "INT LUFS", vorn::loudnessText (integratedLufs), vorn::palette::kOffWhite },
        { "LRA LU", vorn::loudnessRangeText (loudnessRange), vorn::palette::kGrey },
        { "TRUE PK", vorn::loudnessText (truePeakMaxDb) + " DBTP", vorn::truePeakColour (truePeakMaxDb) },
    };

    vorn::ViewColumn right (strip.withTrimmedLeft (bigW));
    const int labelW = juce::jmin (right.remaining().getWidth(), kHudLineLabelWidth);
    g.setFont (vorn::monoFont (compact ? 9.5f : 10.5f, 0.0f, false));

    for (const auto& line : lines)
    {
        // Four lines fill the strip exactly, 4 * 10 = 40 compact and 4 * 13 = 52 full, so a
        // further line needs a higher strip. removeFromLeft shortens the row, which leaves the
        // rest of it for the value.
        auto row = right.takeTop (compact ? 10 : 13);
        g.setColour (vorn::palette::kGrey);
        g.drawText (line.label, row.removeFromLeft (labelW), juce::Justification::centredLeft, true);
        g.setColour (line.colour);
        g.drawText (line.value, row, juce::Justification::centredLeft, true);
    }

    if (! compact)
    {
        // Taking the area moves the column past the button, so the meters start below it, and its
        // height tells how much room there was. A full 22 gives a button 20 high, starting 1 px
        // under the strip.
        const int area = column.takeTop (kHudResetArea).getHeight();
        resetBox = {
            strip.getX(), strip.getBottom() + 1, juce::jmin (contentW, kHudResetWidth), juce::jmax (0, area - 2)
        };
        drawResetButton (g, resetBox, false);
    }

    column.takeTop (kHudGapAfter);
}

// Lays out label, verdict and advice from left to right, each limited to the width the one before
// it leaves. The gaps above and below are taken from the column here.
void DynamicsMeter::paintMixBus (juce::Graphics& g, vorn::ViewColumn& column) const
{
    column.takeTop (kMixBusGap);
    const auto row = column.takeTop (kMixBusHeight);
    column.takeTop (kMixBusGap);

    g.setColour (kFaintOutline);
    vorn::strokeWobblyOutline (g, row.toFloat(), kMixBusSeed, kStripAmplitude);

    const int inner = juce::jmax (0, row.getWidth() - 2 * kMixBusInset);
    const int labelW = juce::jmin (inner, kMixBusLabelWidth);
    const int labelX = row.getX() + kMixBusInset;

    g.setColour (vorn::palette::kGrey);
    g.setFont (vorn::monoFont (9.0f, 0.12f, false));
    g.drawText ("MIX BUS", labelX, row.getY(), labelW, row.getHeight(), juce::Justification::centredLeft, true);

    const auto verdict = vorn::headroomVerdict (truePeakMaxDb);
    const auto verdictFont = vorn::monoFont (10.0f, 0.04f, true);
    const int avail = inner - labelW;
    const int verdictX = labelX + labelW;
    // Measured with the font it is drawn in, or the advice could run into it. The padding keeps
    // the two apart. The limit to avail keeps the advice's width from going negative.
    const int verdictW = juce::jmin (vorn::textWidth (verdictFont, verdict.text) + kVerdictPadding, avail);

    g.setColour (verdict.colour);
    g.setFont (verdictFont);
    g.drawText (verdict.text, verdictX, row.getY(), verdictW, row.getHeight(), juce::Justification::centredLeft, false);

    g.setColour (vorn::palette::kGrey);
    g.setFont (vorn::hintFont (13.5f));
    // One line, squeezed to no less than 85 % of its width before it is cut short.
    g.drawFittedText (verdict.advice,
                      { verdictX + verdictW, row.getY(), avail - verdictW, row.getHeight() },
                      juce::Justification::centredLeft,
                      1,
                      kAdviceMinScale);
}

// Passes each channel's moving levels for the bar and its held levels for the numbers. Only the
// right meter asks for word tags.
void DynamicsMeter::paintMeters (juce::Graphics& g, juce::Rectangle<int> meterArea) const
{
    const MeterColumns columns (meterArea);
    const int y = meterArea.getY();
    const int h = meterArea.getHeight();

    drawMeter (g,
               { columns.areaX, y, columns.meterW, h },
               peakFallDb[0],
               rmsSmoothDb[0],
               heldPeakDb[0],
               heldRmsDb[0],
               "L",
               false);
    // The right meter takes what is left instead of meterW, so an odd pixel goes to it: areaW 193
    // gives 80 and 81.
    drawMeter (g,
               { columns.areaX + columns.meterW + columns.gapW, y, columns.areaW - columns.meterW - columns.gapW, h },
               peakFallDb[1],
               rmsSmoothDb[1],
               heldPeakDb[1],
               heldRmsDb[1],
               "R",
               true);
}

// Draws one set of lines across both meters, with the dB labels in the gap between them.
void DynamicsMeter::paintScale (juce::Graphics& g, juce::Rectangle<int> meterArea) const
{
    // Only the vertical extent matters here. It equals that of each meter's bar because drawMeter
    // calls meterBar with the same top, height and numberLayout.
    const auto bar = meterBar (meterArea, numberLayout);
    const int barH = bar.getHeight();

    if (barH < kScaleMinBar)
        return;

    const MeterColumns columns (meterArea);
    const auto bottom = (float) bar.getBottom();
    g.setFont (vorn::monoFont (9.0f, 0.0f, false));

    for (const auto& row : kScaleRows)
    {
        if (barH < kFullScaleFromBar && ! row.keptOnShortBars)
            continue;

        // The cast drops the fraction: with the bottom at 200 and a bar of 90, -18 dB lies at 200
        // - 56.25 = 143.75 and is drawn at 143.
        const int lineY = (int) (bottom - barFraction ((float) row.db) * (float) barH);

        if (columns.areaW > 0)
        {
            g.setColour (kScaleLine);
            g.fillRect (columns.areaX, lineY, columns.areaW, 1);
        }

        g.setColour (kScaleLabel);
        g.drawText (juce::String (row.db),
                    columns.areaX + columns.meterW,
                    lineY - kScaleLabelHeight / 2,
                    columns.gapW,
                    kScaleLabelHeight,
                    juce::Justification::centred,
                    true);
    }
}

// Paints in layers, each over the last: background, outline, zones, RMS bar, peak tick, tags. The
// bar and tick follow peakDb and rmsDb, while the printed numbers come from the separate held
// values.
void DynamicsMeter::drawMeter (juce::Graphics& g,
                               juce::Rectangle<int> area,
                               float peakDb,
                               float rmsDb,
                               float peakNumberDb,
                               float rmsNumberDb,
                               const juce::String& name,
                               bool showTags) const
{
    g.setColour (vorn::palette::kOffWhite);
    g.setFont (vorn::monoFont (10.5f, 0.1f, true));
    g.drawText (name, vorn::ViewColumn (area).takeTop (kNameHeight), juce::Justification::centred, true);

    const auto bar = meterBar (area, numberLayout);
    const int barH = bar.getHeight();

    // A meter this low shows its name alone, without bar or numbers.
    if (barH < kMinBarHeight)
        return;

    const float x = (float) bar.getX();
    const float w = (float) bar.getWidth();
    const float bottom = (float) bar.getBottom();

    g.setColour (singleHud ? vorn::palette::kBackground : vorn::palette::kPlot);
    g.fillRect (bar);
    g.setColour (kFaintOutline);
    vorn::strokeWobblyOutline (g, bar.toFloat(), kBarSeed, kStripAmplitude);

    drawZones (g, bar);

    const float rmsH = barFraction (rmsDb) * (float) barH;

    // Levels at or below -48 dB, and NaN, give a height of 0 and draw nothing. The bar has one
    // colour throughout, taken from its level, and does not change at the zone boundaries.
    if (rmsH > 1.0f)
    {
        g.setColour (levelColour (rmsDb));
        g.fillRect (x + 2.0f, bottom - rmsH, w - 4.0f, rmsH);
    }

    const float peakH = barFraction (peakDb) * (float) barH;

    if (peakH > 1.0f)
    {
        g.setColour (vorn::palette::kGold);
        // The tick is 2 px high and centred on the level: in a bar of 96, -12 dB lies 72 px up and
        // the tick covers 71 to 73.
        g.fillRect (x + 1.0f, bottom - peakH - 1.0f, w - 2.0f, 2.0f);
    }

    if (showTags)
        drawWordTags (g, bar);

    drawNumbers (g, area, bar.getBottom(), peakNumberDb, rmsNumberDb);
}

void DynamicsMeter::drawZones (juce::Graphics& g, juce::Rectangle<int> bar) const
{
    const float bottom = (float) bar.getBottom();
    const float barH = (float) bar.getHeight();

    for (const auto& zone : kZones)
    {
        g.setColour (zone.colour.withAlpha (kZoneFillAlpha));
        // y runs downwards, so the rectangle starts at the zone's upper end. In a bar of 96 the
        // zones are 12, 24 and 60 px high from the top.
        g.fillRect ((float) bar.getX(), bottom - zone.to * barH, (float) bar.getWidth(), (zone.to - zone.from) * barH);
    }
}

// Places the tags from the top down, each at the middle of its zone or, if that is taken, 1 px
// below the tag before it.
void DynamicsMeter::drawWordTags (juce::Graphics& g, juce::Rectangle<int> bar) const
{
    const int barH = bar.getHeight();

    if (! cbAssist || barH < kTagsFromBar)
        return;

    const auto font = vorn::monoFont (8.5f, 0.1f, true);
    const float bottom = (float) bar.getBottom();
    int next = bar.getY();
    g.setFont (font);

    for (const auto& zone : kZones)
    {
        const float mid = bottom - (zone.from + zone.to) / 2.0f * (float) barH;
        // In a bar of 48 with its top at 0 the middles are 3, 12 and 33, and the tags land at 1,
        // 14 and 27. In a bar of 24 the first takes 1 to 13 and the other two no longer fit.
        const int ty = juce::jmax (next + 1, vorn::roundHalfAway (mid) - kTagLift);

        // A tag that would reach below the bar is left out and claims no room.
        if (ty + kTagHeight > bar.getBottom())
            continue;

        next = ty + kTagHeight;
        const juce::String word (barH >= kLongTagsFromBar ? zone.word : zone.letter);
        const int boxW = vorn::textWidth (font, word) + kTagPadding;
        const juce::Rectangle<int> box (bar.getRight() - kTagRightInset - boxW, ty, boxW, kTagHeight);

        g.setColour (kTagBackground);
        g.fillRoundedRectangle (box.toFloat(), kTagCorner);
        g.setColour (zone.colour.withAlpha (kTagTextAlpha));
        g.drawText (word, box, juce::Justification::centred, false);
    }
}

void DynamicsMeter::drawNumbers (
    juce::Graphics& g, juce::Rectangle<int> area, int barBottom, float peakDb, float rmsDb) const
{
    const int x = area.getX();
    const int w = area.getWidth();
    const int top = barBottom + kNumberGap;
    // meterBar left the number rows plus 2 px below the bar. Stacked, that is 34 - 3 = 31, enough
    // for two rows of 15; side by side, 18 - 3 = 15, exactly one.
    const int nh = juce::jmax (0, area.getBottom() - barBottom - kNumberGap);
    const int pkH = juce::jmin (nh, kNumberHeight);

    juce::Rectangle<int> pkBox (x, top, w, pkH);
    juce::Rectangle<int> rmsBox (x, top + pkH, w, juce::jmin (nh - pkH, kNumberHeight));

    if (numberLayout < kNumbersStacked)
    {
        pkBox = { x, top, w / 2, pkH };
        // The right half takes the odd pixel of an uneven width.
        rmsBox = { x + w / 2, top, w - w / 2, pkH };
    }

    g.setFont (vorn::monoFont (9.5f, 0.0f, false));
    g.setColour (levelColour (peakDb));
    g.drawText ("PK " + vorn::meterNumberText (peakDb), pkBox, juce::Justification::centred, true);
    g.setColour (vorn::palette::kGrey);
    g.drawText ("RMS " + vorn::meterNumberText (rmsDb), rmsBox, juce::Justification::centred, true);
}

void DynamicsMeter::drawLoudnessCell (juce::Graphics& g,
                                      juce::Rectangle<int> cell,
                                      const juce::String& label,
                                      const juce::String& value,
                                      juce::Colour valueColour)
{
    vorn::ViewColumn inner (cell.reduced (kCellInsetX, kCellInsetY));
    const auto labelRow = inner.takeTop (kCellLabelHeight);

    g.setColour (vorn::palette::kGrey);
    g.setFont (vorn::monoFont (9.0f, 0.12f, false));
    g.drawText (label, labelRow, juce::Justification::topLeft, true);

    g.setColour (valueColour);
    // The value's font follows the height under the label: a cell of 29 leaves 29 - 4 - 12 = 13,
    // while a compact cell of 34 leaves 18 and is held at 16.
    g.setFont (vorn::monoFont (juce::jlimit (kCellValueMin, kCellValueMax, (float) inner.rest()), 0.0f, true));
    g.drawText (value, inner.remaining(), juce::Justification::centredLeft, true);
}

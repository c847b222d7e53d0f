/*
 * Draws a spectrum as a gradient curve or as 64 bars, and turns clicks and wheel moves into new
 * tilt, calibration and floor values. A paint limits the floor, works out the layout, then draws
 * the grid, the data and the header, and ends with the hover read-out so that it lies on top. The
 * header rectangles computed during a paint are kept as hit boxes, so the mouse handlers act on
 * what was last drawn. The handlers change fields and ask for a repaint, and each paint derives
 * the levels again from the magnitudes.
 */
#include "SpectrumAnalyzer.h"

#include "SpectrumGrid.h"
#include "SpectrumRules.h"
#include "SpectrumScale.h"
#include "ViewPanel.h"
#include "ViewText.h"
#include "kit/Fonts.h"
#include "kit/Palette.h"
#include "kit/Panels.h"
#include "kit/SpectrumHelpers.h"

#include <cmath>

namespace
{
namespace colours
{
    const juce::Colour kPlotBackground = vorn::palette::kPlot;
    const juce::Colour kPeakHold = vorn::palette::kOffWhite.withAlpha ((juce::uint8) 0x8c);
    const juce::Colour kBarLow = vorn::palette::kPink.withAlpha ((juce::uint8) 0xcc);
    const juce::Colour kBarMid = vorn::palette::kOffWhite.withAlpha ((juce::uint8) 0xcc);
    const juce::Colour kBarHigh = vorn::palette::kGrey.withAlpha ((juce::uint8) 0xcc);
    const juce::Colour kBarLabelBacking = vorn::palette::kDeep.withAlpha ((juce::uint8) 0xc7);
    const juce::Colour kBarLabel = vorn::palette::kGrey.withAlpha ((juce::uint8) 0xe6);
    const juce::Colour kHeaderBand = vorn::palette::kBackground.withAlpha ((juce::uint8) 0xb8);
    const juce::Colour kViewHoverFill = vorn::palette::kOutline;
    const juce::Colour kViewHoverOutline = vorn::palette::kGold.withAlpha ((juce::uint8) 0xcc);
    const juce::Colour kViewIdleOutline = vorn::palette::kGrey.withAlpha ((juce::uint8) 0xb2);
    const juce::Colour kReadoutFill = vorn::palette::kDeep.withAlpha ((juce::uint8) 0xeb);
    const juce::Colour kReadoutOutline = vorn::palette::kGold.withAlpha ((juce::uint8) 0x73);

    // The curve's gradient: pink to 250 Hz, cream at 2 kHz, grey at 20 kHz; the fill is the
    // outline's colours at alpha 0x52.
    constexpr float kGradientStops[] = { 0.0f, 0.36563668f, 0.6666667f, 1.0f };
    // Paired by index with kGradientStops in curveGradient, so both arrays must keep the same
    // length. The stops are positions on the logarithmic axis: 250 Hz lies at log10 (250 / 20) / 3
    // = 0.3656. The first two colours are equal, which keeps the curve plain pink up to that stop.
    const juce::Colour kGradientColours[] = {
        vorn::palette::kPink, vorn::palette::kPink, vorn::palette::kOffWhite, vorn::palette::kGrey
    };
    constexpr juce::uint8 kCurveFillAlpha = 0x52;
} // namespace colours

juce::Font headerFont()
{
    return vorn::monoFont (10.0f, 0.08f, false);
}

juce::Font viewFont()
{
    return vorn::monoFont (10.0f, 0.12f, true);
}

// Panel and content geometry.
constexpr int kPanelSeed = 311;
constexpr int kCurveContentX = 16, kCurveContentY = 10;
constexpr int kHudContentX = 10, kHudContentY = 4;
constexpr int kHeaderHeight = 24;
constexpr int kFrequencyLabelRows = 16;
// Of the rows below the header, 16 go to the frequency labels, so the smallest plot that is drawn
// is 10 px high.
constexpr int kMinimumRest = 26;

// Curve and bars.
constexpr float kCurveStroke = 1.6f;
constexpr int kBarCount = 64;
constexpr float kBarBandOct = 0.155715376f; // a sixty-fourth of the three decades
constexpr float kLowBarsBelowHz = 250.0f;
constexpr float kMidBarsBelowHz = 2000.0f;
constexpr float kBarMinimumHeight = 0.5f;
constexpr float kTickAboveFloorDb = 0.2f;

// Header row: every item is 18 px high.
constexpr int kRowHeight = 18;
constexpr const char* kTitle = "SPECTRUM";
constexpr const char* kCalLabel = "CAL";
constexpr const char* kCalMinus = "[-]";
constexpr const char* kCalPlus = "[+]";
constexpr const char* kWidestCal = "+00.0 DB"; // the value box never changes width
constexpr const char* kViewText = "VIEW <->";
constexpr const char* kLegendHighs = "HIGHS";
constexpr const char* kLegendMids = "MIDS";
constexpr const char* kLegendBass = "BASS";

// Hover read-out.
constexpr float kSilentReadoutDb = -99.0f;
constexpr float kLoudestReadoutDb = 48.0f;
constexpr int kReadoutWidth = 124, kReadoutHeight = 34;
constexpr int kReadoutGap = 8;
// The read-out's width plus its gap: 124 + 8.
constexpr int kReadoutFlipWidth = 132;

// Both end points share the same y, so the colour changes with x only. `alpha` replaces the alpha
// of each colour, which lets the fill and the outline use one gradient at different strengths.
juce::ColourGradient curveGradient (juce::Rectangle<int> plot, juce::uint8 alpha)
{
    const auto& c = colours::kGradientColours;
    const auto& stops = colours::kGradientStops;
    juce::ColourGradient gradient (c[0].withAlpha (alpha),
                                   (float) plot.getX(),
                                   (float) plot.getY(),
                                   c[3].withAlpha (alpha),
                                   (float) plot.getRight(),
                                   (float) plot.getY(),
                                   false);
    gradient.addColour (stops[1], c[1].withAlpha (alpha));
    gradient.addColour (stops[2], c[2].withAlpha (alpha));
    return gradient;
}

// Chooses by the bar's centre frequency, not by its edges. Bar 22 is centred near 227 Hz and is
// the last pink one; bar 23, near 253 Hz, is the first cream one.
juce::Colour barColour (float centreHz)
{
    if (centreHz < kLowBarsBelowHz)
        return colours::kBarLow;

    return centreHz < kMidBarsBelowHz ? colours::kBarMid : colours::kBarHigh;
}

void drawSwatchedText (juce::Graphics& g, juce::Rectangle<int> textBox, const juce::String& text, juce::Colour swatch)
{
    constexpr int kSwatchSize = 8;
    g.setColour (swatch);
    // The swatch lies outside `textBox`, 12 px to its left, which leaves 4 px before the text. The
    // 5 px offset centres 8 px in an 18 px row. Callers must leave that room free.
    g.fillRect (textBox.getX() - 12, textBox.getY() + 5, kSwatchSize, kSwatchSize);
    g.setColour (vorn::palette::kOffWhite);
    g.drawText (text, textBox, juce::Justification::centredLeft, false);
}
} // namespace

// The areas of one paint, in the component's own coordinates. Nothing here outlives the paint that
// asked for it.
struct SpectrumAnalyzer::Layout
{
    juce::Rectangle<int> content, plot;
    int headerHeight = 0;
    bool drawable = false; // room below the header for a plot and its labels
};

// The header's rectangles for one paint. They serve for drawing and for the hover highlights, and
// paint() copies the clickable ones into the hit boxes, so what is seen and what reacts stay the
// same.
struct SpectrumAnalyzer::Header
{
    int ty = 0;
    juce::Rectangle<int> title, tiltText, tilt, calLabel, calMinus, calValue, calPlus, calGroup, view;
    // Horizontal centre of the small triangle that follows the tilt text.
    float arrowX = 0.0f;
    juce::String tiltLabel;
    bool legend = false;
    juce::Rectangle<int> highs, mids, bass; // the legend's text boxes
};

// Splits the component into margin, header, plot and label rows. With the curve layout and a
// height of 200, the content is 180 high, the header takes 24, the labels 16, and the plot gets
// 140 rows starting at y = 34.
SpectrumAnalyzer::Layout SpectrumAnalyzer::layout() const
{
    const int w = getWidth();
    const int h = getHeight();
    Layout area;

    const auto margin =
        singleHud ? juce::Point<int> (kHudContentX, kHudContentY) : juce::Point<int> (kCurveContentX, kCurveContentY);
    // The limits at 0 keep a component smaller than its margins from producing negative sizes.
    area.content = { margin.x, margin.y, juce::jmax (0, w - 2 * margin.x), juce::jmax (0, h - 2 * margin.y) };

    area.headerHeight = juce::jmin (kHeaderHeight, area.content.getHeight());
    const int rest = area.content.getHeight() - area.headerHeight;
    area.plot = { area.content.getX(),
                  area.content.getY() + area.headerHeight,
                  area.content.getWidth(),
                  juce::jmax (0, rest - kFrequencyLabelRows) };
    // Tests the space before the label rows are taken off, so the plot height alone does not
    // decide it.
    area.drawable = rest >= kMinimumRest;
    return area;
}

// An empty rectangle contains no point, so after this no click or wheel move can land on a control
// until a later paint sets the boxes again.
void SpectrumAnalyzer::clearHitBoxes()
{
    tiltBox = calGroupBox = calMinusBox = calPlusBox = viewToggleBox = {};
}

// Limits the count before it reaches the code that reads the arrays: -1 gives 0 and 5000 gives
// 2048.
int SpectrumAnalyzer::validBins() const
{
    // The arrays hold kMaxBins values, whatever the field says.
    return juce::jlimit (0, kMaxBins, numBins);
}

void SpectrumAnalyzer::paint (juce::Graphics& g)
{
    // The grid walks down from 0 dB to the floor: it needs a finite floor in range.
    floorDb = spectrumscale::limitFloorDb (floorDb);
    const auto area = layout();
    const auto plot = area.plot;

    // Comes before the early return, so the curve layout still shows its panel when there is too
    // little room or no data.
    if (! singleHud)
        drawPanel (g, plot);

    if (! area.drawable || numBins < 2)
    {
        // The header is not drawn on this path, so the boxes of an earlier paint must not stay
        // clickable.
        clearHitBoxes();
        return;
    }

    // One grid serves both the lines and the bar labels, so they show the same levels. In the bar
    // layout the lines are drawn without labels here, because drawBarLevelLabels puts its own on
    // top of the bars.
    const auto grid = spectrumscale::levelGrid (plot.getHeight(), floorDb);
    spectrumgrid::drawLevelGrid (g, plot, grid, floorDb, ! singleHud);
    spectrumgrid::drawFrequencyLines (g, plot);
    drawFrequencyLabels (g, plot);

    if (singleHud)
    {
        drawBars (g, plot);
        drawBarLevelLabels (g, plot, grid);
    }
    else
    {
        drawCurves (g, plot);
    }

    // Must be worked out afresh on each paint: the tilt text and the component's width move the
    // controls.
    const auto header = headerLayout (area.content, plot);
    tiltBox = header.tilt;
    calGroupBox = header.calGroup;
    calMinusBox = header.calMinus;
    calPlusBox = header.calPlus;
    viewToggleBox = header.view;
    drawHeader (g, area, header);

    drawHoverReadout (g, plot);
}

void SpectrumAnalyzer::drawPanel (juce::Graphics& g, juce::Rectangle<int> plot) const
{
    vorn::fillViewPanel (g, vorn::viewPanelArea (getLocalBounds(), false), kPanelSeed);
    g.setColour (colours::kPlotBackground);
    g.fillRect (plot);
}

void SpectrumAnalyzer::drawFrequencyLabels (juce::Graphics& g, juce::Rectangle<int> plot) const
{
    // The 2 px gap and 13 px height fit in the 16 rows that layout() keeps below the plot. A label
    // reaches 16 px to either side of its column, and so may stick out past the plot's edges.
    constexpr int kHalfWidth = 16, kGap = 2, kHeight = 13;
    g.setFont (spectrumgrid::labelFont());
    g.setColour (spectrumgrid::kFrequencyLabelColour);

    for (const auto& mark : spectrumscale::kFrequencyMarks)
    {
        const int x = spectrumscale::columnOf (mark.hz, (float) plot.getX(), (float) plot.getWidth());
        g.drawText (mark.label,
                    juce::Rectangle<int> (x - kHalfWidth, plot.getBottom() + kGap, 2 * kHalfWidth, kHeight),
                    juce::Justification::centred,
                    false);
    }
}

void SpectrumAnalyzer::drawCurves (juce::Graphics& g, juce::Rectangle<int> plot) const
{
    const int bins = validBins();
    // The closed path runs along the bottom of the plot, which gives the fill its area. The stroke
    // below uses the same path, so it follows the sides and the bottom as well as the curve.
    const auto outline =
        spectrumscale::curvePath (spectrum, bins, sampleRate, tiltDbPerOct, calDb, floorDb, plot, true);

    g.setGradientFill (curveGradient (plot, colours::kCurveFillAlpha));
    g.fillPath (outline);
    g.setGradientFill (curveGradient (plot, 0xff));
    g.strokePath (outline, juce::PathStrokeType (kCurveStroke));

    g.setColour (colours::kPeakHold);
    // Left open, so only the held levels are traced, with no line along the floor. Drawn last to
    // stay visible over the fill.
    g.strokePath (spectrumscale::curvePath (peakHold, bins, sampleRate, tiltDbPerOct, calDb, floorDb, plot, false),
                  juce::PathStrokeType (1.0f));
}

void SpectrumAnalyzer::drawBars (juce::Graphics& g, juce::Rectangle<int> plot) const
{
    const int bins = validBins();
    const float barWidth = (float) plot.getWidth() / (float) kBarCount;
    const float span = spectrumscale::kTopDb - floorDb;
    const auto bottom = (float) plot.getBottom();
    // Expects a level already limited to the axis: the floor gives 0 and the top gives the full
    // plot height.
    const auto heightOf = [&] (float clampedLevel)
    { return (clampedLevel - floorDb) * (float) plot.getHeight() / span; };

    for (int i = 0; i < kBarCount; ++i)
    {
        // The half step samples the middle of the bar's band. Bar 0 sits at 1/128 of the axis,
        // about 21 Hz.
        const float centre = spectrumscale::frequencyAt (((float) i + 0.5f) / (float) kBarCount);
        // Each edge is computed from the bar's index rather than by adding up widths, so rounding
        // errors do not build up and one bar's right edge is the next one's left edge.
        const int x0 = vorn::roundHalfAway ((float) plot.getX() + (float) i * barWidth);
        const int x1 = vorn::roundHalfAway ((float) plot.getX() + (float) (i + 1) * barWidth);
        const auto barX = (float) (x0 + 1);
        // One pixel is left free on each side, so a 10 px slot holds an 8 px bar. In slots of 3 px
        // or less the bar is still 1 px wide.
        const auto barW = (float) juce::jmax (1, x1 - x0 - 2);

        // The band is as wide as one bar, so neighbouring bars together cover the axis.
        const float level = displayLevelDb (spectrum, bins, sampleRate, centre, kBarBandOct, tiltDbPerOct, calDb);
        const float barHeight = heightOf (spectrumscale::clampLevel (level, floorDb));

        if (barHeight > kBarMinimumHeight)
        {
            g.setColour (barColour (centre));
            g.fillRect (juce::Rectangle<float> (barX, bottom - barHeight, barW, barHeight));
        }

        const float held = spectrumscale::clampLevel (
            displayLevelDb (peakHold, bins, sampleRate, centre, kBarBandOct, tiltDbPerOct, calDb), floorDb);

        // The margin above the floor keeps silent bands from showing a row of ticks along the
        // bottom.
        if (held > floorDb + kTickAboveFloorDb)
        {
            g.setColour (vorn::palette::kGold);
            // The tick is 2 px high and starts 1 px above the held level, which puts its middle on
            // that level.
            g.fillRect (juce::Rectangle<float> (barX, bottom - heightOf (held) - 1.0f, barW, 2.0f));
        }
    }
}

// Runs after drawBars, and the translucent backing keeps the numbers readable where a bar passes
// behind them. The 6 px raise is half the box height, so each box is centred on its level.
void SpectrumAnalyzer::drawBarLevelLabels (juce::Graphics& g,
                                           juce::Rectangle<int> plot,
                                           const spectrumscale::LevelGrid& grid) const
{
    constexpr int kInset = 2, kRaise = 6, kPadding = 5, kHeight = 12;
    constexpr float kCorner = 2.0f;
    const auto font = spectrumgrid::labelFont();
    g.setFont (font);

    for (const int value : grid)
    {
        const juce::String label (value);
        const int y = vorn::roundHalfAway (spectrumscale::levelY (
                          (float) value, floorDb, (float) plot.getY(), (float) plot.getHeight())) -
                      kRaise;
        const juce::Rectangle<int> box (plot.getX() + kInset, y, vorn::textWidth (font, label) + kPadding, kHeight);

        g.setColour (colours::kBarLabelBacking);
        g.fillRoundedRectangle (box.toFloat(), kCorner);
        g.setColour (colours::kBarLabel);
        g.drawText (label, box, juce::Justification::centred, false);
    }
}

// Places the items from left to right, each from the measured width of the one before, while the
// layout toggle and the legend are placed from the right edge. It only measures; drawing is left
// to drawHeader.
SpectrumAnalyzer::Header SpectrumAnalyzer::headerLayout (juce::Rectangle<int> content, juce::Rectangle<int> plot) const
{
    const auto header = headerFont();
    const auto width = [&header] (const juce::String& text) { return vorn::textWidth (header, text); };

    Header row;
    // Centres the 18 px row in the header: with 24 px of header the row starts 3 px below the
    // content's top.
    row.ty = content.getY() + (juce::jmin (kHeaderHeight, content.getHeight()) - kRowHeight) / 2;
    const int ty = row.ty;

    const int titleWidth = vorn::textWidth (vorn::panelTitleFont(), kTitle);
    row.title = { plot.getX(), ty, titleWidth + 4, kRowHeight };

    row.tiltLabel = spectrumrules::tiltText (tiltDbPerOct);
    const int tiltX = plot.getX() + titleWidth + 20;
    const int tw = width (row.tiltLabel);
    // The clickable box covers the text and the arrow. For a text 100 px wide the arrow spans
    // 105.5 to 112.5 from the box's left, and the box ends at 116.
    row.tilt = { tiltX, ty, tw + 16, kRowHeight };
    row.tiltText = { tiltX, ty, tw + 2, kRowHeight };
    row.arrowX = (float) (tiltX + tw + 9);

    const int calX = tiltX + tw + 34;
    const int calWidth = width (kCalLabel);
    row.calLabel = { calX, ty, calWidth + 2, kRowHeight };
    row.calMinus = { calX + calWidth + 6, ty, width (kCalMinus) + 4, kRowHeight };
    // Measured from the widest text instead of the current one, so the plus button stays under the
    // mouse while repeated clicks change the value.
    row.calValue = { row.calMinus.getRight(), ty, width (kWidestCal) + 8, kRowHeight };
    row.calPlus = { row.calValue.getRight(), ty, row.calMinus.getWidth(), kRowHeight };
    // Spans the label, both buttons and the value. The wheel handler uses it as the area where
    // scrolling changes the calibration instead of the floor.
    row.calGroup = { calX, ty, row.calPlus.getRight() - calX, kRowHeight };

    const int viewWidth = vorn::textWidth (viewFont(), kViewText) + 20;
    row.view = { plot.getRight() - viewWidth, ty - 1, viewWidth, kRowHeight + 2 };

    // The legend is the first thing a narrow view drops.
    const int highs = width (kLegendHighs), mids = width (kLegendMids), bass = width (kLegendBass);
    const int viewX = row.view.getX();
    // The bass swatch, the leftmost mark, starts 88 px plus the three text widths left of the
    // toggle. Asking for 100 and a further 12 therefore leaves at least 24 px between it and the
    // plus button.
    row.legend = viewX - (highs + mids + bass) - 100 >= row.calPlus.getRight() + 12;
    // These boxes are filled in even when the legend does not fit; drawHeader checks `legend`
    // before using them. The 28 px steps leave room for the swatch in front of each following
    // text.
    row.highs = { viewX - 16 - (highs + 4), ty, highs + 4, kRowHeight };
    row.mids = { row.highs.getX() - mids - 28, ty, mids + 4, kRowHeight };
    row.bass = { row.mids.getX() - bass - 28, ty, bass + 4, kRowHeight };
    return row;
}

void SpectrumAnalyzer::drawHeader (juce::Graphics& g, const Layout& area, const Header& header) const
{
    if (singleHud)
    {
        // The bar layout has no panel behind it, so a translucent band backs the header. It
        // reaches 4 px past the content at the sides and 2 px above and below the header, which
        // tints the top two rows of the plot.
        g.setColour (colours::kHeaderBand);
        g.fillRect (
            area.content.getX() - 4, area.content.getY() - 2, area.content.getWidth() + 8, area.headerHeight + 4);
    }

    vorn::drawPanelTitle (g, header.title, kTitle, {});

    g.setFont (headerFont());
    // Hover is tested against the whole tilt box, arrow included, the same area that reacts to a
    // click.
    g.setColour (header.tilt.contains (hoverPos) ? vorn::palette::kOffWhite : vorn::palette::kGrey);
    g.drawText (header.tiltLabel, header.tiltText, juce::Justification::centredLeft, false);

    const auto ty = (float) header.ty;
    juce::Path arrow;
    arrow.addTriangle (header.arrowX - 3.5f, ty + 7.0f, header.arrowX + 3.5f, ty + 7.0f, header.arrowX, ty + 12.0f);
    g.setColour (vorn::palette::kGold);
    g.fillPath (arrow);

    drawCalGroup (g, header);
    drawViewToggle (g, header);

    if (header.legend)
        drawLegend (g, header);
}

void SpectrumAnalyzer::drawCalGroup (juce::Graphics& g, const Header& header) const
{
    g.setFont (headerFont());
    g.setColour (vorn::palette::kGrey);
    g.drawText (kCalLabel, header.calLabel, juce::Justification::centredLeft, false);

    const auto drawButton = [&] (const char* text, juce::Rectangle<int> box)
    {
        // Reads the font set before the lambda and changes the colour, so the value text between
        // the two buttons has to set its own colour again.
        g.setColour (box.contains (hoverPos) ? vorn::palette::kGold : vorn::palette::kOffWhite);
        g.drawText (text, box, juce::Justification::centred, false);
    };

    drawButton (kCalMinus, header.calMinus);
    g.setColour (vorn::palette::kGold);
    g.drawText (spectrumrules::calValueText (calDb), header.calValue, juce::Justification::centred, false);
    drawButton (kCalPlus, header.calPlus);
}

void SpectrumAnalyzer::drawViewToggle (juce::Graphics& g, const Header& header) const
{
    // Both branches leave the outline colour set for the drawRect that follows; the hover fill has
    // to come first or it would cover the outline.
    if (header.view.contains (hoverPos))
    {
        g.setColour (colours::kViewHoverFill);
        g.fillRect (header.view);
        g.setColour (colours::kViewHoverOutline);
    }
    else
    {
        g.setColour (colours::kViewIdleOutline);
    }

    g.drawRect (header.view, 1);
    g.setFont (viewFont());
    g.setColour (vorn::palette::kOffWhite);
    g.drawText (kViewText, header.view, juce::Justification::centred, false);
}

void SpectrumAnalyzer::drawLegend (juce::Graphics& g, const Header& header) const
{
    g.setFont (headerFont());
    drawSwatchedText (g, header.highs, kLegendHighs, vorn::palette::kGrey);
    drawSwatchedText (g, header.mids, kLegendMids, vorn::palette::kOffWhite);
    drawSwatchedText (g, header.bass, kLegendBass, vorn::palette::kPink);
}

// Shows the frequency and the level at the mouse column. The level comes from the spectrum, not
// from the peak hold or from the mouse's height in the plot.
void SpectrumAnalyzer::drawHoverReadout (juce::Graphics& g, juce::Rectangle<int> plot) const
{
    // The position (-1, -1) lies outside the plot, so nothing is drawn once the mouse has left.
    // Passing this test also means that the plot's width is not 0 in the division below.
    if (! plot.contains (hoverPos))
        return;

    const int hx = hoverPos.x;
    const int bins = validBins();
    const float freq = spectrumscale::frequencyAt ((float) (hx - plot.getX()) / (float) plot.getWidth());
    // Uses the curve's band width in the bar layout too, so the figure is not read from the bar's
    // own band.
    const float mag = vorn::bandEnergyMag (spectrum, bins, sampleRate, freq, spectrumscale::kCurveBandOct);
    // Below the limit of levelReadoutText, so a level left at this value is shown as "-INF DB".
    float level = kSilentReadoutDb;

    if (! (mag <= spectrumscale::kSilentMag))
    {
        const float shown = displayLevelOfMag (mag, freq, tiltDbPerOct, calDb);
        // A level that is not a number fails the comparison and also becomes the silent value.
        // Anything above 48 dB is shown as 48.
        level = shown > kSilentReadoutDb ? juce::jmin (shown, kLoudestReadoutDb) : kSilentReadoutDb;
    }

    spectrumgrid::drawCursor (g, hx, plot);

    // Moves the box to the left of the cursor when it would cross the plot's right edge. With that
    // edge at 500, column 368 puts the box at 376 to 500, while column 369 puts it at 237 to 361.
    const int boxX = hx + kReadoutFlipWidth > plot.getRight() ? hx - kReadoutFlipWidth : hx + kReadoutGap;
    const juce::Rectangle<int> box (boxX, plot.getY() + 6, kReadoutWidth, kReadoutHeight);
    g.setColour (colours::kReadoutFill);
    g.fillRect (box);
    g.setColour (colours::kReadoutOutline);
    g.drawRect (box, 1);

    g.setFont (vorn::monoFont (10.0f, 0.0f, true));
    g.setColour (vorn::palette::kOffWhite);
    g.drawText (spectrumscale::frequencyReadoutText (freq),
                juce::Rectangle<int> (box.getX() + 6, box.getY() + 2, 112, 15),
                juce::Justification::centredLeft,
                true);

    g.setFont (vorn::monoFont (10.0f, 0.0f, false));
    g.setColour (vorn::palette::kGold);
    g.drawText (spectrumrules::levelReadoutText (level),
                juce::Rectangle<int> (box.getX() + 5, box.getY() + 17, 114, 17),
                juce::Justification::centredLeft,
                true);
}

// Stores the limited value before the callback runs, so a listener that reads the field sees the
// same number it is given. The callback also fires when the value is already at its limit and does
// not change.
void SpectrumAnalyzer::changeCal (float stepDb)
{
    calDb = spectrumrules::steppedCal (calDb, stepDb);

    if (onCalChanged)
        onCalChanged (calDb);

    repaint();
}

void SpectrumAnalyzer::mouseMove (const juce::MouseEvent& e)
{
    // Only the position is stored. The highlights and the read-out are worked out from it in
    // paint(), so each move needs a repaint.
    hoverPos = e.getPosition();
    repaint();
}

void SpectrumAnalyzer::mouseExit (const juce::MouseEvent&)
{
    hoverPos = { -1, -1 };
    repaint();
}

// Tests the boxes of the last paint; before the first one they are empty and no click has an
// effect. The toggle is tested first and so wins wherever boxes overlap. Clicks on the calibration
// label or its value do nothing.
void SpectrumAnalyzer::mouseDown (const juce::MouseEvent& e)
{
    const auto pos = e.getPosition();

    if (viewToggleBox.contains (pos))
    {
        // The editor switches the layout and repaints.
        if (onToggleView)
            onToggleView();
    }
    else if (calPlusBox.contains (pos))
    {
        changeCal (spectrumrules::kCalStepDb);
    }
    else if (calMinusBox.contains (pos))
    {
        changeCal (-spectrumrules::kCalStepDb);
    }
    else if (tiltBox.contains (pos))
    {
        tiltDbPerOct = spectrumrules::nextTilt (tiltDbPerOct);

        if (onTiltChanged)
            onTiltChanged (tiltDbPerOct);

        repaint();
    }
}

// Over the calibration group the wheel steps the calibration; anywhere else it moves the floor,
// also outside the plot.
void SpectrumAnalyzer::mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel)
{
    constexpr float kWheelDeadZone = 0.0001f;
    // A wheel move of 0.25 shifts the floor by 6 dB, for example from -60 to -54. The old floor is
    // limited before the shift as well as after it, so a value that is not a number cannot carry
    // over.
    constexpr float kFloorDbPerWheelUnit = 24.0f;
    const float dy = wheel.deltaY;

    if (calGroupBox.contains (e.getPosition()))
    {
        if (std::abs (dy) > kWheelDeadZone)
        {
            // Only the direction counts here: each wheel event is one step, however large its
            // delta. The dead zone keeps events with almost no vertical movement from counting as
            // a step down.
            changeCal (dy > 0.0f ? spectrumrules::kCalStepDb : -spectrumrules::kCalStepDb);
            return;
        }
    }
    else
    {
        // The editor reads the floor on its own when it reloads the overlay.
        floorDb = spectrumscale::limitFloorDb (spectrumscale::limitFloorDb (floorDb) + dy * kFloorDbPerWheelUnit);
    }

    repaint();
}

/*
 * Paints the spectra of several tracks over a shared grid and turns clicks on their labels into
 * hiding or showing a track. Each paint reads the tracks that addTrack() has appended and builds
 * the picture from back to front: grid, clash columns, curves, frequency labels, then chips or
 * callouts, with the cursor read-out on top. Visibility is held twice, as a flag on the track for
 * painting and as a key in hiddenKeys. The keys outlive the track list, and addTrack() sets each
 * new flag from them.
 */
#include "MultiTrackOverlay.h"

#include "ClashDetection.h"
#include "SpectrumGrid.h"
#include "SpectrumScale.h"
#include "ViewText.h"
#include "kit/Fonts.h"
#include "kit/Palette.h"
#include "kit/SpectrumHelpers.h"

#include <algorithm>

namespace
{
namespace colours
{
    const juce::Colour kPlotBackground = vorn::palette::kPlot;
    const juce::Colour kNotice = vorn::palette::kGrey;
    const juce::Colour kClashColumn = vorn::palette::kOrange.withAlpha ((juce::uint8) 0x14);
    const juce::Colour kClash = vorn::palette::kOrange; // top bar and band label
    constexpr juce::uint8 kCurveFillAlpha = 0x1a;
    constexpr juce::uint8 kRelayOutlineAlpha = 0xe5;
} // namespace colours

constexpr int kFrequencyLabelRows = 16; // under the plot
constexpr int kMinimumHeight = 26;      // below it only the plot background is drawn
constexpr int kNoticeInset = 12;
constexpr int kNoticeLines = 2;
constexpr float kMainStroke = 2.0f;
constexpr float kRelayStroke = 1.4f;
constexpr int kLabelInsetX = 6, kLabelInsetY = 4; // the label stage's area inside the plot

// Clash bands.
constexpr int kClashBarHeight = 2;
// The label's top is 14 px above the plot's bottom and it is 12 px high, so 2 px stay free below
// it. Its width is fixed and may exceed its band's column.
constexpr int kClashLabelInset = 3, kClashLabelRaise = 14, kClashLabelWidth = 52, kClashLabelHeight = 12;

constexpr const char* kHint = "ADD 'VELTRIX RELAY' TO OTHER TRACKS TO COMPARE THEM HERE";

juce::Font noticeFont()
{
    return vorn::monoFont (10.5f, 0.1f, false);
}

juce::Font clashLabelFont()
{
    return vorn::monoFont (9.0f, 0.12f, true);
}

// A band's column: its edges at b x w / 26 rounded half away from zero, at least 1 px wide.
juce::Range<int> clashColumn (int band, int width)
{
    // The cast comes first so that the division is not an integer one. A band's right edge uses
    // the same formula as the next band's left edge: at width 100, band 0 covers 0 to 4 and band 1
    // covers 4 to 8. At width 10, band 0 would run from 0 to 0 and is widened to 1 px.
    const int x0 = vorn::roundHalfAway ((double) band * width / vorn::kClashBands);
    const int x1 = vorn::roundHalfAway ((double) (band + 1) * width / vorn::kClashBands);
    return juce::Range<int>::withStartAndLength (x0, juce::jmax (1, x1 - x0));
}
} // namespace

MultiTrackOverlay::MultiTrackOverlay()
{
    // The editor reloads every track on every tick: with this room the reload never allocates.
    tracks.reserve (kReservedTracks);
    // The label stage names nine tracks at most, so the zones stay within this room.
    hitZones.reserve (kReservedTracks);
    clashCurves.reserve (kReservedTracks);
}

MultiTrackOverlay::~MultiTrackOverlay() = default;

void MultiTrackOverlay::addTrack (const juce::String& name,
                                  const float* mags,
                                  double sampleRate,
                                  juce::Colour colour,
                                  const juce::String& key,
                                  bool isRelay)
{
    auto& track = tracks.emplace_back();
    track.name = name;
    track.colour = colour;
    track.sampleRate = sampleRate;
    // No count is passed in, so a non-null `mags` must point to at least kMaxBins values.
    track.numBins = kMaxBins;

    // A caller without magnitudes leaves a silent curve rather than a read through null.
    if (mags != nullptr)
        std::copy_n (mags, kMaxBins, track.spectrum);

    track.isMain = ! isRelay;

    // Nothing here resets this count: whoever clears `tracks` must zero it too, or the hint and
    // the clash key follow an old number.
    if (isRelay)
        ++relayTrackCount;

    // Tracks added without a key hide by name, so two of them with the same name are hidden
    // together at the next reload.
    track.key = key.isEmpty() ? name : key;
    track.visible = hiddenKeys.count (track.key) == 0;
}

void MultiTrackOverlay::mouseMove (const juce::MouseEvent& e)
{
    // The plot starts at the component's origin, so this position needs no conversion before the
    // read-out uses it.
    hoverPos = e.getPosition();
    repaint();
}

void MultiTrackOverlay::mouseExit (const juce::MouseEvent&)
{
    // A negative position makes drawCursorReadout() return before it draws the line or the box.
    hoverPos = { -1, -1 };
    repaint();
}

void MultiTrackOverlay::mouseDown (const juce::MouseEvent& e)
{
    const auto pos = e.getPosition();

    // Where labels overlap, the first zone in the list takes the click.
    for (const auto& zone : hitZones)
    {
        // Zones come from the last paint; the tracks may have been reloaded since.
        if (! zone.area.contains (pos) || zone.trackIndex >= tracks.size())
            continue;

        auto& track = tracks[zone.trackIndex];

        // The set and the flag change together: the flag serves the next paint, the set carries
        // the choice past the next reload.
        if (track.visible)
            hiddenKeys.insert (track.key);
        else
            hiddenKeys.erase (track.key);

        track.visible = ! track.visible;
        repaint();
        return;
    }
}

void MultiTrackOverlay::paint (juce::Graphics& g)
{
    // The grid walks down from 0 dB to the floor: it needs a finite floor in range.
    floorDb = spectrumscale::limitFloorDb (floorDb);
    // At height 200 the plot gets 184 rows; at height 10 it gets 0 instead of -6.
    const juce::Rectangle<int> plot (0, 0, getWidth(), juce::jmax (0, getHeight() - kFrequencyLabelRows));

    g.setColour (colours::kPlotBackground);
    g.fillRect (plot);

    // This return skips the label stage and leaves old hit zones in place; mouseDown() rejects
    // them because no index is below a track count of 0.
    if (tracks.empty())
    {
        drawNotice (g, plot, emptyStateText());
        return;
    }

    // Past this point the plot has at least 10 rows, 26 less the 16 for the labels.
    if (getHeight() < kMinimumHeight)
        return;

    spectrumgrid::drawLevelGrid (g, plot, spectrumscale::levelGrid (plot.getHeight(), floorDb), floorDb, true);
    spectrumgrid::drawFrequencyLines (g, plot);
    drawClashBands (g, plot);
    drawCurves (g, plot);

    if (relayTrackCount == 0)
        drawNotice (g, plot, kHint);

    drawFrequencyLabels (g);

    // A view of 600 x 200 has a plot of 600 x 184 and a label area of 588 x 176.
    const juce::Rectangle<int> labelArea (
        kLabelInsetX, kLabelInsetY, plot.getWidth() - 2 * kLabelInsetX, plot.getHeight() - 2 * kLabelInsetY);

    if (labelStyle == 1)
        drawCallouts (g, labelArea);
    else
        drawLegend (g, labelArea);

    // This takes the whole plot, not the label area, because hoverPos is measured from the plot's
    // corner.
    drawCursorReadout (g, plot);
}

juce::String MultiTrackOverlay::emptyStateText() const
{
    if (relayGroup < 1)
        return "NO TRACKS YET. ADD VELTRIX RELAY TO YOUR TRACKS";

    // Converted first, since adding an integer to a string literal would offset the pointer
    // instead of appending digits.
    const juce::String group (relayGroup);
    return "NO TRACKS IN RELAY " + group + " YET. ADD VELTRIX RELAY TO A TRACK AND SET IT TO RELAY " + group;
}

void MultiTrackOverlay::drawNotice (juce::Graphics& g, juce::Rectangle<int> plot, const juce::String& text) const
{
    g.setColour (colours::kNotice);
    g.setFont (noticeFont());
    g.drawFittedText (
        text,
        juce::Rectangle<int> (kNoticeInset, 0, juce::jmax (0, plot.getWidth() - 2 * kNoticeInset), plot.getHeight()),
        juce::Justification::centred,
        kNoticeLines);
}

void MultiTrackOverlay::drawClashBands (juce::Graphics& g, juce::Rectangle<int> plot)
{
    // Clearing keeps the capacity, so refilling does not allocate within the reserved room.
    clashCurves.clear();

    for (const auto& track : tracks)
        clashCurves.push_back ({ track.spectrum, validBins (track), track.sampleRate, track.visible, track.isMain });

    const auto clashes = vorn::findClashBands (clashCurves, clashThreshDb, calDb);
    const int plotH = plot.getHeight();
    hatching.begin (plot.getWidth(), plotH);

    for (int b = 0; b < vorn::kClashBands; ++b)
    {
        if (! clashes[(size_t) b])
            continue;

        const auto span = clashColumn (b, plot.getWidth());
        const juce::Rectangle<int> column (span.getStart(), 0, span.getLength(), plotH);
        g.setColour (colours::kClashColumn);
        g.fillRect (column);
        g.setColour (colours::kClash);
        g.fillRect (column.withHeight (kClashBarHeight));

        hatching.addColumn (span);

        // One word per run of clashing bands, at its start.
        if (cbAssist && (b == 0 || ! clashes[(size_t) b - 1]))
        {
            g.setFont (clashLabelFont());
            g.drawText (
                "CLASH",
                juce::Rectangle<int> (
                    span.getStart() + kClashLabelInset, plotH - kClashLabelRaise, kClashLabelWidth, kClashLabelHeight),
                juce::Justification::centredLeft,
                true);
        }
    }

    // The lines are collected in the loop and drawn once here, above all the column fills.
    hatching.draw (g);
}

void MultiTrackOverlay::drawCurves (juce::Graphics& g, juce::Rectangle<int> plot) const
{
    // Later tracks are painted over earlier ones.
    for (const auto& track : tracks)
    {
        if (! track.visible)
            continue;

        const auto outline = spectrumscale::curvePath (
            track.spectrum, validBins (track), track.sampleRate, tiltDbPerOct, calDb, floorDb, plot, true);

        g.setColour (track.colour.withAlpha (colours::kCurveFillAlpha));
        g.fillPath (outline);

        // withAlpha() replaces the colour's own alpha, so the main curve is fully opaque and a
        // relay's outline about 90 %.
        if (track.isMain)
            g.setColour (track.colour.withAlpha ((juce::uint8) 0xff));
        else
            g.setColour (track.colour.withAlpha (colours::kRelayOutlineAlpha));

        g.strokePath (outline, juce::PathStrokeType (track.isMain ? kMainStroke : kRelayStroke));
    }
}

void MultiTrackOverlay::drawFrequencyLabels (juce::Graphics& g) const
{
    // Labels start 2 px below the plot and end 1 px above the view's bottom.
    constexpr int kRise = 14, kWidth = 32, kHeight = 13;
    const int w = getWidth();
    const int y = getHeight() - kRise;
    const auto& marks = spectrumscale::kFrequencyMarks;

    g.setFont (spectrumgrid::labelFont());
    g.setColour (spectrumgrid::kFrequencyLabelColour);

    for (size_t i = 0; i < marks.size(); ++i)
    {
        const int x = spectrumscale::columnOf (marks[i].hz, 0.0f, (float) w);

        // The two ends stay inside the view: "20" starts 1 px right of its line, "20K" ends
        // 1 px inside the right edge.
        if (i == 0)
            g.drawText (marks[i].label,
                        juce::Rectangle<int> (x + 1, y, kWidth, kHeight),
                        juce::Justification::centredLeft,
                        true);
        else if (i == marks.size() - 1)
            g.drawText (marks[i].label,
                        juce::Rectangle<int> (x - 33, y, kWidth, kHeight),
                        juce::Justification::centredRight,
                        true);
        else
            g.drawText (marks[i].label,
                        juce::Rectangle<int> (x - kWidth / 2, y, kWidth, kHeight),
                        juce::Justification::centred,
                        true);
    }
}

float MultiTrackOverlay::levelAt (const TrackData& track, float freqHz) const
{
    // The floor is not applied here, so peakPosition() can compare the result with it.
    return displayLevelDb (
        track.spectrum, validBins (track), track.sampleRate, freqHz, spectrumscale::kCurveBandOct, tiltDbPerOct, calDb);
}

int MultiTrackOverlay::validBins (const TrackData& track) const
{
    // The array holds kMaxBins values, whatever the field says.
    return juce::jlimit (0, kMaxBins, track.numBins);
}

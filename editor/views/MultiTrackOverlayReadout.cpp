// The overlay's cursor read-out: a line at the mouse and a box that lists every shown curve's
// level at the cursor frequency, loudest first.
#include "MultiTrackOverlay.h"

#include "SpectrumGrid.h"
#include "SpectrumScale.h"
#include "ViewText.h"
#include "kit/Fonts.h"
#include "kit/Palette.h"
#include "kit/SpectrumHelpers.h"

#include <algorithm>
#include <cmath>

namespace
{
namespace colours
{
    const juce::Colour kFill = vorn::palette::kBackground.withAlpha ((juce::uint8) 0xe0);
    const juce::Colour kOutline = vorn::palette::kGold.withAlpha ((juce::uint8) 0x73);
    const juce::Colour kHeader = vorn::palette::kOffWhite;
    const juce::Colour kName = vorn::palette::kOffWhite.withAlpha ((juce::uint8) 0xe6);
    const juce::Colour kLevel = vorn::palette::kGold;
} // namespace colours

constexpr float kNoEnergyDb = -199.0f; // a band without energy, also any level that is not finite
constexpr float kInfBelowDb = -198.0f; // levels at or below read "-INF"
constexpr int kBoxWidth = 172;
constexpr int kGap = 10; // between the cursor and a box to its right
constexpr int kLeftmost = 2;
constexpr int kHighestTop = 8;
constexpr int kRowHeight = 13;
constexpr int kRowsTop = 20;      // first row below the box's top
constexpr int kBoxPadding = 24;   // header and margins around the rows
constexpr int kBottomMargin = 26; // the box's bottom stays 2 px inside the plot
constexpr int kSwatch = 7;

juce::Font headerFont()
{
    return vorn::monoFont (10.0f, 0.1f, true);
}

juce::Font rowFont()
{
    return vorn::monoFont (9.5f, 0.06f, false);
}

struct Entry
{
    juce::String name; // as the labels write it
    juce::Colour colour;
    float level = kNoEnergyDb; // display dB
};

juce::String levelText (float level)
{
    return level <= kInfBelowDb ? juce::String ("-INF") : vorn::fixedText (level, 1);
}
} // namespace

void MultiTrackOverlay::drawCursorReadout (juce::Graphics& g, juce::Rectangle<int> area)
{
    const int hx = hoverPos.x;
    const int w = area.getWidth();
    const int plotH = area.getHeight();

    if (hx < 0 || hoverPos.y < 0 || hx >= w || hoverPos.y >= plotH || tracks.empty() || w < 2)
        return;

    const float freq = spectrumscale::frequencyAt ((float) hx / (float) w);
    spectrumgrid::drawCursor (g, hx, area);

    std::vector<Entry> entries;
    entries.reserve (tracks.size());

    for (const auto& track : tracks)
    {
        if (! track.visible)
            continue;

        const float m = vorn::bandEnergyMag (
            track.spectrum, validBins (track), track.sampleRate, freq, spectrumscale::kCurveBandOct);
        // A level that is not finite would print "nan" or "inf" and upset the order.
        const float level =
            m > spectrumscale::kSilentMag ? displayLevelOfMag (m, freq, tiltDbPerOct, calDb) : kNoEnergyDb;
        entries.push_back ({ labelText (track), track.colour, std::isfinite (level) ? level : kNoEnergyDb });
    }

    if (entries.empty())
        return;

    std::stable_sort (
        entries.begin(), entries.end(), [] (const Entry& a, const Entry& b) { return a.level > b.level; });

    const int n = (int) entries.size();
    const int boxX = juce::jmax (kLeftmost, hx + kGap + kBoxWidth <= w ? hx + kGap : hx - kGap - kBoxWidth);
    // Rather than pass the plot's bottom, a tall list rises, even above the plot's top.
    const int boxY = juce::jmin (kHighestTop, plotH - kRowHeight * n - kBottomMargin);
    const juce::Rectangle<int> box (boxX, boxY, kBoxWidth, kRowHeight * n + kBoxPadding);

    g.setColour (colours::kFill);
    g.fillRect (box);
    g.setColour (colours::kOutline);
    g.drawRect (box, 1);

    g.setFont (headerFont());
    g.setColour (colours::kHeader);
    g.drawText (spectrumscale::frequencyReadoutText (freq),
                juce::Rectangle<int> (boxX + 6, boxY + 4, 160, 14),
                juce::Justification::centredLeft,
                true);

    g.setFont (rowFont());

    for (int i = 0; i < n; ++i)
    {
        const auto& entry = entries[(size_t) i];
        const int ry = boxY + kRowsTop + kRowHeight * i;

        g.setColour (entry.colour);
        g.fillRect (boxX + 6, ry + 3, kSwatch, kSwatch);
        g.setColour (colours::kName);
        g.drawText (
            entry.name, juce::Rectangle<int> (boxX + 18, ry, 104, kRowHeight), juce::Justification::centredLeft, true);
        g.setColour (colours::kLevel);
        g.drawText (levelText (entry.level),
                    juce::Rectangle<int> (boxX + 122, ry, 44, kRowHeight),
                    juce::Justification::centredRight,
                    true);
    }
}

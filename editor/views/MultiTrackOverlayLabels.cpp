// The overlay's label stage: a legend of chips, or callout labels that follow each curve's
// loudest region. Either way every label is a hit zone that hides or shows its track.
#include "MultiTrackOverlay.h"

#include "SpectrumScale.h"
#include "ViewText.h"
#include "kit/Fonts.h"
#include "kit/Palette.h"

#include <array>
#include <cmath>
#include <limits>
#include <utility>

namespace
{
constexpr size_t kLabelledTracks = 9; // chips and callouts name the first nine tracks at most

namespace colours
{
    const juce::Colour kChipsBackground = vorn::palette::kBackground.withAlpha ((juce::uint8) 0xb8);
    const juce::Colour kHiddenText = vorn::palette::kGrey.withAlpha ((juce::uint8) 0x66);
    const juce::Colour kStrike = vorn::palette::kGrey;
    const juce::Colour kClashSwatch = vorn::palette::kOrange.withAlpha ((juce::uint8) 0x8c);
    const juce::Colour kCalloutBackground = vorn::palette::kBackground.withAlpha ((juce::uint8) 0xb2);
    constexpr juce::uint8 kLeaderAlpha = 0xd9;
    constexpr float kHiddenSwatchAlpha = 0.4f;
} // namespace colours

namespace chip
{
    constexpr int kTextLimit = 116;
    constexpr int kHeight = 18;
    constexpr int kPadding = 26; // swatch, gaps and the text's margins around the text
    constexpr int kGap = 6;      // between chips
    constexpr int kRowStep = 21;
    constexpr int kSwatch = 8;
    constexpr int kTextX = 14;
    constexpr int kTextTrim = 18; // the text box is the chip less this
    constexpr int kStrikeY = 9;
    constexpr int kBackgroundX = 5, kBackgroundY = 4;
    constexpr int kClashGap = 10;
    constexpr int kClashTextX = 12, kClashTextWidth = 52;
} // namespace chip

namespace callout
{
    constexpr int kMinimumArea = 40;
    constexpr int kPeakPoints = 96;
    constexpr float kAboveFloorDb = 0.5f;
    constexpr size_t kMostAnchors = 65;
    constexpr float kPeakSmoothing = 0.08f;
    constexpr float kAnchorJump = 0.07f;
    constexpr float kLabelSmoothing = 0.1f;
    constexpr float kLabelRise = 26.0f; // label top above the anchor
    constexpr float kHighestLabelY = 6.0f;
    constexpr int kTextLimit = 120;
    constexpr int kBoxPadding = 10;
    constexpr int kBoxHeight = 16;
    constexpr int kLowestFromBottom = 18; // a label's top stays this far above the area's bottom
    constexpr int kLeftmostX = 8;
    constexpr int kRightMargin = 2;
    constexpr int kStackStep = 19; // a label climbing over another ends 3 px above it
    constexpr int kMostPasses = 24;
    constexpr int kPushedToTopY = 5;
    constexpr int kBelowAnchor = 10;
    constexpr float kDotRadius = 2.0f;
    constexpr int kTextInset = 4;
    constexpr float kLightenKeep = 0.8f; // the text keeps 80 % of the colour's distance from white
} // namespace callout

juce::Font chipFont()
{
    return vorn::monoFont (9.5f, 0.1f, false);
}

juce::Font calloutFont()
{
    return vorn::monoFont (9.5f, 0.1f, true);
}

// The labels placed so far in one paint, in placement order.
struct PlacedLabels
{
    std::array<juce::Rectangle<int>, kLabelledTracks> boxes;
    size_t count = 0;
};

// Climbs over the labels already placed: each one the box meets puts it 3 px above that label,
// and checking goes on from there. Earlier labels keep their places. Ends after a pass that
// moved nothing, or after 24 passes. A box pushed to the top goes below its anchor instead,
// without a further check.
juce::Rectangle<int> settle (juce::Rectangle<int> box, const PlacedLabels& placed, float anchorY, int areaBottom)
{
    for (int pass = 0; pass < callout::kMostPasses; ++pass)
    {
        bool moved = false;

        for (size_t k = 0; k < placed.count; ++k)
        {
            if (box.intersects (placed.boxes[k]))
            {
                box.setY (placed.boxes[k].getY() - callout::kStackStep);
                moved = true;
            }
        }

        if (! moved)
            break;
    }

    if (box.getY() <= callout::kPushedToTopY)
        box.setY (juce::jmin ((int) anchorY + callout::kBelowAnchor, areaBottom - callout::kLowestFromBottom));

    return box;
}

// The callout text's colour: each channel moved a fifth of the way to white, truncated; alpha kept.
juce::Colour lightened (juce::Colour c)
{
    const auto channel = [] (juce::uint8 v)
    { return (juce::uint8) (255.0f - callout::kLightenKeep * (float) (255 - v)); };
    return juce::Colour (channel (c.getRed()), channel (c.getGreen()), channel (c.getBlue()), c.getAlpha());
}
} // namespace

struct MultiTrackOverlay::Callout
{
    juce::Rectangle<int> box;
    juce::Point<float> anchor;
    juce::String text;
};

juce::String MultiTrackOverlay::labelText (const TrackData& track)
{
    return track.name.toUpperCase();
}

void MultiTrackOverlay::drawLegend (juce::Graphics& g, juce::Rectangle<int> area)
{
    hitZones.clear();

    struct ChipPos
    {
        juce::Rectangle<int> area;
        size_t trackIndex = 0;
        juce::String text;
    };
    std::array<ChipPos, kLabelledTracks> chips;
    size_t count = 0;

    const auto font = chipFont();
    int x = area.getX();
    int y = area.getY();

    for (size_t i = 0; i < tracks.size() && i < kLabelledTracks; ++i)
    {
        auto text = labelText (tracks[i]);
        const int tw = juce::jmin (vorn::textWidth (font, text), chip::kTextLimit);

        // A chip that is first in its row stays there, however wide.
        if (x + tw + chip::kPadding > area.getRight() && x > area.getX())
        {
            y += chip::kRowStep;
            x = area.getX();
        }

        chips[count++] = { { x, y, tw + chip::kPadding, chip::kHeight }, i, std::move (text) };
        x += tw + chip::kPadding + chip::kGap;
    }

    if (count == 0)
        return;

    auto background = chips[0].area;
    for (size_t c = 1; c < count; ++c)
        background = background.getUnion (chips[c].area);

    g.setColour (colours::kChipsBackground);
    g.fillRect (background.expanded (chip::kBackgroundX, chip::kBackgroundY));
    g.setFont (font);

    for (size_t c = 0; c < count; ++c)
    {
        const auto& [box, index, text] = chips[c];
        const auto& track = tracks[index];
        hitZones.push_back ({ box, index });

        g.setColour (track.colour.withMultipliedAlpha (track.visible ? 1.0f : colours::kHiddenSwatchAlpha));
        g.fillRect (box.getX() + 2, box.getY() + 5, chip::kSwatch, chip::kSwatch);

        const int textWidth = box.getWidth() - chip::kTextTrim;
        g.setColour (track.visible ? vorn::palette::kOffWhite : colours::kHiddenText);
        g.drawText (text,
                    juce::Rectangle<int> (box.getX() + chip::kTextX, box.getY(), textWidth, chip::kHeight),
                    juce::Justification::centredLeft,
                    true);

        if (! track.visible)
        {
            g.setColour (colours::kStrike);
            g.fillRect (juce::Rectangle<float> ((float) (box.getX() + chip::kTextX),
                                                (float) (box.getY() + chip::kStrikeY),
                                                juce::jmin (font.getStringWidthFloat (text), (float) textWidth),
                                                1.0f));
        }
    }

    // The key to the orange bands, once two relays exist (shown or hidden); not a click target.
    if (relayTrackCount > 1)
    {
        const auto& last = chips[count - 1].area;
        const int fitsRight = last.getRight() + chip::kClashGap + chip::kClashTextX + chip::kClashTextWidth;
        const auto at = fitsRight <= area.getRight() ? juce::Point<int> (last.getRight() + chip::kClashGap, last.getY())
                                                     : juce::Point<int> (area.getX(), last.getY() + chip::kRowStep);

        g.setColour (colours::kClashSwatch);
        g.fillRect (at.x, at.y + 5, chip::kSwatch, chip::kSwatch);
        g.setColour (vorn::palette::kOffWhite);
        g.drawText ("CLASH",
                    juce::Rectangle<int> (at.x + chip::kClashTextX, at.y, chip::kClashTextWidth, chip::kHeight),
                    juce::Justification::centredLeft,
                    true);
    }
}

void MultiTrackOverlay::drawCallouts (juce::Graphics& g, juce::Rectangle<int> area)
{
    hitZones.clear();

    if (area.getWidth() < callout::kMinimumArea || area.getHeight() < callout::kMinimumArea)
        return;

    g.setFont (calloutFont());
    PlacedLabels placed;

    for (size_t i = 0; i < tracks.size() && i < kLabelledTracks; ++i)
    {
        const auto& track = tracks[i];

        // A hidden track has no callout: "Show all" or the chips bring it back.
        if (! track.visible)
            continue;

        const auto peak = peakPosition (track);

        if (! peak.has_value())
            continue;

        const auto label = placeCallout (track, *peak, area);
        const auto box = settle (label.box, placed, label.anchor.y, area.getBottom());
        placed.boxes[placed.count++] = box;
        hitZones.push_back ({ box, i });

        // The leader meets the box's bottom edge when the box is above the anchor, else its top.
        const auto centreX = (float) (box.getX() + box.getWidth() / 2);
        const bool above = box.getBottom() <= (int) label.anchor.y;
        g.setColour (track.colour.withAlpha (colours::kLeaderAlpha));
        g.drawLine (label.anchor.x, label.anchor.y, centreX, (float) (above ? box.getBottom() : box.getY()), 1.0f);
        g.fillEllipse (label.anchor.x - callout::kDotRadius,
                       label.anchor.y - callout::kDotRadius,
                       2.0f * callout::kDotRadius,
                       2.0f * callout::kDotRadius);

        g.setColour (colours::kCalloutBackground);
        g.fillRect (box);
        g.setColour (lightened (track.colour));
        g.drawText (label.text, box.reduced (callout::kTextInset, 0), juce::Justification::centredLeft, true);
    }
}

std::optional<float> MultiTrackOverlay::peakPosition (const TrackData& track) const
{
    float bestT = 0.0f;
    float best = -std::numeric_limits<float>::infinity();

    for (int j = 0; j < callout::kPeakPoints; ++j)
    {
        const float t = (float) j / (float) (callout::kPeakPoints - 1);
        const float level = levelAt (track, spectrumscale::frequencyAt (t));

        // Only a strictly louder point moves the peak: the first of equals wins.
        if (level > best)
        {
            best = level;
            bestT = t;
        }
    }

    if (! (best > floorDb + callout::kAboveFloorDb))
        return std::nullopt;

    return bestT;
}

MultiTrackOverlay::CalloutAnchor& MultiTrackOverlay::anchorFor (const juce::String& key)
{
    // Keys of tracks long gone stay until the map is full; then every callout starts afresh.
    if (calloutAnchors.size() >= callout::kMostAnchors)
        calloutAnchors.clear();

    return calloutAnchors[key];
}

MultiTrackOverlay::Callout
MultiTrackOverlay::placeCallout (const TrackData& track, float peakT, juce::Rectangle<int> area)
{
    // By key, not name: relays nobody has renamed share the name "Track", and a shared entry
    // would drag every such label to the average of their peaks.
    auto& state = anchorFor (track.key);

    // The peak estimate follows slowly; the anchor jumps only when it has moved far enough.
    state.smoothT = state.smoothT < 0.0f ? peakT : state.smoothT + (peakT - state.smoothT) * callout::kPeakSmoothing;

    if (state.anchorT < 0.0f || std::abs (state.smoothT - state.anchorT) > callout::kAnchorJump)
        state.anchorT = state.smoothT;

    // On the label area's own level scale: the plot's scale inset by the area's margins.
    const float level = levelAt (track, spectrumscale::frequencyAt (state.anchorT));
    const juce::Point<float> anchor (
        (float) area.getX() + state.anchorT * (float) area.getWidth(),
        spectrumscale::levelY (level, floorDb, (float) area.getY(), (float) area.getHeight()));

    const float target = juce::jmin (juce::jmax (anchor.y - callout::kLabelRise, callout::kHighestLabelY),
                                     (float) (area.getBottom() - callout::kLowestFromBottom));
    state.labelY = state.labelY < 0.0f ? target : state.labelY + (target - state.labelY) * callout::kLabelSmoothing;

    auto text = labelText (track);
    const int tw = juce::jmin (vorn::textWidth (calloutFont(), text), callout::kTextLimit);
    const int bw = tw + callout::kBoxPadding;
    int x = (int) anchor.x - bw / 2;
    x = x < callout::kLeftmostX
            ? callout::kLeftmostX
            : juce::jmin (x, juce::jmax (callout::kLeftmostX, area.getRight() - bw - callout::kRightMargin));

    return { { x, (int) state.labelY, bw, callout::kBoxHeight }, anchor, std::move (text) };
}

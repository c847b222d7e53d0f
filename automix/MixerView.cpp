/*
 * Draws the frame of the auto-mixer page and turns mouse events into lock and gain callbacks. A
 * paint cuts the header off a column and hands what is left to one of three body painters, which
 * also refresh the hit boxes. The handlers test the boxes of the latest paint by row index, so
 * painters and handlers must agree on the order of the rows. A fader press stores the drag state,
 * later drags update it, and the release ends it.
 */
#include "MixerView.h"

#include "automix/MixerText.h"
#include "automix/MixerViewStyle.h"
#include "editor/views/ViewPanel.h"

using namespace automix::mixerstyle;

namespace
{
const juce::String kBetaNotice{ "  THE ONLY PART OF VELTRIX THAT CHANGES YOUR AUDIO. OFF UNTIL YOU TURN IT ON." };
const juce::String kOtherDriver{ "ANOTHER VELTRIX INSTANCE IS DRIVING THESE RELAYS; THIS ONE SUGGESTS ONLY" };
const juce::String kNoRelays{
    "NO ACTIVE RELAYS IN THIS GROUP; DROP AN VELTRIX RELAY ON A TRACK AND MATCH ITS RELAY NUMBER"
};

constexpr int kBetaBand = 18;
constexpr int kBadgeWidth = 44;
constexpr int kInfoBand = 16;
constexpr int kWarningBand = 14;
constexpr int kEmptyTextHeight = 40;

// Manual wins over autoOn, just as paint picks the strips without looking at autoOn.
juce::String modeText (bool manual, bool autoOn)
{
    if (manual)
        return "MANUAL: DRAG FADERS, DOUBLE-CLICK = 0";

    return autoOn ? "AUTO ON: APPLYING SUGGESTIONS" : "AUTO OFF: SUGGESTIONS ONLY";
}

void paintBetaStrip (juce::Graphics& g, juce::Rectangle<int> strip, int areaWidth)
{
    // The cast selects the 0 to 255 overload of withAlpha; a plain int would be ambiguous with the
    // float one.
    g.setColour (vorn::palette::kOrange.withAlpha ((juce::uint8) 0x24));
    g.fillRect (kMarginX, strip.getY(), areaWidth, strip.getHeight());

    // The limits keep the badge inside a narrow or flat strip, so the width left for the notice
    // cannot go below 0.
    const juce::Rectangle<int> badge (
        kMarginX, strip.getY() + 2, juce::jmin (areaWidth, kBadgeWidth), juce::jmax (0, strip.getHeight() - 4));
    g.setColour (vorn::palette::kOrange);
    g.fillRect (badge);
    drawLabel (
        g, "BETA", badge, vorn::monoFont (8.0f, 0.16f, true), vorn::palette::kOffWhite, juce::Justification::centred);

    drawLabel (g,
               kBetaNotice,
               { badge.getRight(), strip.getY(), areaWidth - badge.getWidth(), strip.getHeight() },
               vorn::monoFont (8.5f, 0.1f, false),
               vorn::palette::kOffWhite,
               juce::Justification::centredLeft);
}
} // namespace

MixerView::~MixerView() = default;

void MixerView::paint (juce::Graphics& g)
{
    const int areaWidth = juce::jmax (0, getWidth() - 2 * kMarginX);
    vorn::ViewColumn area ({ kMarginX, kMarginY, areaWidth, getHeight() - 2 * kMarginY });

    // The header must come first: it takes its bands from the same column, so the body starts
    // below it, and 18 pixels lower while the warning shows.
    paintHeader (g, area, areaWidth);

    // The test for no rows also protects paintStrips, whose layout divides by the number of rows.
    if (rows.empty())
        paintEmpty (g, area, areaWidth);
    else if (manual)
        paintStrips (g, area, areaWidth);
    else
        paintTable (g, area, areaWidth);
}

void MixerView::paintHeader (juce::Graphics& g, vorn::ViewColumn& area, int areaWidth)
{
    paintBetaStrip (g, area.takeTop (kBetaBand), areaWidth);
    area.takeTop (5);

    const auto info = area.takeTop (kInfoBand);
    const auto mixRef = hasMixRef ? automix::levelText (mixRefLufs) + " LUFS" : juce::String ("WARMING UP...");
    drawLabel (g,
               "MIX REF " + mixRef + "   GENRE " + genreName.toUpperCase() + "   " + modeText (manual, autoOn),
               { kMarginX, info.getY(), areaWidth, info.getHeight() },
               vorn::monoFont (8.5f, 0.12f, false),
               vorn::palette::kDim,
               juce::Justification::centredLeft);
    area.takeTop (6);

    if (! drivesRelays)
    {
        const auto warning = area.takeTop (kWarningBand);
        drawLabel (g,
                   kOtherDriver,
                   { kMarginX, warning.getY(), areaWidth, warning.getHeight() },
                   vorn::monoFont (8.5f, 0.12f, true),
                   vorn::palette::kOrange,
                   juce::Justification::centredLeft);
        area.takeTop (4);
    }
}

void MixerView::paintEmpty (juce::Graphics& g, const vorn::ViewColumn& body, int areaWidth)
{
    // Without boxes a drag that was under way stops reporting, since mouseDrag checks its row
    // against their number.
    faderBoxes.clear();
    lockBoxes.clear();
    drawLabel (g,
               kNoRelays,
               { kMarginX, body.top(), areaWidth, juce::jmin (body.rest(), kEmptyTextHeight) },
               vorn::monoFont (10.0f, 0.0f, false),
               vorn::palette::kGrey,
               juce::Justification::topLeft);
}

void MixerView::reportGain (std::uint32_t writerId, float gainDb)
{
    // Calling an empty std::function throws, so an unwired callback is skipped.
    if (onGainChanged)
        onGainChanged (writerId, gainDb);
}

void MixerView::mouseDown (const juce::MouseEvent& e)
{
    if (rows.empty())
        return;

    if (! manual)
    {
        // A click anywhere across a row toggles its lock.
        if (rowHeight > 0 && e.y >= tableTop)
        {
            // With the table at 75 and rows of 30, a click at 140 gives 65 / 30 = 2, the third
            // row. The test above keeps the difference from going negative before the cast.
            const auto index = (size_t) ((e.y - tableTop) / rowHeight);

            if (index < rows.size() && onToggleLock)
                onToggleLock (rows[index].writerId);
        }

        return;
    }

    // Both sizes are tested because the rows may have changed since the boxes were painted. Locked
    // rows count here, or they could not be unlocked.
    for (size_t i = 0; i < rows.size() && i < lockBoxes.size(); ++i)
    {
        if (lockBoxes[i].contains (e.x, e.y))
        {
            if (onToggleLock)
                onToggleLock (rows[i].writerId);

            return;
        }
    }

    for (size_t i = 0; i < rows.size() && i < faderBoxes.size(); ++i)
    {
        if (rows[i].locked || ! faderBoxes[i].contains (e.x, e.y))
            continue;

        const auto gain = automix::faderGainAt (e.y, faderBoxes[i]);

        if (! gain.has_value())
            return;

        // The gain jumps to the pointer at once: in a box from 100 with height 200, a press at 150
        // gives 12 - 24 * 50 / 200 = +6 dB. The writer id is kept so that later drags report to
        // the relay that was pressed, even if the rows are rewritten meanwhile.
        dragging = true;
        dragRow = (std::int32_t) i;
        dragWriterId = rows[i].writerId;
        dragGainDb = *gain;
        reportGain (dragWriterId, dragGainDb);
        repaint();
        return;
    }
}

void MixerView::mouseDrag (const juce::MouseEvent& e)
{
    // The pointer's x is not tested, so a drag goes on when the mouse leaves the box sideways;
    // above or below it the gain stays at the limit.
    if (! manual || ! dragging || dragRow < 0 || (size_t) dragRow >= faderBoxes.size())
        return;

    // The box may have collapsed since the press: then the event is left alone.
    const auto gain = automix::faderGainAt (e.y, faderBoxes[(size_t) dragRow]);

    if (! gain.has_value())
        return;

    dragGainDb = *gain;
    reportGain (dragWriterId, dragGainDb);
    repaint();
}

void MixerView::mouseUp (const juce::MouseEvent&)
{
    // From here paintStrips shows the row's own target gain again instead of dragGainDb.
    dragging = false;
    dragRow = -1;
    repaint();
}

// The press of the second click has already started a drag, which mouseUp ends.
void MixerView::mouseDoubleClick (const juce::MouseEvent& e)
{
    if (! manual || faderBoxes.empty())
        return;

    for (size_t i = 0; i < rows.size() && i < faderBoxes.size(); ++i)
    {
        if (! rows[i].locked && faderBoxes[i].contains (e.x, e.y))
        {
            // The second press has already reported the gain under the pointer; this later report
            // sets exactly 0 dB wherever in the box the click fell.
            reportGain (rows[i].writerId, 0.0f);
            repaint();
            return;
        }
    }
}

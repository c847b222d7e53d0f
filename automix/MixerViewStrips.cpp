// MANUAL mode: one channel strip per track, side by side, with a fader and a LOCK box.
#include "MixerView.h"

#include "automix/MixerText.h"
#include "automix/MixerViewStyle.h"
#include "editor/views/ViewPanel.h"
#include "kit/Panels.h"

#include <tuple>
#include <utility>

using namespace automix::mixerstyle;

namespace
{
constexpr int kMinStripWidth = 72;
constexpr int kMaxStripWidth = 132;
constexpr int kStripInset = 6;
constexpr int kNameBand = 16;
constexpr int kRoleBand = 13;
constexpr int kLockBand = 20;
constexpr int kValueBand = 14;
constexpr int kGainBand = 18;
constexpr int kFaderInset = 4;
constexpr int kLockSeed = 708;

// What every strip shares: its width and the vertical bands.
struct StripLayout
{
    // Full width, with the inset on both sides included; strips stand this far apart.
    int width;
    juce::Rectangle<int> body;
    // Of the lock, value and gain bands the painters use just the vertical position and height;
    // the horizontal place comes from each strip.
    juce::Rectangle<int> lock;
    juce::Rectangle<int> value;
    juce::Rectangle<int> gain;
    int faderTop;
    int faderHeight;
    float centreY;
};

// Works on its own column, so the caller's stays whole. The fixed bands take 81 pixels and the
// insets 8: a body of 300 leaves a fader of 211.
StripLayout stripLayout (const vorn::ViewColumn& body, int areaWidth, int stripCount)
{
    vorn::ViewColumn column (body.remaining());
    StripLayout layout{};
    // The count must not be 0. Four strips in 600 pixels would get 150 each and are held at 132;
    // ten would get 60 and are widened to 72, so they no longer all fit.
    layout.width = juce::jlimit (kMinStripWidth, kMaxStripWidth, areaWidth / stripCount);
    layout.body = body.remaining();
    column.takeTop (kNameBand);
    column.takeTop (kRoleBand);
    // Bands taken from the bottom stack upwards, so this order puts the gain above the value line
    // and the value line above the lock.
    layout.lock = column.takeBottom (kLockBand);
    layout.value = column.takeBottom (kValueBand);
    layout.gain = column.takeBottom (kGainBand);

    const auto region = column.remaining();
    layout.faderTop = region.getY() + kFaderInset;
    // A body too short for the insets gives height 0 instead of a negative one, and faderGainAt
    // then reads no gain from the box.
    layout.faderHeight = juce::jmax (0, region.getHeight() - 2 * kFaderInset);
    layout.centreY = (float) layout.faderTop + (float) layout.faderHeight / 2.0f;
    return layout;
}

juce::Rectangle<int> paintLockBox (juce::Graphics& g, const MixerView::Row& row, int bx, const StripLayout& layout)
{
    // The 64 is the box's 52 plus both insets, because bx already includes the left one. In a
    // strip of 100 the box starts 6 + 18 = 24 from the left edge and leaves 24 on the right.
    const juce::Rectangle<int> box (
        bx + (layout.width - 64) / 2, layout.lock.getY() + (layout.lock.getHeight() - 17) / 2, 52, 17);
    g.setColour (row.locked ? kGoldLine : kFaintLine);
    vorn::strokeWobblyOutline (g, box.toFloat(), kLockSeed, 1.1f);

    drawLabel (g,
               row.locked ? "[LOCK]" : "LOCK",
               box,
               vorn::monoFont (8.0f, 0.12f, true),
               row.locked ? vorn::palette::kGold : vorn::palette::kGrey,
               juce::Justification::centred);
    return box;
}

juce::Rectangle<int>
paintFader (juce::Graphics& g, const MixerView::Row& row, float gainDb, int bx, const StripLayout& layout)
{
    // Centred like the lock box, with 56 as 44 plus both insets. The box is wider than the line
    // and the knob, and its top and height are the ones the knob position uses, so faderGainAt
    // maps a click back to the same gain.
    const juce::Rectangle<int> box (bx + (layout.width - 56) / 2, layout.faderTop, 44, layout.faderHeight);
    const float xc = (float) box.getX() + 22.0f;
    const auto top = (float) layout.faderTop;
    const auto height = (float) layout.faderHeight;

    g.setColour (vorn::palette::kOffWhite.withAlpha ((juce::uint8) 0x24));
    g.fillRect (xc - 1.0f, top, 2.0f, height);
    g.setColour (kFaintLine);
    g.fillRect (xc - 7.0f, layout.centreY - 0.5f, 14.0f, 1.0f);

    // +12 dB at the top, 0 at the centre, -12 at the bottom.
    const float knobY = top + height * (gainDb - automix::kFaderRangeDb) / (-2.0f * automix::kFaderRangeDb);
    // The bar joins the centre and the knob, whichever is higher. At height 200, +6 dB puts the
    // knob 50 below the top and the bar runs from 50 to 100; -6 dB gives 100 to 150.
    g.setColour (vorn::palette::kGold);
    g.fillRect (xc - 1.0f, juce::jmin (knobY, layout.centreY), 2.0f, std::abs (knobY - layout.centreY));

    // Drawn after the bar so that it covers the bar's end.
    const juce::Rectangle<float> knob (xc - 13.0f, knobY - 7.0f, 26.0f, 14.0f);
    g.setColour (vorn::palette::kDeep);
    g.fillRect (knob);
    g.setColour (row.locked ? vorn::palette::kGold.withAlpha ((juce::uint8) 0x40) : kGoldLine);
    g.drawRect (knob, 1.0f);
    return box;
}

// Paints one strip and returns its fader and LOCK boxes.
std::pair<juce::Rectangle<int>, juce::Rectangle<int>>
paintStrip (juce::Graphics& g, const MixerView::Row& row, float gainDb, int stripX, const StripLayout& layout)
{
    const int bx = stripX + kStripInset;
    const int innerWidth = layout.width - 2 * kStripInset;
    const int y = layout.body.getY();

    if (layout.body.getHeight() > 0)
    {
        g.setColour (kRule);
        g.fillRect (stripX + layout.width, y, 1, layout.body.getHeight());
    }

    g.setColour (row.colour);
    g.fillRect (bx, y + 4, 8, 8);

    // The name starts 12 right of the inset to clear the swatch, and the 24 taken off the width
    // ends it at the right inset.
    drawLabel (g,
               row.name.toUpperCase(),
               { bx + 12, y, layout.width - 24, kNameBand },
               vorn::monoFont (11.0f, 0.02f, true),
               row.locked ? vorn::palette::kGold : vorn::palette::kOffWhite,
               juce::Justification::centredLeft);
    drawLabel (g,
               row.role.toUpperCase(),
               { bx, y + kNameBand, innerWidth, kRoleBand },
               vorn::monoFont (8.5f, 0.12f, false),
               vorn::palette::kDim,
               juce::Justification::centredLeft);

    const auto lockBox = paintLockBox (g, row, bx, layout);

    const auto level = automix::measuredLevelText (row.hasMeasured, row.measuredLufs);
    drawLabel (g,
               level + " LUFS  " + automix::panText (row.pan),
               { bx, layout.value.getY(), innerWidth, kValueBand },
               vorn::monoFont (8.0f, 0.0f, false),
               vorn::palette::kDim,
               juce::Justification::centred);
    // This is the gain passed in, not the row's target, so the number and the knob move together
    // during a drag.
    drawLabel (g,
               automix::signedGainText (gainDb),
               { bx, layout.gain.getY(), innerWidth, kGainBand },
               vorn::monoFont (13.0f, 0.0f, true),
               valueColour (gainDb, vorn::palette::kGold),
               juce::Justification::centred);

    // The fader box comes first, as the caller's std::tie expects; both have the same type, so a
    // swap would still compile.
    return { paintFader (g, row, gainDb, bx, layout), lockBox };
}
} // namespace

void MixerView::paintStrips (juce::Graphics& g, const vorn::ViewColumn& body, int areaWidth)
{
    const auto count = rows.size();
    // Boxes start out empty and contain no point, so strips that are not painted cannot be clicked
    // while the indexes still match the rows.
    faderBoxes.assign (count, {});
    lockBoxes.assign (count, {});

    const auto layout = stripLayout (body, areaWidth, (int) count);

    for (size_t i = 0; i < count; ++i)
    {
        // Eight tracks in 500 pixels get strips of 72. The seventh starts at 432 and its inner box
        // ends at 498, so it is drawn; the eighth is not.
        const int stripX = kMarginX + (int) i * layout.width;

        // Strips stop at the first whose inner box would end right of the drawn area.
        if (stripX + kStripInset + layout.width - 2 * kStripInset > kMarginX + areaWidth)
            break;

        // The dragged strip shows the pointer's gain, because its row holds the target the editor
        // last wrote.
        const bool isDragged = dragging && dragRow == (std::int32_t) i;
        const float gainDb = isDragged ? dragGainDb : rows[i].targetGainDb;
        std::tie (faderBoxes[i], lockBoxes[i]) = paintStrip (g, rows[i], gainDb, stripX, layout);
    }
}

#pragma once

#include "automix/MixerView.h"
#include "tests/support/MouseEvents.h"
#include "tests/views/ViewRender.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

// Builds mixer views, feeds them rows as the editor would, and works them with the mouse by
// calling the handlers with made-up events (no window, no display).
namespace mixertest
{
// The page's size in an editor of 1040 x 680.
constexpr int kPageWidth = 1040;
constexpr int kPageHeight = 551;

// Layout of the drawn area: 8 px margin, BETA strip 18, gap 5, information line 16, gap 6.
constexpr int kBodyTop = 8 + 18 + 5 + 16 + 6;
// The table: head 18, gap 4.
constexpr int kTableTop = kBodyTop + 18 + 4;
constexpr int kTableRowHeight = 30;

inline MixerView::Row
makeRow (const juce::String& name, std::uint32_t writerId, float targetGainDb = 0.0f, bool locked = false)
{
    MixerView::Row row;
    row.colour = juce::Colour (0xffe9b94d);
    row.name = name;
    row.role = "Other";
    row.writerId = writerId;
    row.targetGainDb = targetGainDb;
    row.locked = locked;
    return row;
}

inline std::vector<MixerView::Row> numberedRows (int count)
{
    std::vector<MixerView::Row> rows;
    for (int i = 0; i < count; ++i)
        rows.push_back (makeRow ("Track " + juce::String (i + 1), (std::uint32_t) (100 + i)));
    return rows;
}

// What the view reported through its callbacks, in order.
struct Reports
{
    std::vector<std::uint32_t> locks;
    std::vector<std::pair<std::uint32_t, float>> gains;

    void listenTo (MixerView& view)
    {
        view.onToggleLock = [this] (std::uint32_t id) { locks.push_back (id); };
        view.onGainChanged = [this] (std::uint32_t id, float gainDb) { gains.emplace_back (id, gainDb); };
    }
};

inline juce::MouseEvent mouseAt (juce::Component& view, int x, int y, int clicks = 1)
{
    return testsupport::mouseEventAt (
        view, { (float) x, (float) y }, juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier), clicks);
}

inline void press (MixerView& view, int x, int y)
{
    view.mouseDown (mouseAt (view, x, y));
}

inline void drag (MixerView& view, int x, int y)
{
    view.mouseDrag (mouseAt (view, x, y));
}

inline void release (MixerView& view, int x, int y)
{
    view.mouseUp (mouseAt (view, x, y));
}

inline void doubleClick (MixerView& view, int x, int y)
{
    view.mouseDoubleClick (mouseAt (view, x, y, 2));
}

// Draws `text` alone on black as the view is meant to draw it, and expects the view's image
// to hold exactly those pixels inside `area` less `inset` (by default its top and bottom rows,
// where table rules may run). Fails too when there is nothing to see.
inline void expectText (const juce::Image& actual,
                        juce::Rectangle<int> area,
                        const juce::String& text,
                        const juce::Font& font,
                        juce::Colour colour,
                        juce::Justification justification,
                        juce::Point<int> inset = { 0, 1 })
{
    juce::Image expected (juce::Image::ARGB, actual.getWidth(), actual.getHeight(), true);
    {
        juce::Graphics g (expected);
        g.fillAll (juce::Colours::black);
        g.setFont (font);
        g.setColour (colour);
        g.drawText (text, area, justification, true);
    }

    const auto region = area.reduced (inset.x, inset.y).getIntersection (actual.getBounds());
    int inked = 0;
    int differing = 0;

    for (int y = region.getY(); y < region.getBottom(); ++y)
    {
        for (int x = region.getX(); x < region.getRight(); ++x)
        {
            const auto want = expected.getPixelAt (x, y);
            inked += want != juce::Colours::black ? 1 : 0;
            differing += want != actual.getPixelAt (x, y) ? 1 : 0;
        }
    }

    EXPECT_GT (inked, 0) << "\"" << text << "\" shows nothing in " << area.toString();
    EXPECT_EQ (differing, 0) << "\"" << text << "\" in " << area.toString();
}

// True when nothing at all was drawn inside `area` (the image starts black).
inline bool isBlank (const juce::Image& image, juce::Rectangle<int> area)
{
    const auto region = area.getIntersection (image.getBounds());

    for (int y = region.getY(); y < region.getBottom(); ++y)
        for (int x = region.getX(); x < region.getRight(); ++x)
            if (image.getPixelAt (x, y) != juce::Colours::black)
                return false;

    return true;
}
} // namespace mixertest

#pragma once

#include "tests/views/PaintRecorder.h"

#include <gtest/gtest.h>

#include <vector>

// What the stereo field and dynamics view tests share: the colours the views draw with, as the
// ARGB values their definitions give, and checks on a recorded paint.
namespace viewtest
{
constexpr juce::uint32 kGrey = 0xffb0a3ad;
constexpr juce::uint32 kGold = 0xffe9b94d;
constexpr juce::uint32 kOrange = 0xfff5793a;
constexpr juce::uint32 kMagenta = 0xffca2986;
constexpr juce::uint32 kCream = 0xfff7f3eb;
constexpr juce::uint32 kPanelFill = 0xff241a23;
constexpr juce::uint32 kPlot = 0xff120e14;
constexpr juce::uint32 kHudPlot = 0xff180d17;

// Every place where `text` was drawn whole in `font`.
inline std::vector<DrawnText> find (const RecordedPaint& paint, const juce::String& text, const juce::Font& font)
{
    return paint->findAll (text, font);
}

// The one place where `text` was drawn in `font`; fails the test unless there is exactly one.
inline DrawnText only (const RecordedPaint& paint, const juce::String& text, const juce::Font& font)
{
    const auto found = find (paint, text, font);
    EXPECT_EQ (found.size(), 1u) << "\"" << text << "\" drawn " << found.size() << " times";
    return found.empty() ? DrawnText{ text, { -1.0f, -1.0f }, {}, font } : found.front();
}

// The rectangles filled in exactly `argb`, in drawing order.
inline std::vector<juce::Rectangle<float>> rectsIn (const RecordedPaint& paint, juce::uint32 argb)
{
    return paint->rectsIn (juce::Colour (argb));
}

// The bounds of the paths (lines, rounded boxes) filled in exactly `argb`, in drawing order.
inline std::vector<juce::Rectangle<float>> pathsIn (const RecordedPaint& paint, juce::uint32 argb)
{
    std::vector<juce::Rectangle<float>> bounds;
    for (const auto& path : paint->pathsIn (juce::Colour (argb)))
        bounds.push_back (path.path.getBounds());
    return bounds;
}
} // namespace viewtest

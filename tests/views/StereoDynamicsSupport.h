#pragma once

#include "tests/support/ExpectedColours.h"
#include "tests/views/PaintRecorder.h"

#include <gtest/gtest.h>

#include <vector>

// What the stereo field and dynamics view tests share: the design's colours the views draw
// with, and checks on a recorded paint.
namespace viewtest
{
using designcolour::kGold;
using designcolour::kGrey;
using designcolour::kMagenta;
using designcolour::kOrange;
using designcolour::kPlot;
constexpr juce::uint32 kCream = designcolour::kOffWhite;
constexpr juce::uint32 kPanelFill = designcolour::kPanel;
constexpr juce::uint32 kHudPlot = designcolour::kBackground;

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

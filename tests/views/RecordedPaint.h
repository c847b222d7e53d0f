#pragma once

#include "tests/support/RecordingRenderer.h"

#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <vector>

// A view painted once through a recording renderer: the pixels, and what the paint did (the
// areas it filled and in which colours, the texts it drew and where).
namespace viewtest
{
struct RecordedPaint
{
    juce::Image image;
    std::unique_ptr<testsupport::RecordingRenderer> renderer;

    std::vector<testsupport::DrawnText> find (const juce::String& text, const juce::Font& font) const
    {
        return testsupport::findText (renderer->glyphs, text, font);
    }

    // The one place where `text` was drawn in `font`; fails the test unless there is exactly one.
    testsupport::DrawnText only (const juce::String& text, const juce::Font& font) const
    {
        const auto found = find (text, font);
        EXPECT_EQ (found.size(), 1u) << "\"" << text << "\" drawn " << found.size() << " times";
        EXPECT_TRUE (found.empty() || found.front().oneColour) << "\"" << text << "\" in several colours";
        return found.empty() ? testsupport::DrawnText{ {}, { -1.0f, -1.0f }, false } : found.front();
    }

    // The areas filled in exactly `argb`.
    std::vector<juce::Rectangle<float>> fillsIn (juce::uint32 argb) const
    {
        std::vector<juce::Rectangle<float>> areas;
        for (const auto& fill : renderer->fills)
            if (fill.colour.getARGB() == argb)
                areas.push_back (fill.area);
        return areas;
    }
};

// Sizes `view` to width x height at the origin and paints it over black, recording the paint.
inline RecordedPaint recordPaint (juce::Component& view, int width, int height)
{
    view.setBounds (0, 0, width, height);
    RecordedPaint paint{ juce::Image (juce::Image::ARGB, juce::jmax (1, width), juce::jmax (1, height), true), {} };
    paint.renderer = std::make_unique<testsupport::RecordingRenderer> (paint.image);
    juce::Graphics g (*paint.renderer);
    g.fillAll (juce::Colours::black);
    view.paintEntireComponent (g, false);
    return paint;
}
} // namespace viewtest

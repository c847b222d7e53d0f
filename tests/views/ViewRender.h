#pragma once

#include "tests/support/SnapshotPng.h"

#include <juce_gui_basics/juce_gui_basics.h>

// Drawing a view the way the editor's window would, without a display: the view is sized,
// painted by the software renderer into an opaque image, which testsupport::writePng writes
// out as a PNG for a person to look at.
namespace viewtest
{
// Paints `view` at `width` x `height` into a fresh image of that size, over a black background.
inline juce::Image render (juce::Component& view, int width, int height)
{
    view.setBounds (0, 0, width, height);
    juce::Image image (juce::Image::ARGB, juce::jmax (1, width), juce::jmax (1, height), true);
    {
        juce::Graphics g (image);
        g.fillAll (juce::Colours::black);
        view.paintEntireComponent (g, false);
    }
    return image;
}
} // namespace viewtest

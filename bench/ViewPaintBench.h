#pragma once

#include <benchmark/benchmark.h>
#include <juce_gui_basics/juce_gui_basics.h>

// What every view benchmark does: paint a view at its size in the editor, by the software
// renderer into an image, as often as the benchmark asks.
namespace viewbench
{
// Fonts and components want a message manager: one for the whole run, never torn down.
inline void startGui()
{
    static const auto* gui = new juce::ScopedJuceInitialiser_GUI();
    juce::ignoreUnused (gui);
}

// Times paints of `view` at width x height, on a display with `scale` physical pixels per unit.
// The first paint, untimed, loads the typefaces and fills the glyph caches, which the editor
// pays once; it calls paint() itself, so that a profile can tell it from the timed paints.
inline void timePaints (benchmark::State& state, juce::Component& view, int width, int height, float scale = 1.0f)
{
    startGui();
    view.setBounds (0, 0, width, height);
    const int physicalWidth = juce::roundToInt ((float) width * scale);
    const int physicalHeight = juce::roundToInt ((float) height * scale);
    juce::Image image (juce::Image::ARGB, physicalWidth, physicalHeight, true, juce::SoftwareImageType());

    {
        juce::Graphics g (image);
        g.addTransform (juce::AffineTransform::scale (scale));
        view.paint (g);
    }

    for (auto _ : state)
    {
        juce::Graphics g (image);
        g.addTransform (juce::AffineTransform::scale (scale));
        view.paintEntireComponent (g, false);
    }

    benchmark::DoNotOptimize (image.getPixelAt (physicalWidth / 2, physicalHeight / 2));
}
} // namespace viewbench

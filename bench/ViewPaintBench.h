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

// Times paints of `view` at width x height. The first paint, untimed, loads the typefaces and
// fills the glyph caches, which the editor pays once; it calls paint() itself, so that a
// profile can tell it from the timed paints.
inline void timePaints (benchmark::State& state, juce::Component& view, int width, int height)
{
    startGui();
    view.setBounds (0, 0, width, height);
    juce::Image image (juce::Image::ARGB, width, height, true, juce::SoftwareImageType());

    {
        juce::Graphics g (image);
        view.paint (g);
    }

    for (auto _ : state)
    {
        juce::Graphics g (image);
        view.paintEntireComponent (g, false);
    }

    benchmark::DoNotOptimize (image.getPixelAt (width / 2, height / 2));
}
} // namespace viewbench

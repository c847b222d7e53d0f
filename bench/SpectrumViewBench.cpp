#include "ViewPaintBench.h"
#include "editor/views/SpectrumAnalyzer.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <random>

// One paint of the spectrum view at its size in a 1040 x 680 editor, by the software renderer
// into an image: the curve in the normal layout (1012 x 322) and the 64 bars in the single-HUD
// layout (1040 x 332), each also with the hover read-out showing. The editor repaints the view
// on every 33 ms tick while the single-channel page shows.

namespace
{
// A pink-like spectrum with a random ripple, as music gives it: every bin has energy.
void feedPinkSpectrum (SpectrumAnalyzer& view)
{
    std::mt19937 random (11);
    std::uniform_real_distribution<float> ripple (0.5f, 1.5f);

    for (int k = 0; k < SpectrumAnalyzer::kMaxBins; ++k)
    {
        view.spectrum[k] = 0.02f * ripple (random) / std::sqrt ((float) juce::jmax (1, k));
        view.peakHold[k] = 1.3f * view.spectrum[k];
    }

    view.numBins = SpectrumAnalyzer::kMaxBins;
    view.sampleRate = 48000.0;
}

void spectrumPaint (benchmark::State& state, bool singleHud, bool hover)
{
    viewbench::startGui();
    SpectrumAnalyzer view;
    feedPinkSpectrum (view);
    view.singleHud = singleHud;

    if (hover)
        view.hoverPos = { 500, 150 };

    viewbench::timePaints (state, view, singleHud ? 1040 : 1012, singleHud ? 332 : 322);
}
} // namespace

BENCHMARK_CAPTURE (spectrumPaint, curve, false, false)->Unit (benchmark::kMillisecond);
BENCHMARK_CAPTURE (spectrumPaint, curve_hover, false, true)->Unit (benchmark::kMillisecond);
BENCHMARK_CAPTURE (spectrumPaint, bars, true, false)->Unit (benchmark::kMillisecond);
BENCHMARK_CAPTURE (spectrumPaint, bars_hover, true, true)->Unit (benchmark::kMillisecond);

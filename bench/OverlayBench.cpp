#include "ViewPaintBench.h"
#include "editor/views/MultiTrackOverlay.h"
#include "kit/Themes.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <iterator>
#include <random>

// One paint of the multi-track overlay at its size in a 1040 x 680 editor (984 x 500), by the
// software renderer into an image: the main curve and a full group of eight relays, with chips
// or with callouts, and with the cursor read-out showing; and with chips on HiDPI displays
// (1.5 and 2 physical pixels a unit). The editor repaints the overlay on every 33 ms tick of
// the multi-track page.

namespace
{
constexpr int kBins = MultiTrackOverlay::kMaxBins;
constexpr double kRate = 48000.0;

// Two kinds of group. A mix: each relay carries one instrument whose energy sits in an octave
// or two around its centre and falls away on both sides, with a random ripple; neighbours
// overlap, so a few bands clash. Dense: every track broadband and loud (a pink-like spectrum
// with a bump), so the curves fill most of the plot and most bands clash, the most the fills
// and the hatching can cost.
struct Instrument
{
    const char* name;
    double centreHz, widthOct, peak;
};

constexpr Instrument kInstruments[] = {
    { "Kick", 60.0, 0.5, 0.06 },          { "Bass", 90.0, 0.8, 0.05 },      { "Snare", 250.0, 1.5, 0.02 },
    { "Hats", 9000.0, 1.0, 0.002 },       { "Keys", 400.0, 1.0, 0.01 },     { "Pad", 700.0, 1.2, 0.006 },
    { "Lead Vocal", 2000.0, 1.0, 0.004 }, { "Guitar", 1200.0, 1.0, 0.005 },
};

std::vector<float> trackSpectrum (std::uint32_t seed, const Instrument& instrument, bool dense)
{
    std::mt19937 random (seed);
    std::uniform_real_distribution<float> ripple (0.5f, 1.5f);
    std::vector<float> spectrum (kBins);

    for (int k = 0; k < kBins; ++k)
    {
        const double hz = juce::jmax (1.0, k * kRate / 4096.0);
        const double octaves = std::log2 (hz / instrument.centreHz) / instrument.widthOct;
        const double shape =
            dense ? 0.01 * (1.0 + 20.0 * std::exp (-octaves * octaves)) / std::sqrt ((double) juce::jmax (1, k))
                  : instrument.peak * std::exp (-octaves * octaves) + 1.0e-6;
        spectrum[(size_t) k] = (float) shape * ripple (random);
    }

    return spectrum;
}

void loadGroup (MultiTrackOverlay& overlay, bool dense)
{
    const auto& colours = vorn::themes::kThemes[0].colours;
    overlay.tracks.clear();
    overlay.relayTrackCount = 0;

    // Veltrix on the mix bus: the sum of the tracks.
    std::vector<float> main (kBins, 0.0f);
    std::vector<std::vector<float>> relays;
    for (size_t i = 0; i < std::size (kInstruments); ++i)
    {
        relays.push_back (trackSpectrum ((std::uint32_t) i + 2, kInstruments[i], dense));
        for (int k = 0; k < kBins; ++k)
            main[(size_t) k] += relays.back()[(size_t) k];
    }

    overlay.addTrack ("Main", main.data(), kRate, colours[0], "main", false);

    for (size_t i = 0; i < relays.size(); ++i)
        overlay.addTrack (kInstruments[i].name,
                          relays[i].data(),
                          kRate,
                          colours[i + 1],
                          "relay:" + juce::String (100 + (int) i),
                          true);
}

void overlayPaint (benchmark::State& state, bool dense, int labelStyle, bool hover, float scale = 1.0f)
{
    viewbench::startGui();
    MultiTrackOverlay overlay;
    loadGroup (overlay, dense);
    overlay.clashThreshDb = -12.0f;
    overlay.labelStyle = labelStyle;
    overlay.cbAssist = true;

    if (hover)
        overlay.hoverPos = { 600, 200 };

    viewbench::timePaints (state, overlay, 984, 500, scale);
}
} // namespace

BENCHMARK_CAPTURE (overlayPaint, mix_chips, false, 0, false)->Unit (benchmark::kMillisecond);
BENCHMARK_CAPTURE (overlayPaint, mix_chips_hover, false, 0, true)->Unit (benchmark::kMillisecond);
BENCHMARK_CAPTURE (overlayPaint, mix_callouts, false, 1, false)->Unit (benchmark::kMillisecond);
BENCHMARK_CAPTURE (overlayPaint, mix_callouts_hover, false, 1, true)->Unit (benchmark::kMillisecond);
BENCHMARK_CAPTURE (overlayPaint, dense_chips, true, 0, false)->Unit (benchmark::kMillisecond);
BENCHMARK_CAPTURE (overlayPaint, dense_callouts, true, 1, false)->Unit (benchmark::kMillisecond);
BENCHMARK_CAPTURE (overlayPaint, mix_chips_scale_1_5, false, 0, false, 1.5f)->Unit (benchmark::kMillisecond);
BENCHMARK_CAPTURE (overlayPaint, mix_chips_scale_2, false, 0, false, 2.0f)->Unit (benchmark::kMillisecond);
BENCHMARK_CAPTURE (overlayPaint, dense_chips_scale_2, true, 0, false, 2.0f)->Unit (benchmark::kMillisecond);

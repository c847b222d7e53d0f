// The spectrum view fed as the editor feeds it, from the main processor's own analysis of a
// sine and of pink noise, drawn in each layout and written to <build>/spectrum-*.png for a
// person to look at.
#include "PaintRecorder.h"
#include "SpectrumViewSupport.h"
#include "ViewRender.h"

#include "editor/views/SpectrumAnalyzer.h"
#include "engine/CalyxaAudioProcessor.h"
#include "tests/analysis/AnalysisSignals.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <random>

using spectrumtest::kHud;
using spectrumtest::kNormal;

namespace
{
constexpr double kRate = 48000.0;
constexpr int kBlock = 512;
constexpr int kTickSamples = 1600; // one 33 ms editor tick at 48 kHz
constexpr float kPeakFallPerTick = 0.95499259f;

// Pink noise: white noise through Paul Kellet's refined filter (within 0.05 dB of -3 dB per
// octave above 9.2 Hz at 44.1 kHz), the same on both channels.
testsignals::Source pinkNoise (std::uint32_t seed, float gain)
{
    struct State
    {
        std::mt19937 random;
        std::normal_distribution<float> white{ 0.0f, 1.0f };
        float b[7]{};
    };
    auto s = std::make_shared<State>();
    s->random.seed (seed);

    return [s, gain] (float* left, float* right, int n)
    {
        auto& b = s->b;
        for (int i = 0; i < n; ++i)
        {
            const float w = s->white (s->random);
            b[0] = 0.99886f * b[0] + w * 0.0555179f;
            b[1] = 0.99332f * b[1] + w * 0.0750759f;
            b[2] = 0.96900f * b[2] + w * 0.1538520f;
            b[3] = 0.86650f * b[3] + w * 0.3104856f;
            b[4] = 0.55000f * b[4] + w * 0.5329522f;
            b[5] = -0.7616f * b[5] - w * 0.0168980f;
            const float pink = b[0] + b[1] + b[2] + b[3] + b[4] + b[5] + b[6] + w * 0.5362f;
            b[6] = w * 0.115926f;
            left[i] = right[i] = gain * pink;
        }
    };
}

// Runs `seconds` of the source through a processor and, after every tick's worth of audio,
// copies its published spectrum into the view and decays the peak hold as the editor does.
void analyse (SpectrumAnalyzer& view, testsignals::Source source, double seconds)
{
    auto processor = std::make_unique<CalyxaAudioProcessor>();
    processor->prepareToPlay (kRate, kBlock);
    float copy[CalyxaAudioProcessor::kSpectrumBins];

    for (int tick = 0; tick < (int) (seconds * kRate / kTickSamples); ++tick)
    {
        testsignals::feed (*processor, source, kTickSamples, kBlock);
        {
            const juce::SpinLock::ScopedLockType lock (processor->spectrumLock);
            std::copy (std::begin (processor->publishedSpectrum), std::end (processor->publishedSpectrum), copy);
        }

        view.numBins = CalyxaAudioProcessor::kSpectrumBins;
        view.sampleRate = processor->currentSampleRate.load();
        for (int i = 0; i < CalyxaAudioProcessor::kSpectrumBins; ++i)
        {
            view.spectrum[i] = copy[i];
            view.peakHold[i] = std::max (view.peakHold[i] * kPeakFallPerTick, copy[i]);
        }
    }
}

// The levels the curve's outline stands for, read back from its points through the level
// axis: (x, level) for every point of the fill path.
std::vector<juce::Point<float>>
curveLevels (const viewtest::RecordedPaint& paint, float floorDb, juce::Rectangle<float> plot)
{
    std::vector<juce::Point<float>> levels;
    for (const auto& p : paint->paths)
    {
        if (! p.fill.isGradient())
            continue;

        for (juce::Path::Iterator it (p.path); it.next();)
            if (it.elementType == juce::Path::Iterator::lineTo)
                levels.push_back ({ it.x1, 6.0f + (it.y1 - plot.getY()) / plot.getHeight() * (floorDb - 6.0f) });

        levels.pop_back(); // the bottom-right corner
        break;
    }
    return levels;
}

// The mean level of the curve between two frequencies.
float meanLevel (const std::vector<juce::Point<float>>& levels, juce::Rectangle<float> plot, double loHz, double hiHz)
{
    double sum = 0.0;
    int count = 0;
    for (const auto& p : levels)
    {
        const double hz = 20.0 * std::pow (1000.0, (p.x - plot.getX()) / plot.getWidth());
        if (hz >= loHz && hz <= hiHz)
        {
            sum += p.y;
            ++count;
        }
    }
    return count > 0 ? (float) (sum / count) : -1000.0f;
}

struct Layout
{
    const char* name;
    spectrumtest::Size size;
    bool hud;
};

// Normal and single-HUD at the editor's default size, a narrow view that drops the legend, and
// a tiny one that still has a plot.
const Layout kLayouts[] = { { "normal", kNormal, false },
                            { "hud", kHud, true },
                            { "narrow", { 420, 322 }, false },
                            { "tiny", { 240, 100 }, false } };

void writeLayouts (SpectrumAnalyzer& view, const juce::String& signal)
{
    for (const auto& layout : kLayouts)
    {
        view.singleHud = layout.hud;
        const auto image = viewtest::render (view, layout.size.w, layout.size.h);
        testsupport::writePng (image, testsupport::snapshotFile ("spectrum-" + signal + "-" + layout.name));
    }
    view.singleHud = false;
}
} // namespace

TEST (SpectrumSnapshot, SineStandsOutAtItsFrequencyInEveryLayout)
{
    SpectrumAnalyzer view;
    auto sine = testsignals::sine (0.01, 1000.0, kRate);
    analyse (view, sine, 1.0);
    writeLayouts (view, "sine");

    // The curve peaks at the 1 kHz column: 16 + log10 (50) / 3 x 980 = 571.
    const juce::Rectangle<float> plot (16, 34, 980, 262);
    const auto levels = curveLevels (viewtest::recordPaint (view, kNormal.w, kNormal.h), -60.0f, plot);
    ASSERT_EQ (levels.size(), 980u);
    const auto peak = std::max_element (levels.begin(), levels.end(), [] (auto a, auto b) { return a.y < b.y; });
    EXPECT_NEAR (peak->x, 571.0f, 3.0f);
    // -40 dBFS, 26 dB up, no tilt at 1 kHz. The band holds the Hann window's whole main lobe,
    // whose bins carry 1 + 2 x 0.5^2 = 1.5 times the power of the centre bin: -12.24.
    EXPECT_NEAR (peak->y, 20.0 * std::log10 (0.01 * std::sqrt (1.5)) + 26.0, 0.5);

    // Bars: the tallest is bar 36, whose band holds 1 kHz.
    view.singleHud = true;
    const auto bars = viewtest::recordPaint (view, kHud.w, kHud.h);
    juce::Rectangle<float> tallest;
    for (const auto& r : bars->rects)
        if (r.colour == juce::Colour (0xccf7f3eb) && r.area.getHeight() > tallest.getHeight())
            tallest = r.area;
    EXPECT_EQ (tallest.getX(), (float) (std::floor (10.0 + 36 * 15.9375 + 0.5) + 1));

    // The read-out over the peak.
    view.singleHud = false;
    view.hoverPos = { 571, 120 };
    testsupport::writePng (viewtest::render (view, kNormal.w, kNormal.h),
                           testsupport::snapshotFile ("spectrum-sine-normal-hover"));
}

TEST (SpectrumSnapshot, PinkNoiseRisesByTheTiltPerOctave)
{
    SpectrumAnalyzer view;
    analyse (view, pinkNoise (7, 0.0125f), 3.0);
    writeLayouts (view, "pink");

    // Pink noise has the same energy in every 1/12-octave band: flat without tilt, rising
    // 4.5 dB per octave with it (log2 of 7.5 kHz over 150 Hz is 5.64 octaves).
    const juce::Rectangle<float> plot (16, 34, 980, 262);
    view.floorDb = -96.0f;

    for (const float tilt : { 0.0f, 4.5f })
    {
        view.tiltDbPerOct = tilt;
        const auto levels = curveLevels (viewtest::recordPaint (view, kNormal.w, kNormal.h), -96.0f, plot);
        const float low = meanLevel (levels, plot, 100.0, 200.0);
        const float high = meanLevel (levels, plot, 5000.0, 10000.0);

        EXPECT_GT (low, -90.0f) << "tilt " << tilt << ": above the floor";
        EXPECT_LT (high, 0.0f) << "tilt " << tilt << ": below the top";
        EXPECT_NEAR (high - low, tilt * std::log2 (7500.0 / 150.0), 2.0) << "tilt " << tilt;
    }
}

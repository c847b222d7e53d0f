// PNG snapshots of the stereo field and dynamics views in each of their layouts, fed from the
// main processor running programme-like stereo material, as the editor feeds them. Written to
// view-stereo-<layout>.png and view-dynamics-<layout>.png in the build folder.
#include "editor/views/DynamicsMeter.h"
#include "editor/views/StereoFieldView.h"
#include "engine/CalyxaAudioProcessor.h"
#include "kit/Palette.h"
#include "kit/Panels.h"
#include "tests/analysis/AnalysisSignals.h"
#include "tests/views/ViewRender.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
constexpr double kRate = 48000.0;
constexpr int kTickSamples = 1584;  // one 33 ms editor tick at 48 kHz
constexpr int kTicks = 200;         // 6.6 s: short-term loudness and averages have settled
constexpr float kMasterGain = 4.0f; // +12 dB: the programme's level once mastered

float levelDb (float amplitude)
{
    return amplitude > 0.0f ? juce::jmax (20.0f * std::log10 (amplitude), -90.0f) : -90.0f;
}

void copyStereo (CalyxaAudioProcessor& processor, StereoFieldView& view)
{
    view.stereoWidth = processor.stereoWidth;
    view.stereoBalance = processor.stereoBalance;
    view.stereoCorrelation = processor.stereoCorrelation;
    view.avgWidth = view.avgValid ? view.avgWidth + (view.stereoWidth - view.avgWidth) * 0.011f : view.stereoWidth;
    view.avgCorrelation = view.avgValid ? view.avgCorrelation + (view.stereoCorrelation - view.avgCorrelation) * 0.011f
                                        : view.stereoCorrelation;
    view.avgValid = true;

    const int oldest = processor.gonioWritePos;
    for (int i = 0; i < StereoFieldView::kGonioPairs; ++i)
    {
        view.gonioLeft[(size_t) i] = processor.gonioLeft[(oldest + i) % CalyxaAudioProcessor::kGonioSize];
        view.gonioRight[(size_t) i] = processor.gonioRight[(oldest + i) % CalyxaAudioProcessor::kGonioSize];
    }
    view.gonioCount = StereoFieldView::kGonioPairs;
}

void copyDynamics (CalyxaAudioProcessor& processor, DynamicsMeter& view)
{
    const float peaks[] = { levelDb (processor.peakLeft), levelDb (processor.peakRight) };
    const float rms[] = { levelDb (processor.rmsLeft), levelDb (processor.rmsRight) };

    for (size_t c = 0; c < 2; ++c)
    {
        view.peakFallDb[c] = juce::jmax (view.peakFallDb[c] - 0.8666667f, peaks[c]);
        view.rmsSmoothDb[c] += (rms[c] - view.rmsSmoothDb[c]) * 0.3f;
        view.runningPeakDb[c] = juce::jmax (view.runningPeakDb[c], peaks[c]);
    }

    if (view.latchCounter++ >= 9)
    {
        view.latchCounter = 0;
        view.heldPeakDb = view.runningPeakDb;
        view.runningPeakDb = { -90.0f, -90.0f };
        view.heldRmsDb = view.rmsSmoothDb;
    }

    view.momentaryLufs = processor.momentaryLufs;
    view.shortTermLufs = processor.shortTermLufs;
    view.integratedLufs = processor.integratedLufs;
    view.loudnessRange = processor.loudnessRange;
    view.truePeakMaxDb = processor.truePeakMaxDb;
}

// Both views after kTicks editor ticks of programme, the stereo view painted on every tick so
// that its trace has faded as it would on screen.
struct FedViews
{
    StereoFieldView stereo;
    DynamicsMeter dynamics;

    FedViews (int stereoWidth, int stereoHeight, bool singleHud)
    {
        stereo.singleHud = singleHud;
        dynamics.singleHud = singleHud;

        CalyxaAudioProcessor processor;
        processor.prepareToPlay (kRate, kTickSamples);
        testsignals::Source source = [programme = testsignals::programme (3, kRate)] (float* left, float* right, int n)
        {
            programme (left, right, n);
            juce::FloatVectorOperations::multiply (left, kMasterGain, n);
            juce::FloatVectorOperations::multiply (right, kMasterGain, n);
        };

        testsignals::feed (processor,
                           source,
                           (std::int64_t) kTicks * kTickSamples,
                           kTickSamples,
                           [&]
                           {
                               copyStereo (processor, stereo);
                               copyDynamics (processor, dynamics);
                               viewtest::render (stereo, stereoWidth, stereoHeight);
                           });
    }
};

// The view as the editor shows it: on the window's background, with the pink under-frame
// behind its panel in the normal layout.
juce::Image onEditorBackground (juce::Component& view, int width, int height, bool singleHud, int underFrameSeed)
{
    view.setBounds (0, 0, width, height);
    juce::Image image (juce::Image::ARGB, width, height, true);
    juce::Graphics g (image);
    g.fillAll (vorn::palette::kBackground);

    if (! singleHud)
        vorn::drawPanelUnderFrame (g, view.getLocalBounds().reduced (4).toFloat(), underFrameSeed);

    view.paintEntireComponent (g, false);
    return image;
}

struct Layout
{
    const char* name;
    int width, height;
    bool singleHud;
};

TEST (StereoDynamicsSnapshot, StereoFieldInEachLayout)
{
    // Editor 1040 x 680: normal (500 x 242), single HUD (520 x 260); then a short window where
    // the rows stand beside the goniometer, a narrow one and a tiny one.
    const Layout layouts[] = {
        { "normal", 500, 242, false }, { "single-hud", 520, 260, true }, { "side-by-side", 420, 180, false },
        { "narrow", 260, 300, false }, { "tiny", 160, 90, false },
    };

    for (const auto& layout : layouts)
    {
        FedViews views (layout.width, layout.height, layout.singleHud);
        const auto image = onEditorBackground (views.stereo, layout.width, layout.height, layout.singleHud, 314);

        // The programme is stereo and present: a real width, and a trace in the goniometer.
        EXPECT_GT (views.stereo.stereoWidth, 0.05f);
        EXPECT_LT (views.stereo.stereoWidth, 2.0f);
        testsupport::writePng (image, testsupport::snapshotFile (juce::String ("view-stereo-") + layout.name));
    }
}

TEST (StereoDynamicsSnapshot, DynamicsInEachLayout)
{
    // Normal and single HUD at 1040 x 680, then compact, narrow and tiny ones.
    const Layout layouts[] = {
        { "normal", 500, 242, false },  { "single-hud", 519, 260, true },
        { "compact", 500, 160, false }, { "single-hud-compact", 519, 170, true },
        { "narrow", 240, 300, false },  { "tiny", 160, 100, false },
    };

    for (const auto& layout : layouts)
    {
        FedViews views (100, 100, layout.singleHud);
        views.dynamics.cbAssist = true;
        const auto image = onEditorBackground (views.dynamics, layout.width, layout.height, layout.singleHud, 321);

        EXPECT_GT (views.dynamics.shortTermLufs, -40.0f);
        EXPECT_GT (views.dynamics.truePeakMaxDb, -30.0f);
        testsupport::writePng (image, testsupport::snapshotFile (juce::String ("view-dynamics-") + layout.name));
    }
}
} // namespace

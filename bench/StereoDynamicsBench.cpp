#include "ViewPaintBench.h"
#include "editor/views/DynamicsMeter.h"
#include "editor/views/StereoFieldView.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <random>

// Paint time of the single-channel page's stereo field and dynamics views, with the software
// renderer, at their sizes in a 1040 x 680 editor: 500 x 242 each in the normal layout, 520 x 260
// and 519 x 260 in the single-HUD layout. The content is what a mastered stereo mix shows: a
// wide, correlated image with a full goniometer trace, loudness around -10 LUFS and busy meters.

namespace
{
void fillStereo (StereoFieldView& view)
{
    view.stereoWidth = 0.82f;
    view.stereoBalance = -0.07f;
    view.stereoCorrelation = 0.46f;
    view.avgWidth = 0.78f;
    view.avgCorrelation = 0.51f;
    view.avgValid = true;

    // Two detuned tones and some uncorrelated noise at about -6 dBFS.
    std::mt19937 random (11);
    std::normal_distribution<float> noise (0.0f, 0.08f);

    for (int i = 0; i < StereoFieldView::kGonioPairs; ++i)
    {
        const float t = (float) i / 48000.0f;
        const float common = 0.35f * std::sin (6.2831853f * 220.0f * t);
        view.gonioLeft[(size_t) i] = common + 0.12f * std::sin (6.2831853f * 331.0f * t) + noise (random);
        view.gonioRight[(size_t) i] = common + 0.12f * std::sin (6.2831853f * 277.0f * t) + noise (random);
    }

    view.gonioCount = StereoFieldView::kGonioPairs;
}

void fillDynamics (DynamicsMeter& view)
{
    view.momentaryLufs = -9.4f;
    view.shortTermLufs = -10.2f;
    view.integratedLufs = -10.8f;
    view.loudnessRange = 5.6f;
    view.truePeakMaxDb = -0.6f;
    view.cbAssist = true;
    view.peakFallDb = { -2.1f, -1.7f };
    view.rmsSmoothDb = { -12.4f, -11.9f };
    view.heldPeakDb = { -1.2f, -0.9f };
    view.heldRmsDb = { -12.2f, -12.0f };
}

template <typename View, typename Fill>
void paintView (benchmark::State& state, int width, int height, bool singleHud, Fill&& fill)
{
    viewbench::startGui();
    View view;
    fill (view);
    view.singleHud = singleHud;
    viewbench::timePaints (state, view, width, height);
}

void stereoFieldNormal (benchmark::State& state)
{
    paintView<StereoFieldView> (state, 500, 242, false, fillStereo);
}

void stereoFieldSingleHud (benchmark::State& state)
{
    paintView<StereoFieldView> (state, 520, 260, true, fillStereo);
}

void dynamicsMeterNormal (benchmark::State& state)
{
    paintView<DynamicsMeter> (state, 500, 242, false, fillDynamics);
}

void dynamicsMeterSingleHud (benchmark::State& state)
{
    paintView<DynamicsMeter> (state, 519, 260, true, fillDynamics);
}
} // namespace

BENCHMARK (stereoFieldNormal)->Unit (benchmark::kMicrosecond);
BENCHMARK (stereoFieldSingleHud)->Unit (benchmark::kMicrosecond);
BENCHMARK (dynamicsMeterNormal)->Unit (benchmark::kMicrosecond);
BENCHMARK (dynamicsMeterSingleHud)->Unit (benchmark::kMicrosecond);

#pragma once

#include "editor/views/SpectrumAnalyzer.h"
#include "editor/views/ViewText.h"
#include "kit/Fonts.h"

#include <algorithm>
#include <cmath>

// What the spectrum view's tests share: its sizes in the editor, a way to fill its fields, and
// its header row worked out from the layout rules, independently of the view.
namespace spectrumtest
{
struct Size
{
    int w, h;
};

// The view's bounds in a 1040 x 680 editor: normal layout and single-HUD layout.
inline constexpr Size kNormal{ 1012, 322 };
inline constexpr Size kHud{ 1040, 332 };

// Every bin of the spectrum and the peak hold at `magnitude`, 2048 bins at 48 kHz.
inline void feed (SpectrumAnalyzer& view, float magnitude)
{
    std::fill (std::begin (view.spectrum), std::end (view.spectrum), magnitude);
    std::fill (std::begin (view.peakHold), std::end (view.peakHold), magnitude);
    view.numBins = 2048;
    view.sampleRate = 48000.0;
}

// The level axis: y = top + (clamp (L, floor, 6) - 6) / (floor - 6) x height.
inline double axisY (double level, double floor, double top, double height)
{
    const double clamped = std::min (6.0, std::max (floor, level));
    return top + (clamped - 6.0) / (floor - 6.0) * height;
}

struct Header
{
    juce::Rectangle<int> tilt, calMinus, calPlus, calGroup, view;
    juce::Rectangle<int> highs, mids, bass; // legend text boxes
};

// The header row of a view `width` wide whose size leaves room for a plot.
inline Header expectedHeader (int width, bool hud, float tilt)
{
    const auto header = vorn::monoFont (10.0f, 0.08f, false);
    const auto w = [&header] (const char* text) { return vorn::textWidth (header, text); };
    const int plotX = hud ? 10 : 16;
    const int plotRight = hud ? width - 10 : width - 16;
    const int ty = (hud ? 4 : 10) + 3;

    Header h;
    const int tiltX = plotX + vorn::textWidth (vorn::monoFont (10.0f, 0.22f, true), "SPECTRUM") + 20;
    const int tw = vorn::textWidth (header, "TILT " + vorn::fixedText (tilt, 1) + " DB/OCT");
    h.tilt = { tiltX, ty, tw + 16, 18 };

    const int calX = tiltX + tw + 34;
    h.calMinus = { calX + w ("CAL") + 6, ty, w ("[-]") + 4, 18 };
    const int valueWidth = w ("+00.0 DB") + 8;
    h.calPlus = { h.calMinus.getRight() + valueWidth, ty, h.calMinus.getWidth(), 18 };
    h.calGroup = { calX, ty, h.calPlus.getRight() - calX, 18 };

    const int vw = vorn::textWidth (vorn::monoFont (10.0f, 0.12f, true), "VIEW <->") + 20;
    h.view = { plotRight - vw, ty - 1, vw, 20 };

    h.highs = { h.view.getX() - 16 - (w ("HIGHS") + 4), ty, w ("HIGHS") + 4, 18 };
    h.mids = { h.highs.getX() - w ("MIDS") - 28, ty, w ("MIDS") + 4, 18 };
    h.bass = { h.mids.getX() - w ("BASS") - 28, ty, w ("BASS") + 4, 18 };
    return h;
}
} // namespace spectrumtest

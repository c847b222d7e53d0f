/*
 * Paints the spectrum view through a recorder and compares the recorded rectangles, paths, texts
 * and the view's hit boxes with geometry worked out again in the tests. Each test sets the view's
 * public fields, paints, and then reads the record. The view has two layouts: the curve with
 * panel, plot background and labels below, and the bars chosen by singleHud. The fixture starts
 * from a silent spectrum, so levels follow from tilt and calibration alone until a test feeds
 * something else.
 */
#include "PaintRecorder.h"
#include "SpectrumViewSupport.h"

#include "editor/views/SpectrumAnalyzer.h"
#include "editor/views/ViewText.h"
#include "kit/Fonts.h"
#include "kit/SpectrumHelpers.h"
#include "tests/support/ExpectedColours.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using spectrumtest::axisY;
using spectrumtest::expectedHeader;
using spectrumtest::kHud;
using spectrumtest::kNormal;
using viewtest::recordPaint;

namespace
{
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

const juce::Colour kGold{ designcolour::kGold };
const juce::Colour kCream{ designcolour::kOffWhite };
const juce::Colour kGrey{ designcolour::kGrey };
const juce::Colour kPink{ designcolour::kPink };

class SpectrumView : public ::testing::Test
{
protected:
    // Silence reads -140 dB before tilt, calibration and the fixed 26 dB are added, which keeps
    // expected levels computable by hand.
    SpectrumView() { spectrumtest::feed (view, 0.0f); }

    // The paths filled with a gradient: the curve's fill, then its outline.
    static std::vector<viewtest::FilledPath> gradientPaths (const viewtest::RecordedPaint& paint)
    {
        std::vector<viewtest::FilledPath> found;
        for (const auto& p : paint->paths)
            if (p.fill.isGradient())
                found.push_back (p);
        return found;
    }

    static std::vector<juce::Rectangle<float>> barsOf (const viewtest::RecordedPaint& paint)
    {
        // The three bar colours are pink, cream and grey at alpha 0xcc. The curve mode's level
        // labels share the grey one, but they are glyphs and never enter rects.
        std::vector<juce::Rectangle<float>> bars;
        for (const auto& r : paint->rects)
            if (r.colour == juce::Colour (0xccef45a0) || r.colour == juce::Colour (0xccf7f3eb) ||
                r.colour == juce::Colour (0xccb0a3ad))
                bars.push_back (r.area);
        return bars;
    }

    SpectrumAnalyzer view;
};

std::vector<juce::Rectangle<float>> only (juce::Rectangle<float> area)
{
    // Comparing with a one-element list checks the area and that nothing else was filled in that
    // colour.
    return { area };
}

void expectNoHitBoxes (const SpectrumAnalyzer& view, const char* what)
{
    // All five boxes have to go: one left over from an earlier paint would still take clicks on a
    // header that is no longer drawn.
    EXPECT_TRUE (view.tiltBox.isEmpty()) << what;
    EXPECT_TRUE (view.calGroupBox.isEmpty()) << what;
    EXPECT_TRUE (view.calMinusBox.isEmpty()) << what;
    EXPECT_TRUE (view.calPlusBox.isEmpty()) << what;
    EXPECT_TRUE (view.viewToggleBox.isEmpty()) << what;
}
} // namespace

TEST_F (SpectrumView, HitBoxesFollowTheHeaderRow)
{
    struct Case
    {
        spectrumtest::Size size;
        bool hud;
        float tilt;
        const char* what;
    };
    // One view runs through all cases, so each paint has to replace the boxes of the one before.
    // The last case leaves 70 - 20 - 24 = 26 px below the header; at 25 px the view stops early,
    // as the next test shows.
    const Case cases[] = {
        { kNormal, false, 4.5f, "editor default" },
        { kHud, true, 4.5f, "single-HUD default" },
        { { 360, 322 }, false, 4.5f, "narrow" },
        { kNormal, false, 12.5f, "a longer tilt text moves the CAL group" },
        { { 1012, 70 }, false, 4.5f, "the lowest view that still draws" },
    };

    for (const auto& c : cases)
    {
        view.singleHud = c.hud;
        view.tiltDbPerOct = c.tilt;
        recordPaint (view, c.size.w, c.size.h);

        const auto expected = expectedHeader (c.size.w, c.hud, c.tilt);
        EXPECT_EQ (view.tiltBox, expected.tilt) << c.what;
        EXPECT_EQ (view.calMinusBox, expected.calMinus) << c.what;
        EXPECT_EQ (view.calPlusBox, expected.calPlus) << c.what;
        EXPECT_EQ (view.calGroupBox, expected.calGroup) << c.what;
        EXPECT_EQ (view.viewToggleBox, expected.view) << c.what;
    }
}

TEST_F (SpectrumView, PaintThatStopsEarlyEmptiesEveryHitBoxAndDrawsOnlyPanelAndPlot)
{
    struct Case
    {
        bool hud;
        spectrumtest::Size size;
        int bins;
        const char* what;
    };
    const Case cases[] = {
        { false, { 1012, 69 }, 2048, "25 px below the header" },
        { true, { 1040, 57 }, 2048, "single-HUD, 25 px below the header" },
        { false, kNormal, 1, "one bin" },
        { true, kHud, 0, "no spectrum yet" },
        { false, { 0, 0 }, 2048, "no size at all" },
        { false, { 8, 8 }, 2048, "a view smaller than its margins" },
    };

    for (const auto& c : cases)
    {
        // A full paint comes first, so that there are boxes to empty. The bin count is reset
        // because the previous case may have lowered it, and the assertion makes sure the later
        // emptiness is the work of the early stop.
        view.singleHud = c.hud;
        view.numBins = 2048;
        recordPaint (view, kNormal.w, kNormal.h);
        ASSERT_FALSE (view.tiltBox.isEmpty());

        view.numBins = c.bins;
        const auto paint = recordPaint (view, c.size.w, c.size.h);
        expectNoHitBoxes (view, c.what);
        EXPECT_TRUE (paint->texts().empty()) << c.what;
        // 0x338a7a86 is the colour of the level lines: none may appear once the paint has stopped.
        EXPECT_TRUE (paint->rectsIn (juce::Colour (0x338a7a86)).empty()) << c.what;

        if (! c.hud)
        {
            // Content (16, 10, w - 32, h - 20); the header takes up to 24 px of it and the
            // frequency labels the last 16.
            const int contentHeight = juce::jmax (0, c.size.h - 20);
            // At 1012 x 69 the content is 49 px high, the header takes 24 and the labels 16, which
            // leaves a plot of (16, 34, 980, 9). At 0 x 0 and 8 x 8 all sizes clamp to 0 and the
            // plot is an empty rectangle at (16, 10) that is still filled once.
            const int header = juce::jmin (24, contentHeight);
            const juce::Rectangle<float> plot (16,
                                               (float) (10 + header),
                                               (float) juce::jmax (0, c.size.w - 32),
                                               (float) juce::jmax (0, contentHeight - header - 16));
            EXPECT_EQ (paint->rectsIn (juce::Colour (designcolour::kPlot)), only (plot)) << c.what;
            EXPECT_EQ (paint->rectsIn (juce::Colour (designcolour::kPanel)).size(), 1u) << c.what;
        }
    }
}

TEST_F (SpectrumView, LevelLinesFollowTheStepRule)
{
    struct Case
    {
        float floor;
        int height, step, lowest;
        const char* what;
    };
    // Curve mode: the plot is the view's height less 60.
    const Case cases[] = {
        { -96.0f, 230, 12, -84, "floor -96: 12 dB steps even on a 170 px plot" },
        { -96.0f, 600, 12, -84, "floor -96 on a tall plot" },
        { -60.0f, 230, 6, -54, "floor -60, plot 170 px: 6 dB steps" },
        { -60.0f, 229, 12, -48, "floor -60, plot 169 px: 12 dB steps" },
    };

    // The 6 dB steps need both a floor that is high enough and a plot of at least 170 px: with the
    // floor at -60, a view height of 230 gives 230 - 60 = 170 and passes, 229 gives 169 and falls
    // back to 12 dB.
    for (const auto& c : cases)
    {
        view.floorDb = c.floor;
        const auto paint = recordPaint (view, 1012, c.height);
        const auto lines = paint->rectsIn (juce::Colour (0x338a7a86));
        const int plotHeight = c.height - 60;

        // Lines run from 0 dB down to the lowest one above the floor; the floor itself gets none.
        // A lowest line of -54 in steps of 6 makes 54 / 6 + 1 = 10 lines, -84 in steps of 12 makes
        // 8.
        ASSERT_EQ ((int) lines.size(), -c.lowest / c.step + 1) << c.what;
        for (size_t i = 0; i < lines.size(); ++i)
        {
            const int v = -c.step * (int) i;
            // The row is cut down to a whole pixel, not rounded. With +6 dB at the top of the
            // axis, 0 dB over a floor of -60 lies at 34 + 6 / 66 x 170 = 49.45 and is drawn in row
            // 49.
            const auto row = (float) (int) axisY (v, c.floor, 34, plotHeight);
            EXPECT_EQ (lines[i], juce::Rectangle<float> (16, row, 980, 1)) << c.what << ", " << v << " dB";

            const auto label = paint->findText (juce::String (v));
            ASSERT_TRUE (label.has_value()) << c.what << ", " << v << " dB";
            EXPECT_EQ (label->colour, juce::Colour (0xccb0a3ad));
        }
    }
}

TEST_F (SpectrumView, SilentCurveTiltsAroundOneKilohertzUnderTheGradient)
{
    // These values lift part of the silent curve into view: -90 + 6 log2 (f / 1000) crosses the
    // floor of -96 at 500 Hz, so the points below that frequency test the clamp and the ones above
    // it the tilt.
    view.tiltDbPerOct = 6.0f;
    view.calDb = 24.0f;
    view.floorDb = -96.0f;
    const auto paint = recordPaint (view, kNormal.w, kNormal.h);

    const auto filled = gradientPaths (paint);
    ASSERT_EQ (filled.size(), 2u) << "the fill and the 1.6 px outline";

    // The fill's outline: bottom-left, 980 points, bottom-right. A silent band reads
    // -140 + 6 log2 (f / 1000) + 24 + 26, which is -90 exactly at 1 kHz.
    std::vector<juce::Point<float>> points;
    // closePath carries no point of its own; the other elements of this outline are moves and
    // lines whose end is (x1, y1).
    for (juce::Path::Iterator it (filled[0].path); it.next();)
        if (it.elementType != juce::Path::Iterator::closePath)
            points.push_back ({ it.x1, it.y1 });

    // 980 curve points and the two bottom corners.
    ASSERT_EQ (points.size(), 982u);
    const juce::Rectangle<float> plot (16, 34, 980, 262);
    for (int i = 0; i < 980; i += 7)
    {
        // The points are spread over 979 intervals, so the first stands for 20 Hz and the last for
        // exactly 20 kHz.
        const double t = i / 979.0;
        const double level = -90.0 + 6.0 * std::log2 (20.0 * std::pow (1000.0, t) / 1000.0);
        // The index is shifted by one to skip the bottom-left corner.
        EXPECT_NEAR (points[(size_t) i + 1].y, axisY (level, -96, plot.getY(), plot.getHeight()), 2e-3)
            << "point " << i;
    }

    // The gradient: pink to 250 Hz, cream at 2 kHz, grey at 20 kHz, along the plot.
    struct Stop
    {
        double position;
        juce::uint32 rgb;
    };
    // Positions are log10 (f / 20) / 3: 250 Hz gives 1.0969 / 3 = 0.3656 and 2 kHz gives 2 / 3.
    // Pink stands at both 0 and 250 Hz, which keeps the colour flat in between.
    const Stop stops[] = { { 0.0, 0xef45a0 }, { 0.36563668, 0xef45a0 }, { 0.6666667, 0xf7f3eb }, { 1.0, 0xb0a3ad } };
    // Same order as the paths: the fill is translucent, the outline opaque. The expected value is
    // put together from alpha and RGB, for example 0x52 and 0xef45a0 to 0x52ef45a0.
    const juce::uint8 alphas[] = { 0x52, 0xff };

    for (size_t k = 0; k < 2; ++k)
    {
        const auto& gradient = *filled[k].fill.gradient;
        EXPECT_FALSE (gradient.isRadial);
        EXPECT_EQ (gradient.point1, juce::Point<float> (16, 34));
        EXPECT_EQ (gradient.point2, juce::Point<float> (996, 34));
        ASSERT_EQ (gradient.getNumColours(), 4);

        for (int s = 0; s < 4; ++s)
        {
            EXPECT_NEAR (gradient.getColourPosition (s), stops[s].position, 1e-6);
            EXPECT_EQ (gradient.getColour (s).getARGB(), ((juce::uint32) alphas[k] << 24) | stops[s].rgb)
                << "stop " << s;
        }
    }

    // The peak hold is an open line in its own colour.
    EXPECT_EQ (paint->pathsIn (juce::Colour (0x8cf7f3eb)).size(), 1u);
}

TEST_F (SpectrumView, BarEdgesRoundHalvesAwayFromZero)
{
    // At the single-HUD default a bar is 1020 / 64 = 15.9375 px: bars 8, 24, 40 and 56 start on
    // a half pixel (392.5 and 902.5 round up here, where ties to even would round down).
    spectrumtest::feed (view, 1.0f);
    // Full-scale magnitudes make sure that all 64 bars are drawn, so that the index in the list is
    // the number of the bar.
    view.singleHud = true;
    const auto paint = recordPaint (view, kHud.w, kHud.h);
    const auto bars = barsOf (paint);
    ASSERT_EQ (bars.size(), 64u);

    // floor (x + 0.5) rounds halves up. Bars 8 and 40 start at 137.5 and 647.5, which become 138
    // and 648 under either rule; only bars 24 and 56 tell it apart from ties to even.
    const auto edge = [] (int i) { return (int) std::floor (10.0 + i * 15.9375 + 0.5); };
    for (int i = 0; i < 64; ++i)
    {
        const int x0 = edge (i);
        const int x1 = edge (i + 1);
        // A bar leaves 1 px free on each side of its slot. Bar 24 has the slot 393 to 408, so it
        // starts at 394 and is 13 px wide; a very thin slot would still get 1 px.
        EXPECT_EQ (bars[(size_t) i].getX(), (float) (x0 + 1)) << "bar " << i;
        EXPECT_EQ (bars[(size_t) i].getWidth(), (float) juce::jmax (1, x1 - x0 - 2)) << "bar " << i;
    }

    EXPECT_EQ (bars[24].getX(), 394.0f);
    EXPECT_EQ (bars[56].getX(), 904.0f);

    // Colours by centre frequency: pink below 250 Hz, cream below 2 kHz, grey above.
    const auto colourOf = [&paint] (juce::Rectangle<float> bar)
    {
        // Looks the colour up by the exact area, which works because each bar has an x of its own.
        // A bar that is not found gives the transparent default colour and fails the comparison.
        for (const auto& r : paint->rects)
            if (r.area == bar)
                return r.colour;
        return juce::Colour();
    };
    for (int i = 0; i < 64; ++i)
    {
        // The centre is the middle of the band on a log axis of three decades. Bar 22 lies at
        // about 227 Hz and is pink, bar 23 at 253 Hz is the first cream one; bar 42 at 1964 Hz is
        // still cream and bar 43 at 2188 Hz is grey.
        const double centre = 20.0 * std::pow (10.0, (i + 0.5) / 64.0 * 3.0);
        const auto expected = centre < 250.0 ? 0xccef45a0u : centre < 2000.0 ? 0xccf7f3ebu : 0xccb0a3adu;
        EXPECT_EQ (colourOf (bars[(size_t) i]).getARGB(), expected) << "bar " << i << " at " << centre << " Hz";
    }
}

TEST_F (SpectrumView, BarHeightsAndPeakTicksStandOnTheFloor)
{
    // Silent bands read -140 + 6 log2 (fc / 1000) + 24 + 26 over a floor of -96: the low bars
    // stay at the floor and are left out, the high ones rise with the tilt.
    view.singleHud = true;
    view.tiltDbPerOct = 6.0f;
    view.calDb = 24.0f;
    view.floorDb = -96.0f;
    const auto paint = recordPaint (view, kHud.w, kHud.h);

    // The lower edge of the plot, its top at 28 plus its height of 284. Bars grow upwards from
    // here.
    const float bottom = 28.0f + 284.0f;
    std::vector<juce::Rectangle<float>> expectedBars, expectedTicks;
    for (int i = 0; i < 64; ++i)
    {
        const double centre = 20.0 * std::pow (10.0, (i + 0.5) / 64.0 * 3.0);
        const double level = std::min (6.0, std::max (-96.0, -90.0 + 6.0 * std::log2 (centre / 1000.0)));
        // 102 dB, from -96 to +6, are spread over 284 px, about 2.78 px per dB. Bar 30 at 538 Hz
        // reads -95.37 and becomes 1.8 px high; bar 29 at 483 Hz is clamped to the floor and has
        // no height.
        const double height = (level + 96.0) * 284.0 / 102.0;
        const int x0 = (int) std::floor (10.0 + i * 15.9375 + 0.5);
        const int x1 = (int) std::floor (10.0 + (i + 1) * 15.9375 + 0.5);
        const auto x = (float) (x0 + 1);
        const auto w = (float) juce::jmax (1, x1 - x0 - 2);

        // Bars and ticks are left out by different rules: a bar by its height in pixels, a tick by
        // its level, which must be more than 0.2 dB above the floor. The two lists are therefore
        // built and counted separately.
        if (height > 0.5)
            expectedBars.push_back ({ x, bottom - (float) height, w, (float) height });
        // The tick is 2 px high and straddles the top of the bar, 1 px above it and 1 px below.
        if (level > -96.0 + 0.2)
            expectedTicks.push_back ({ x, bottom - (float) height - 1.0f, w, 2.0f });
    }

    const auto bars = barsOf (paint);
    ASSERT_EQ (bars.size(), expectedBars.size());
    ASSERT_FALSE (bars.empty());
    // Some bars must be missing, or the test would say nothing about leaving out those at the
    // floor.
    ASSERT_LT (bars.size(), 64u);
    for (size_t i = 0; i < bars.size(); ++i)
    {
        EXPECT_EQ (bars[i].getX(), expectedBars[i].getX()) << "bar " << i;
        EXPECT_NEAR (bars[i].getY(), expectedBars[i].getY(), 2e-3) << "bar " << i;
        EXPECT_NEAR (bars[i].getBottom(), bottom, 2e-3) << "bar " << i;
    }

    const auto ticks = paint->rectsIn (kGold);
    // Gold rectangles count as ticks only if they are 2 px high.
    std::vector<juce::Rectangle<float>> tickRects;
    for (const auto& t : ticks)
        if (t.getHeight() == 2.0f)
            tickRects.push_back (t);
    ASSERT_EQ (tickRects.size(), expectedTicks.size());
    for (size_t i = 0; i < tickRects.size(); ++i)
    {
        EXPECT_EQ (tickRects[i].getX(), expectedTicks[i].getX()) << "tick " << i;
        EXPECT_NEAR (tickRects[i].getY(), expectedTicks[i].getY(), 2e-3) << "tick " << i;
    }
}

TEST_F (SpectrumView, PeakTicksShowWhereNoBarIsDrawn)
{
    // A silent spectrum at -114 stays below the floor; a held level above +6 ticks at the top.
    view.singleHud = true;
    // A held magnitude of 1000 is 60 dB before the offsets, far beyond the +6 at the top, so the
    // ticks have to be clamped to the full height of the plot. The current spectrum stays silent,
    // which proves that ticks do not depend on a bar being there.
    std::fill (std::begin (view.peakHold), std::end (view.peakHold), 1000.0f);
    const auto paint = recordPaint (view, kHud.w, kHud.h);

    EXPECT_TRUE (barsOf (paint).empty());
    int ticks = 0;
    for (const auto& t : paint->rectsIn (kGold))
    {
        EXPECT_EQ (t.getY(), 28.0f - 1.0f) << "hp is the whole plot: the tick sits 1 px above its top";
        EXPECT_EQ (t.getHeight(), 2.0f);
        ++ticks;
    }
    // The count is needed as well: the loop alone would pass if no tick had been drawn.
    EXPECT_EQ (ticks, 64);
}

TEST_F (SpectrumView, BarsModeLabelsTheLevelsOverTheBars)
{
    view.singleHud = true;
    const auto paint = recordPaint (view, kHud.w, kHud.h);
    const auto font = vorn::monoFont (9.0f, 0.0f, false);

    // Plot (10, 28, 1020, 284), floor -60: 6 dB steps from 0 to -54, no labels drawn with the lines.
    std::vector<juce::Rectangle<float>> backings;
    for (const auto& p : paint->pathsIn (juce::Colour (0xc70f070e)))
        backings.push_back (p.path.getBounds());
    // One backing for each level from 0 to -54 in steps of 6, in that order, which the index below
    // relies on.
    ASSERT_EQ (backings.size(), 10u);

    for (int i = 0; i < 10; ++i)
    {
        const int v = -6 * i;
        // Here the row is rounded, unlike the lines of the curve mode, and the 12 px box is
        // centred on it. For 0 dB that is 28 + 6 / 66 x 284 = 53.8, rounded to 54, so the box
        // starts at 48.
        const int y = (int) std::floor (axisY (v, -60, 28, 284) + 0.5) - 6;
        const juce::Rectangle<float> box (12, (float) y, (float) (vorn::textWidth (font, juce::String (v)) + 5), 12);
        EXPECT_NEAR (backings[(size_t) i].getX(), box.getX(), 0.01f) << v << " dB";
        EXPECT_NEAR (backings[(size_t) i].getY(), box.getY(), 0.01f) << v << " dB";
        EXPECT_NEAR (backings[(size_t) i].getRight(), box.getRight(), 0.01f) << v << " dB";
        EXPECT_NEAR (backings[(size_t) i].getBottom(), box.getBottom(), 0.01f) << v << " dB";

        const auto label = paint->findText (juce::String (v));
        ASSERT_TRUE (label.has_value()) << v << " dB";
        // Alpha 0xe6 sets these labels apart from those of the curve mode, which use 0xcc.
        EXPECT_EQ (label->colour, juce::Colour (0xe6b0a3ad)) << v << " dB";
    }

    EXPECT_TRUE (paint->rectsIn (juce::Colour (designcolour::kPlot)).empty()) << "no plot background in bars mode";
    EXPECT_TRUE (paint->rectsIn (juce::Colour (designcolour::kPanel)).empty()) << "no panel in bars mode";
    EXPECT_EQ (paint->rectsIn (juce::Colour (0xb8180d17)), only ({ 6, 2, 1028, 28 })) << "the band behind the header";
}

TEST_F (SpectrumView, FrequencyLabelsAreCentredOnTheirColumns)
{
    const auto paint = recordPaint (view, kNormal.w, kNormal.h);
    const auto font = vorn::monoFont (9.0f, 0.0f, false);
    const std::pair<double, const char*> marks[] = { { 20, "20" },     { 50, "50" },    { 100, "100" }, { 250, "250" },
                                                     { 500, "500" },   { 1000, "1K" },  { 2000, "2K" }, { 5000, "5K" },
                                                     { 10000, "10K" }, { 20000, "20K" } };

    for (const auto& [hz, text] : marks)
    {
        const auto label = paint->findText (text);
        ASSERT_TRUE (label.has_value()) << text;
        EXPECT_EQ (label->colour, juce::Colour (0xd9b0a3ad)) << text;
        // The column is cut to a whole pixel before the label is centred: 100 Hz lies at 16 +
        // 0.233 x 980 = 244.3, so column 244. The tolerance of 1 px leaves room for placing the
        // text.
        const int column = (int) (16.0 + std::log10 (hz / 20.0) / 3.0 * 980.0);
        EXPECT_NEAR (label->origin.x + font.getStringWidthFloat (text) / 2.0f, (float) column, 1.0f) << text;
        // 296 is the lower edge of the plot, 34 + 262; the origin is the baseline of the text.
        EXPECT_GT (label->origin.y, 296.0f) << text << " sits below the plot";
    }
}

TEST_F (SpectrumView, HeaderTextsFontsAndColours)
{
    const auto paint = recordPaint (view, kNormal.w, kNormal.h);
    const auto header = expectedHeader (kNormal.w, false, 4.5f);

    struct Case
    {
        const char* text;
        juce::Colour colour;
        float kerning;
        bool bold;
        int left;
    };
    // A left edge of -1 marks the items that are centred in a box or placed between the buttons;
    // their x is not checked in this loop. The texts are found only if they read back as separate
    // runs, so neighbours must differ in colour or font or stand more than two blanks apart.
    const Case cases[] = {
        { "SPECTRUM", kGold, 0.22f, true, 16 },
        { "TILT 4.5 DB/OCT", kGrey, 0.08f, false, header.tilt.getX() },
        { "CAL", kGrey, 0.08f, false, header.calGroup.getX() },
        { "VIEW <->", kCream, 0.12f, true, -1 },
        { "[-]", kCream, 0.08f, false, -1 },
        { "+0.0 DB", kGold, 0.08f, false, -1 },
        { "[+]", kCream, 0.08f, false, -1 },
        { "HIGHS", kCream, 0.08f, false, header.highs.getX() },
        { "MIDS", kCream, 0.08f, false, header.mids.getX() },
        { "BASS", kCream, 0.08f, false, header.bass.getX() },
    };

    for (const auto& c : cases)
    {
        const auto text = paint->findText (c.text);
        ASSERT_TRUE (text.has_value()) << c.text;
        EXPECT_EQ (text->colour, c.colour) << c.text;
        EXPECT_FLOAT_EQ (text->font.getHeight(), 10.0f) << c.text;
        EXPECT_FLOAT_EQ (text->font.getExtraKerningFactor(), c.kerning) << c.text;
        EXPECT_EQ (text->font.isBold(), c.bold) << c.text;
        if (c.left >= 0)
        {
            EXPECT_NEAR (text->origin.x, (float) c.left, 1.0f) << c.text;
        }
    }

    // The centred items sit centred in their boxes.
    const auto centreOf = [&paint] (const char* s, const juce::Font& font)
    { return paint->findText (s)->origin.x + font.getStringWidthFloat (s) / 2.0f; };
    // The widths must be measured with the kerning from the table above, 0.08 for the buttons and
    // 0.12 for VIEW, or the computed centres would drift. Reading the optional without a check is
    // fine here because the loop has already asserted that these texts exist.
    const auto headerFont = vorn::monoFont (10.0f, 0.08f, false);
    EXPECT_NEAR (centreOf ("[-]", headerFont), header.calMinus.toFloat().getCentreX(), 1.0f);
    EXPECT_NEAR (centreOf ("[+]", headerFont), header.calPlus.toFloat().getCentreX(), 1.0f);
    EXPECT_NEAR (centreOf ("VIEW <->", vorn::monoFont (10.0f, 0.12f, true)), header.view.toFloat().getCentreX(), 1.0f);

    // Swatches, the TILT arrow and the idle VIEW outline.
    EXPECT_EQ (paint->rectsIn (kGrey), only (header.highs.toFloat().withSize (8, 8).translated (-12, 5)));
    EXPECT_EQ (paint->rectsIn (kPink), only (header.bass.toFloat().withSize (8, 8).translated (-12, 5)));
    EXPECT_EQ (paint->rectsIn (kCream), only (header.mids.toFloat().withSize (8, 8).translated (-12, 5)));
    EXPECT_EQ (paint->rectsIn (juce::Colour (0xb2b0a3ad)).size(), 4u) << "a 1 px outline: four edges";
    // The first of the four edges is the top one, so its y is that of the box.
    EXPECT_EQ (paint->rectsIn (juce::Colour (0xb2b0a3ad)).front().getY(), (float) header.view.getY());

    const auto arrows = paint->pathsIn (kGold);
    // The last 16 px of the TILT box belong to the arrow, whose middle lies 9 px after the text.
    // The triangle is 7 px wide and 5 px high, with its top at y 20.
    const auto cx = (float) (header.tilt.getX() + header.tilt.getWidth() - 16 + 9);
    for (const auto& p : arrows)
        EXPECT_EQ (p.path.getBounds(), juce::Rectangle<float> (cx - 3.5f, 13 + 7, 7, 5));
    // Checked after the loop, which would pass without a single arrow.
    EXPECT_EQ (arrows.size(), 1u);
}

TEST_F (SpectrumView, HoveredHeaderItemsLightUp)
{
    recordPaint (view, kNormal.w, kNormal.h);
    const auto header = expectedHeader (kNormal.w, false, 4.5f);

    // The hover position is set directly, with no mouse event; the next paint picks it up.
    view.hoverPos = header.tilt.getCentre();
    EXPECT_EQ (recordPaint (view, kNormal.w, kNormal.h)->findText ("TILT 4.5 DB/OCT")->colour, kCream);

    view.hoverPos = header.calMinus.getCentre();
    auto paint = recordPaint (view, kNormal.w, kNormal.h);
    EXPECT_EQ (paint->findText ("[-]")->colour, kGold);
    // Only the button under the mouse changes: the other one and TILT keep their idle colours.
    EXPECT_EQ (paint->findText ("[+]")->colour, kCream);
    EXPECT_EQ (paint->findText ("TILT 4.5 DB/OCT")->colour, kGrey);

    view.hoverPos = header.calPlus.getCentre();
    EXPECT_EQ (recordPaint (view, kNormal.w, kNormal.h)->findText ("[+]")->colour, kGold);

    view.hoverPos = header.view.getCentre();
    paint = recordPaint (view, kNormal.w, kNormal.h);
    // A hovered VIEW box gets a filled background, and its outline changes to gold in place of the
    // idle grey one.
    EXPECT_EQ (paint->rectsIn (juce::Colour (0xff31242f)), only (header.view.toFloat()));
    EXPECT_EQ (paint->rectsIn (juce::Colour (0xcce9b94d)).size(), 4u);
    EXPECT_TRUE (paint->rectsIn (juce::Colour (0xb2b0a3ad)).empty());
}

TEST_F (SpectrumView, NarrowViewDropsTheLegendButKeepsViewAndCal)
{
    // The legend needs viewX - (w(HIGHS) + w(MIDS) + w(BASS)) - 100 >= right of [+] + 12, with
    // viewX = view width - 16 - w(VIEW) in curve mode.
    const auto header = expectedHeader (kNormal.w, false, 4.5f);
    const auto font = vorn::monoFont (10.0f, 0.08f, false);
    const int words = vorn::textWidth (font, "HIGHS") + vorn::textWidth (font, "MIDS") + vorn::textWidth (font, "BASS");
    // The condition above solved for the view's width. At this width it holds with equality and
    // the legend is drawn; one pixel less and it goes. The CAL group is taken from the normal
    // width, as its place does not depend on how wide the view is.
    const int narrowest = header.calPlus.getRight() + 12 + words + 100 + header.view.getWidth() + 16;

    EXPECT_TRUE (recordPaint (view, narrowest, kNormal.h)->findText ("HIGHS").has_value());
    EXPECT_FALSE (recordPaint (view, narrowest - 1, kNormal.h)->findText ("HIGHS").has_value());

    // Narrower still, the VIEW box runs over the CAL group; both are drawn and clickable.
    const auto cramped = recordPaint (view, header.calGroup.getRight() + 20, kNormal.h);
    EXPECT_FALSE (cramped->findText ("BASS").has_value());
    EXPECT_TRUE (cramped->findText ("VIEW <->").has_value());
    EXPECT_TRUE (cramped->findText ("CAL").has_value());
    EXPECT_TRUE (cramped->findText ("[+]").has_value());
    // Reads the boxes of the last paint, so the cramped one has to stay the last in this test.
    EXPECT_TRUE (view.viewToggleBox.intersects (view.calGroupBox));
}

TEST_F (SpectrumView, HoverReadoutNamesFrequencyNoteAndLevel)
{
    // At 984 px the plot is 952 px wide and column 442 stands for 440.01 Hz.
    constexpr int kWidth = 984;
    const double hz = 20.0 * std::pow (1000.0, (442 - 16) / 952.0);
    // Guards the choice of column: if the mapping moved away from 440 Hz, the expected note A4
    // would mean nothing.
    ASSERT_NEAR (hz, 440.0, 0.05);
    view.hoverPos = { 442, 100 };

    auto paint = recordPaint (view, kWidth, kNormal.h);
    const auto first = paint->findText ("440 HZ  A4");
    ASSERT_TRUE (first.has_value());
    EXPECT_EQ (first->colour, kCream);
    EXPECT_TRUE (first->font.isBold());
    // The box starts 8 px right of the cursor and the text 6 px inside it.
    EXPECT_NEAR (first->origin.x, 442.0f + 8 + 6, 1.0f);
    const auto second = paint->findText ("-INF DB");
    ASSERT_TRUE (second.has_value()) << "a silent band";
    EXPECT_EQ (second->colour, kGold);
    EXPECT_FALSE (second->font.isBold());

    // The cursor line is 1 px wide and covers the full plot height. The read-out box stands 8 px
    // to its right and 6 px below the top of the plot, at (450, 40).
    EXPECT_EQ (paint->rectsIn (juce::Colour (0x59f7f3eb)), only ({ 442, 34, 1, 262 }));
    EXPECT_EQ (paint->rectsIn (juce::Colour (0xeb0f070e)), only ({ 450, 40, 124, 34 }));
    EXPECT_EQ (paint->rectsIn (juce::Colour (0x73e9b94d)).size(), 4u);

    // A spectrum of ones: the 1/12-octave band level, tilted and offset, to one decimal.
    spectrumtest::feed (view, 1.0f);
    const std::vector<float> ones (2048, 1.0f);
    // The band level comes from the same helper the kit provides, so this checks the tilt, the 26
    // dB offset and the rounding, not the band sum itself.
    const double mag = vorn::bandEnergyMag (ones.data(), 2048, 48000.0, (float) hz, 1.0f / 12.0f);
    const double level = 20.0 * std::log10 (mag) + 4.5 * std::log2 (hz / 1000.0) + 26.0;
    EXPECT_TRUE (recordPaint (view, kWidth, kNormal.h)->findText (vorn::fixedText (level, 1) + " DB").has_value())
        << level;

    // ... clamped at +48.
    spectrumtest::feed (view, 1000.0f);
    EXPECT_TRUE (recordPaint (view, kWidth, kNormal.h)->findText ("48.0 DB").has_value());
}

TEST_F (SpectrumView, HoverBoxFlipsLeftNearThePlotsRightEdge)
{
    // Plot right edge at 996: the box goes left of the cursor once fewer than 132 px remain.
    struct Case
    {
        int hx, boxX;
    };
    // At 864 exactly 996 - 864 = 132 px remain and the box stays right, at 864 + 8 = 872. At 865
    // it flips to 865 - 8 - 124 = 733, keeping the same 8 px gap. Columns 16 and 995 are the first
    // and last that belong to the plot.
    const Case cases[] = { { 864, 872 }, { 865, 733 }, { 995, 863 }, { 16, 24 } };

    for (const auto& c : cases)
    {
        view.hoverPos = { c.hx, 200 };
        const auto paint = recordPaint (view, kNormal.w, kNormal.h);
        EXPECT_EQ (paint->rectsIn (juce::Colour (0xeb0f070e)), only ({ (float) c.boxX, 40, 124, 34 }))
            << "cursor at " << c.hx;
    }

    // Outside the plot (its right edge, the header, the labels below it): no read-out.
    for (const auto pos : { juce::Point<int> (996, 200),
                            juce::Point<int> (500, 20),
                            juce::Point<int> (500, 296),
                            juce::Point<int> (15, 200) })
    {
        // 996 and 296 are the first column and row past the plot, 15 the last column before it, so
        // an edge that is off by one shows up here.
        view.hoverPos = pos;
        EXPECT_TRUE (recordPaint (view, kNormal.w, kNormal.h)->rectsIn (juce::Colour (0xeb0f070e)).empty())
            << pos.toString();
    }
}

TEST_F (SpectrumView, ReadoutAboveTheNamedNotesShowsTheFrequencyAlone)
{
    view.hoverPos = { 995, 200 }; // 20 x 1000^(979 / 980) = 19859 Hz
    const auto texts = recordPaint (view, kNormal.w, kNormal.h)->texts();
    // Searching by the ending finds the line only if no note name follows the unit.
    const auto found =
        std::find_if (texts.begin(), texts.end(), [] (const auto& t) { return t.text.endsWith (" KHZ"); });
    ASSERT_NE (found, texts.end());
    EXPECT_EQ (found->text, "19.86 KHZ");
}

TEST_F (SpectrumView, BadFieldsDrawSanelyAndKeepTheFloorFinite)
{
    struct Case
    {
        const char* what;
        std::function<void (SpectrumAnalyzer&)> spoil;
    };
    // Each entry breaks one thing in a view that is otherwise sound. A floor of 6 matters because
    // it equals the top of the axis and would leave a span of 0 dB to divide by.
    const Case cases[] = {
        { "NaN magnitudes", [] (SpectrumAnalyzer& v) { spectrumtest::feed (v, kNaN); } },
        { "infinite magnitudes", [] (SpectrumAnalyzer& v) { spectrumtest::feed (v, kInf); } },
        { "huge magnitudes", [] (SpectrumAnalyzer& v) { spectrumtest::feed (v, 3.0e38f); } },
        { "sample rate 0", [] (SpectrumAnalyzer& v) { v.sampleRate = 0.0; } },
        { "negative sample rate", [] (SpectrumAnalyzer& v) { v.sampleRate = -48000.0; } },
        { "NaN sample rate", [] (SpectrumAnalyzer& v) { v.sampleRate = std::numeric_limits<double>::quiet_NaN(); } },
        { "more bins than the arrays hold", [] (SpectrumAnalyzer& v) { v.numBins = 1 << 30; } },
        { "negative bin count", [] (SpectrumAnalyzer& v) { v.numBins = -5; } },
        { "NaN floor", [] (SpectrumAnalyzer& v) { v.floorDb = kNaN; } },
        { "infinite floor", [] (SpectrumAnalyzer& v) { v.floorDb = -kInf; } },
        { "floor above the top", [] (SpectrumAnalyzer& v) { v.floorDb = 6.0f; } },
        { "NaN tilt and calibration",
          [] (SpectrumAnalyzer& v)
          {
              v.tiltDbPerOct = kNaN;
              v.calDb = kNaN;
          } },
        { "infinite tilt and calibration",
          [] (SpectrumAnalyzer& v)
          {
              v.tiltDbPerOct = kInf;
              v.calDb = -kInf;
          } },
    };

    for (const bool hud : { false, true })
    {
        for (const auto& c : cases)
        {
            // A fresh view for each case, so that no damage carries over to the next. The mouse is
            // placed over the plot to run the read-out on the bad values too.
            SpectrumAnalyzer bad;
            spectrumtest::feed (bad, 0.5f);
            bad.singleHud = hud;
            bad.hoverPos = { 500, 150 };
            c.spoil (bad);

            const auto paint = recordPaint (bad, hud ? kHud.w : kNormal.w, hud ? kHud.h : kNormal.h);
            const auto what = juce::String (c.what) + (hud ? " (bars)" : " (curve)");

            // The paint itself has to bring the field back into range, not merely draw with a
            // corrected copy.
            EXPECT_TRUE (std::isfinite (bad.floorDb) && bad.floorDb >= -96.0f && bad.floorDb <= -24.0f) << what;
            // A floor of -60 gives 10 lines and -96 gives 8; the limit of 12 catches a loop that
            // runs on because of a broken floor.
            EXPECT_LE (paint->rectsIn (juce::Colour (0x338a7a86)).size(), 12u) << what;

            for (const auto& r : paint->rects)
                EXPECT_TRUE (std::isfinite (r.area.getX()) && std::isfinite (r.area.getY()) &&
                             std::isfinite (r.area.getWidth()) && std::isfinite (r.area.getHeight()))
                    << what << ": " << r.area.toString();

            for (const auto& p : paint->paths)
            {
                const auto b = p.path.getBounds();
                // The limits are the size of the larger, single-HUD view and serve both layouts. A
                // NaN fails too, since comparisons with it are false.
                EXPECT_TRUE (b.getX() >= 0 && b.getY() >= 0 && b.getRight() <= 1040 && b.getBottom() <= 332)
                    << what << ": " << b.toString();
            }
        }
    }
}

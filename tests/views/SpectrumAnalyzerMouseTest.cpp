/*
 * Drives the spectrum view with synthetic clicks, wheel turns and moves, and checks its fields and
 * the callbacks it fires. The view finds its click targets in hit boxes that are laid out while
 * painting, so a paint has to come before the first click and again after a field that changes the
 * header is written directly. The fixture's helpers repaint after each event; tests that need the
 * boxes or the floor untouched call the mouse handlers themselves.
 */
#include "PaintRecorder.h"
#include "SpectrumViewSupport.h"
#include "ViewRender.h"

#include "editor/views/SpectrumAnalyzer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

using spectrumtest::kNormal;

namespace
{
// A spectrum view at its editor size that notes every callback together with the value the
// view held when it fired.
class SpectrumMouse : public ::testing::Test
{
protected:
    SpectrumMouse()
    {
        // Both callbacks note the argument next to the view's own field, which shows whether the
        // new value was stored before the call. The closing paint lays out the boxes that the
        // first click needs.
        spectrumtest::feed (view, 0.1f);
        view.onToggleView = [this] { ++toggles; };
        view.onTiltChanged = [this] (float tilt) { tilts.push_back ({ tilt, view.tiltDbPerOct }); };
        view.onCalChanged = [this] (float cal) { cals.push_back ({ cal, view.calDb }); };
        paint();
    }

    void paint() { viewtest::render (view, kNormal.w, kNormal.h); }

    void click (juce::Point<int> pos)
    {
        view.mouseDown (viewtest::mouseAt (view, pos));
        paint(); // as the repaint would: the hit boxes follow the new texts
    }

    // Only the vertical delta is set; the other wheel details stay zero or false.
    void wheel (juce::Point<int> pos, float deltaY)
    {
        juce::MouseWheelDetails details{};
        details.deltaY = deltaY;
        view.mouseWheelMove (viewtest::mouseAt (view, pos), details);
        paint();
    }

    struct Fired
    {
        float value, heldByView;
    };

    SpectrumAnalyzer view;
    int toggles = 0;
    std::vector<Fired> tilts, cals;
};
} // namespace

TEST_F (SpectrumMouse, TiltClicksCycleAndReportTheStoredValue)
{
    // The view starts at 4.5, so the first click gives 6, the next wraps to 0, and the fourth is
    // back at the start.
    const float expected[] = { 6.0f, 0.0f, 3.0f, 4.5f };

    for (const float next : expected)
    {
        click (view.tiltBox.getCentre());
        EXPECT_EQ (view.tiltDbPerOct, next);
    }

    ASSERT_EQ (tilts.size(), 4u);
    for (size_t i = 0; i < tilts.size(); ++i)
    {
        EXPECT_EQ (tilts[i].value, expected[i]);
        EXPECT_EQ (tilts[i].heldByView, expected[i]) << "stored before the callback fired";
    }

    // A tilt restored off the steps starts again at 3.
    view.tiltDbPerOct = 5.0f;
    paint();
    click (view.tiltBox.getCentre());
    EXPECT_EQ (view.tiltDbPerOct, 3.0f);
    EXPECT_TRUE (cals.empty());
    EXPECT_EQ (toggles, 0);
}

TEST_F (SpectrumMouse, TiltBoxCoversTheArrow)
{
    // The box is the text plus 16 px: a click just left of its right edge still counts.
    const auto box = view.tiltBox;
    // Rectangles exclude their right edge: getRight() - 1 is the last column inside, getRight()
    // the first one outside. The box is copied beforehand because the first click repaints.
    click ({ box.getRight() - 1, box.getBottom() - 1 });
    click ({ box.getRight(), box.getCentreY() });
    EXPECT_EQ (tilts.size(), 1u);
}

TEST_F (SpectrumMouse, CalButtonsStepByHalfADecibelWithinPlusMinus24)
{
    // Up, up, down from 0 passes through 0.5 and 1.0 and ends at 0.5.
    click (view.calPlusBox.getCentre());
    click (view.calPlusBox.getCentre());
    click (view.calMinusBox.getCentre());
    EXPECT_EQ (view.calDb, 0.5f);

    view.calDb = 24.0f;
    paint();
    click (view.calPlusBox.getCentre());
    EXPECT_EQ (view.calDb, 24.0f);

    view.calDb = -24.0f;
    paint();
    click (view.calMinusBox.getCentre());
    EXPECT_EQ (view.calDb, -24.0f);

    const std::vector<float> expected = { 0.5f, 1.0f, 0.5f, 24.0f, -24.0f };
    ASSERT_EQ (cals.size(), expected.size()) << "the clamp at the ends still fires";
    for (size_t i = 0; i < cals.size(); ++i)
    {
        EXPECT_EQ (cals[i].value, expected[i]) << "click " << i;
        EXPECT_EQ (cals[i].heldByView, expected[i]) << "click " << i;
    }
    EXPECT_TRUE (tilts.empty());
}

TEST_F (SpectrumMouse, ClicksElsewhereOnTheCalGroupOrPlotDoNothing)
{
    // The value is aimed at by going 2 px past the right edge of [-], which lies inside the CAL
    // group but on neither button.
    for (const auto pos : { view.calGroupBox.getPosition(),                         // the CAL label
                            juce::Point<int> (view.calMinusBox.getRight() + 2, 20), // the value
                            juce::Point<int> (500, 150),                            // the plot
                            juce::Point<int> (2, 2) })                              // the margin
        click (pos);

    EXPECT_TRUE (cals.empty());
    EXPECT_TRUE (tilts.empty());
    EXPECT_EQ (toggles, 0);
    EXPECT_EQ (view.calDb, 0.0f);
    EXPECT_EQ (view.tiltDbPerOct, 4.5f);
}

TEST_F (SpectrumMouse, PlusWinsWhereTheButtonsOverlap)
{
    // No paint may come between this line and the click, as it would lay the boxes out again. The
    // result tells the cases apart: plus alone gives 0.5, minus alone -0.5, both together 0.
    view.calMinusBox = view.calPlusBox;
    view.mouseDown (viewtest::mouseAt (view, view.calPlusBox.getCentre()));
    EXPECT_EQ (view.calDb, 0.5f);
}

TEST_F (SpectrumMouse, ViewBoxAsksForTheOtherLayoutAndChangesNothing)
{
    click (view.viewToggleBox.getCentre());
    EXPECT_EQ (toggles, 1);
    EXPECT_FALSE (view.singleHud) << "the editor switches the layout";
    EXPECT_TRUE (tilts.empty());
    EXPECT_TRUE (cals.empty());
}

TEST_F (SpectrumMouse, MissingCallbacksAreSkipped)
{
    // A second view without callbacks. One paint serves all three clicks, and the fields still
    // move from 4.5 to 6 and from 0 to 0.5.
    SpectrumAnalyzer bare;
    spectrumtest::feed (bare, 0.1f);
    viewtest::render (bare, kNormal.w, kNormal.h);

    bare.mouseDown (viewtest::mouseAt (bare, bare.viewToggleBox.getCentre()));
    bare.mouseDown (viewtest::mouseAt (bare, bare.tiltBox.getCentre()));
    bare.mouseDown (viewtest::mouseAt (bare, bare.calPlusBox.getCentre()));
    EXPECT_EQ (bare.tiltDbPerOct, 6.0f);
    EXPECT_EQ (bare.calDb, 0.5f);
}

TEST_F (SpectrumMouse, ClicksFallThroughAfterAPaintThatStoppedEarly)
{
    // The centres are taken while the boxes still exist; the paint with one bin empties them.
    const auto tilt = view.tiltBox.getCentre();
    const auto toggle = view.viewToggleBox.getCentre();
    view.numBins = 1;
    paint();

    view.mouseDown (viewtest::mouseAt (view, tilt));
    view.mouseDown (viewtest::mouseAt (view, toggle));
    EXPECT_TRUE (tilts.empty());
    EXPECT_EQ (toggles, 0);

    // The wheel still moves the floor.
    wheel ({ 500, 150 }, 0.5f);
    EXPECT_EQ (view.floorDb, -48.0f);
}

TEST_F (SpectrumMouse, WheelMovesTheFloorWithinItsRangeWithoutACallback)
{
    struct Case
    {
        float from, delta, to;
    };
    // One unit of delta is worth 24 dB: -60 + 0.5 x 24 = -48. Results outside -96 to -24 are
    // clamped, so -30 + 12 = -18 becomes -24.
    const Case cases[] = { { -60.0f, 0.5f, -48.0f },   { -30.0f, 0.5f, -24.0f }, { -90.0f, -1.0f, -96.0f },
                           { -60.0f, -0.25f, -66.0f }, { -24.0f, 3.0f, -24.0f }, { -96.0f, -3.0f, -96.0f } };

    for (const auto& c : cases)
    {
        view.floorDb = c.from;
        wheel ({ 500, 150 }, c.delta);
        EXPECT_EQ (view.floorDb, c.to) << "from " << c.from << " by " << c.delta;
    }

    // Over the header but outside the CAL group, the wheel moves the floor too.
    view.floorDb = -60.0f;
    wheel (view.tiltBox.getCentre(), -0.5f);
    EXPECT_EQ (view.floorDb, -72.0f);

    EXPECT_TRUE (cals.empty());
    EXPECT_TRUE (tilts.empty());
}

TEST_F (SpectrumMouse, WheelOverTheCalGroupStepsTheCalibration)
{
    const auto over = view.calGroupBox.getPosition().translated (1, 1); // on the CAL label

    // Only the sign of the delta counts here, each event being one step of 0.5 dB: 0.2 gives 0.5,
    // then -0.7 gives 0.0 and -0.1 gives -0.5. At 24 the step is clamped but still reported.
    wheel (over, 0.2f);
    wheel (over, 0.00005f); // inside the dead zone: no change, no callback
    wheel (over, -0.7f);
    wheel (over, -0.1f);
    EXPECT_EQ (view.calDb, -0.5f);
    EXPECT_EQ (view.floorDb, -60.0f);

    view.calDb = 24.0f;
    wheel (over, 1.0f);
    EXPECT_EQ (view.calDb, 24.0f);

    const std::vector<float> expected = { 0.5f, 0.0f, -0.5f, 24.0f };
    ASSERT_EQ (cals.size(), expected.size());
    for (size_t i = 0; i < cals.size(); ++i)
        EXPECT_EQ (cals[i].value, expected[i]) << "step " << i;
}

TEST_F (SpectrumMouse, WheelNeverLeavesTheFloorOutsideItsRange)
{
    for (const float broken :
         { std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(), 500.0f })
    {
        // The handler is called without the helper's repaint, because painting brings the floor
        // into range as well and would hide what the wheel left behind.
        view.floorDb = broken;
        view.mouseWheelMove (viewtest::mouseAt (view, { 500, 150 }), { 0.0f, 0.5f, false, false, false });
        EXPECT_TRUE (std::isfinite (view.floorDb) && view.floorDb >= -96.0f && view.floorDb <= -24.0f)
            << "from " << broken;
    }
}

TEST_F (SpectrumMouse, HoverFollowsTheMouseUntilItLeaves)
{
    view.mouseMove (viewtest::mouseAt (view, { 321, 123 }));
    EXPECT_EQ (view.hoverPos, juce::Point<int> (321, 123));

    // The exit event carries a position of its own, yet the view must store (-1, -1), which lies
    // outside the plot and so shows no read-out.
    view.mouseExit (viewtest::mouseAt (view, { 1100, 123 }));
    EXPECT_EQ (view.hoverPos, juce::Point<int> (-1, -1));
}

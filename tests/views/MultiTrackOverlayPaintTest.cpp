#include "OverlayTestSupport.h"
#include "PaintRecorder.h"

#include "editor/views/MultiTrackOverlay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

using namespace overlaytest;
using viewtest::recordPaint;

namespace
{

// Everywhere far above any threshold and above the top of the axis: 1.0 in every bin.
const auto kLoud = bandOf (0.0, 30000.0, 1.0f);

// Two broad relays overlapping in bands 16 to 18 and a third that meets the second in bands 20
// and 21 (see the clash detection tests for why these edges stay inside their bands).
const auto kFirst = bandOf (bandHz (12.3), bandHz (18.7), 1.0f);
const auto kSecond = bandOf (bandHz (16.3), bandHz (21.7), 1.0f);
const auto kThird = bandOf (bandHz (20.3), bandHz (21.7), 1.0f);

// A band's column as drawn: its edges at b x w / 26, halves rounded away from zero (all
// positive here), at least 1 px wide.
juce::Rectangle<float> expectedColumn (int band, int width, int height)
{
    const auto x0 = std::floor (band * width / 26.0 + 0.5);
    const auto x1 = std::floor ((band + 1) * width / 26.0 + 0.5);
    return { (float) x0, 0.0f, (float) std::max (1.0, x1 - x0), (float) height };
}

std::vector<juce::Point<float>> pointsOf (const juce::Path& path)
{
    std::vector<juce::Point<float>> points;
    for (juce::Path::Iterator it (path); it.next();)
        if (it.elementType != juce::Path::Iterator::closePath)
            points.push_back ({ it.x1, it.y1 });
    return points;
}

// A software renderer that lets through only the clash hatching: fills in the hatching's colour
// or with a tiled image. Clips still apply, so what it draws is the hatching as the screen gets
// it, without the grid, columns, curves and labels.
class HatchingOnly : public juce::LowLevelGraphicsSoftwareRenderer
{
public:
    explicit HatchingOnly (const juce::Image& target) : juce::LowLevelGraphicsSoftwareRenderer (target) {}

    void setFill (const juce::FillType& fill) override
    {
        passes = fill.isTiledImage() || (fill.isColour() && fill.colour == kHatching);
        juce::LowLevelGraphicsSoftwareRenderer::setFill (fill);
    }

    // A restored state brings back its fill without setting it.
    void saveState() override
    {
        saved.push_back (passes);
        juce::LowLevelGraphicsSoftwareRenderer::saveState();
    }

    void restoreState() override
    {
        if (! saved.empty())
        {
            passes = saved.back();
            saved.pop_back();
        }
        juce::LowLevelGraphicsSoftwareRenderer::restoreState();
    }

    void fillRect (const juce::Rectangle<int>& area, bool replace) override
    {
        if (passes)
            juce::LowLevelGraphicsSoftwareRenderer::fillRect (area, replace);
    }

    void fillRect (const juce::Rectangle<float>& area) override
    {
        if (passes)
            juce::LowLevelGraphicsSoftwareRenderer::fillRect (area);
    }

    void fillRectList (const juce::RectangleList<float>& list) override
    {
        if (passes)
            juce::LowLevelGraphicsSoftwareRenderer::fillRectList (list);
    }

    void fillPath (const juce::Path& path, const juce::AffineTransform& transform) override
    {
        if (passes)
            juce::LowLevelGraphicsSoftwareRenderer::fillPath (path, transform);
    }

    void drawLine (const juce::Line<float>& line) override
    {
        if (passes)
            juce::LowLevelGraphicsSoftwareRenderer::drawLine (line);
    }

    void drawImage (const juce::Image&, const juce::AffineTransform&) override {}
    void drawGlyph (int, const juce::AffineTransform&) override {}

private:
    bool passes = false;
    std::vector<bool> saved;
};

// A blank image of the overlay at `scale` physical pixels per unit, as a HiDPI display has it.
juce::Image blankAtScale (float scale)
{
    return juce::Image (juce::Image::ARGB,
                        (int) std::ceil ((float) kWidth * scale),
                        (int) std::ceil ((float) kHeight * scale),
                        true,
                        juce::SoftwareImageType());
}

// The largest difference between two images of one size over the rows [top, bottom), compared as
// stored, premultiplied: faint pixels have no meaningful colour of their own.
int largestDifference (const juce::Image& a, const juce::Image& b, int top, int bottom)
{
    const juce::Image::BitmapData pa (a, juce::Image::BitmapData::readOnly);
    const juce::Image::BitmapData pb (b, juce::Image::BitmapData::readOnly);
    int worst = 0;

    for (int y = top; y < bottom; ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            for (int channel = 0; channel < 4; ++channel)
                worst = std::max (
                    worst,
                    std::abs ((int) pa.getPixelPointer (x, y)[channel] - (int) pb.getPixelPointer (x, y)[channel]));

    return worst;
}

class OverlayPaint : public ::testing::Test
{
protected:
    OverlayPaint() { overlay.tiltDbPerOct = 0.0f; }

    void addThreeRelays()
    {
        addRelay (overlay, "Keys", kFirst, kGold, 11);
        addRelay (overlay, "Pad", kSecond, kViolet, 12);
        addRelay (overlay, "Lead", kThird, kPurple, 13);
    }

    MultiTrackOverlay overlay;
};
} // namespace

TEST_F (OverlayPaint, EmptyStateNamesTheGroupOnAtMostTwoLinesAndDrawsNothingElse)
{
    struct Case
    {
        int group, width;
        const char* text;
        size_t lines;
    };
    // Fitted text: one line while squeezing it to 0.7 of its width is enough, else two.
    const Case cases[] = {
        { 3, kWidth, "NO TRACKS IN RELAY 3 YET. ADD VELTRIX RELAY TO A TRACK AND SET IT TO RELAY 3", 1 },
        { 3, 500, "NO TRACKS IN RELAY 3 YET. ADD VELTRIX RELAY TO A TRACK AND SET IT TO RELAY 3", 1 },
        { 3, 300, "NO TRACKS IN RELAY 3 YET. ADD VELTRIX RELAY TO A TRACK AND SET IT TO RELAY 3", 2 },
        { 8, 300, "NO TRACKS IN RELAY 8 YET. ADD VELTRIX RELAY TO A TRACK AND SET IT TO RELAY 8", 2 },
        { 0, kWidth, "NO TRACKS YET. ADD VELTRIX RELAY TO YOUR TRACKS", 1 },
        { -4, kWidth, "NO TRACKS YET. ADD VELTRIX RELAY TO YOUR TRACKS", 1 },
    };

    for (const auto& c : cases)
    {
        overlay.relayGroup = c.group;
        const auto paint = recordPaint (overlay, c.width, kHeight);

        // Squeezed glyphs no longer sit a whole blank apart: compare the characters alone.
        juce::String shown;
        std::set<float> baselines;
        for (const auto& t : paint->texts())
        {
            shown << t.text.removeCharacters (" ");
            baselines.insert (t.origin.y);
            EXPECT_EQ (t.colour, kGrey);
            EXPECT_EQ (t.font.getHeight(), 10.5f);
        }

        const auto what = "group " + std::to_string (c.group) + ", width " + std::to_string (c.width);
        EXPECT_EQ (shown, juce::String (c.text).removeCharacters (" ")) << what;
        EXPECT_EQ (baselines.size(), c.lines) << what;
        EXPECT_EQ (paint->rects.size(), 2u) << "the black backdrop and the plot";
        EXPECT_EQ (paint->rectsIn (juce::Colour (designcolour::kPlot)),
                   std::vector<juce::Rectangle<float>> ({ { 0, 0, (float) c.width, kPlotHeight } }));
        EXPECT_TRUE (paint->paths.empty());
    }
}

TEST_F (OverlayPaint, ViewUnder26PixelsHighDrawsOnlyThePlotBackground)
{
    addThreeRelays();
    overlay.hoverPos = { 100, 5 };

    for (const int h : { 0, 16, 25 })
    {
        const auto paint = recordPaint (overlay, kWidth, h);
        EXPECT_EQ (paint->rectsIn (juce::Colour (designcolour::kPlot)),
                   std::vector<juce::Rectangle<float>> ({ { 0, 0, kWidth, (float) std::max (0, h - 16) } }))
            << "height " << h;
        EXPECT_EQ (paint->rects.size(), 2u) << "height " << h;
        EXPECT_TRUE (paint->texts().empty()) << "height " << h;
        EXPECT_TRUE (paint->paths.empty()) << "height " << h;
    }

    const auto paint = recordPaint (overlay, kWidth, 26);
    EXPECT_FALSE (paint->paths.empty()) << "26 px high draws the curves";
}

TEST_F (OverlayPaint, GridAndFrequencyLabelsUseThePlotsOwnGeometry)
{
    addThreeRelays();
    const auto paint = recordPaint (overlay, kWidth, kHeight);

    // 484 px of plot and 66 dB of axis: 6 dB steps from 0 to -54.
    const auto lines = paint->rectsIn (juce::Colour (0x338a7a86));
    ASSERT_EQ (lines.size(), 10u);
    for (size_t i = 0; i < lines.size(); ++i)
    {
        const double v = -6.0 * (double) i;
        const auto row = (float) (int) ((v - 6.0) / (-60.0 - 6.0) * kPlotHeight);
        EXPECT_EQ (lines[i], juce::Rectangle<float> (0, row, kWidth, 1)) << v << " dB";
    }

    const auto label = paint->findText ("-12");
    ASSERT_TRUE (label.has_value());
    EXPECT_EQ (label->origin.x, 3.0f);

    // Frequency lines over the plot at trunc (t x w).
    const auto columns = paint->rectsIn (juce::Colour (0x268a7a86));
    ASSERT_EQ (columns.size(), 8u);
    EXPECT_EQ (columns[4], juce::Rectangle<float> ((float) (int) (std::log10 (50.0) / 3.0 * kWidth), 0, 1, kPlotHeight))
        << "1 kHz";

    // Labels in (x + offset, h - 14, 32, 13): "20" starts 1 px in, "20K" ends 1 px inside the
    // right edge, the others are centred on their lines.
    const auto font = vorn::monoFont (9.0f, 0.0f, false);
    const auto twenty = paint->findText ("20");
    const auto top = paint->findText ("20K");
    const auto oneK = paint->findText ("1K");
    ASSERT_TRUE (twenty && top && oneK);
    EXPECT_EQ (twenty->origin.x, 1.0f);
    EXPECT_NEAR (top->origin.x + font.getStringWidthFloat ("20K"), kWidth - 1, 1e-3);
    const int oneKx = (int) (std::log10 (50.0) / 3.0 * kWidth);
    EXPECT_NEAR (oneK->origin.x, oneKx - 16 + (32 - font.getStringWidthFloat ("1K")) / 2, 1e-3);
    for (const auto& t : { *twenty, *top, *oneK })
    {
        EXPECT_EQ (t.colour, juce::Colour (0xd9b0a3ad));
        EXPECT_GT (t.origin.y, (float) (kHeight - 14));
        EXPECT_LT (t.origin.y, (float) kHeight);
    }
}

TEST_F (OverlayPaint, ClashColumnsBarsAndOneClippedHatching)
{
    addThreeRelays();
    overlay.clashThreshDb = -12.0f;
    const auto paint = recordPaint (overlay, kWidth, kHeight);

    std::vector<juce::Rectangle<float>> columns, bars;
    juce::RectangleList<int> expectedUnion;
    for (const int b : { 16, 17, 18, 20, 21 })
    {
        const auto column = expectedColumn (b, kWidth, kPlotHeight);
        columns.push_back (column);
        bars.push_back (column.withHeight (2));
        expectedUnion.add (column.toNearestInt());
    }

    EXPECT_EQ (paint->rectsIn (kClashColumn), columns);
    EXPECT_EQ (paint->rectsIn (kOrange), bars);

    ASSERT_EQ (paint->clipLists.size(), 1u) << "one clip for all of the hatching";
    const auto& clip = paint->clipLists[0];
    EXPECT_EQ (clip.getBounds(), expectedUnion.getBounds());
    for (const auto& column : expectedUnion)
        EXPECT_TRUE (clip.containsRectangle (column)) << column.toString();

    long clipArea = 0;
    for (const auto& r : clip)
        clipArea += (long) r.getWidth() * r.getHeight();
    long unionArea = 0;
    for (const auto& r : expectedUnion)
        unionArea += (long) r.getWidth() * r.getHeight();
    EXPECT_EQ (clipArea, unionArea) << "the columns and nothing else";

    // The hatching fills the clipped union once, with a pattern tiled from the view's origin.
    ASSERT_EQ (paint->imageFills.size(), 1u);
    const auto& hatching = paint->imageFills[0];
    EXPECT_EQ (hatching.area, expectedUnion.getBounds().toFloat());
    EXPECT_TRUE (hatching.fill.transform.isIdentity());

    // One period of the lines; what it draws, at this and other display scales, is the next test's.
    EXPECT_EQ (hatching.fill.image.getBounds(), juce::Rectangle<int> (0, 0, 9, 9));
    EXPECT_GT (kittest::alphaIn (hatching.fill.image, { 0, 0, 9, 9 }), 0);

    EXPECT_TRUE (paint->textsIn (kOrange).empty()) << "no words without the colour-blind assist";
}

TEST_F (OverlayPaint, HatchingIsTheLinesDrawnOneByOneAtEveryDisplayScale)
{
    addThreeRelays();
    overlay.clashThreshDb = -12.0f;
    overlay.setBounds (0, 0, kWidth, kHeight);

    juce::RectangleList<int> columns;
    for (const int b : { 16, 17, 18, 20, 21 })
        columns.add (expectedColumn (b, kWidth, kPlotHeight).toNearestInt());

    // Scale 1, and the HiDPI scales of Linux desktops and of every Retina Mac, at which some of
    // these columns' edges fall on half a physical pixel.
    for (const float scale : { 1.0f, 1.5f, 2.0f })
    {
        // The definition: 1 px lines from (d, plotH) to (d + plotH, 0) for d = -plotH,
        // -plotH + 9, ..., drawn one by one and seen only inside the columns.
        auto lines = blankAtScale (scale);
        {
            juce::Graphics g (lines);
            g.addTransform (juce::AffineTransform::scale (scale));
            g.reduceClipRegion (columns);
            g.setColour (kHatching);
            for (int d = -kPlotHeight; d < kWidth; d += 9)
                g.drawLine ((float) d, (float) kPlotHeight, (float) (d + kPlotHeight), 0.0f, 1.0f);
        }

        auto hatching = blankAtScale (scale);
        {
            HatchingOnly context (hatching);
            juce::Graphics g (context);
            g.addTransform (juce::AffineTransform::scale (scale));
            overlay.paintEntireComponent (g, false);
        }

        // Away from the plot's top and bottom rows every pixel matches; in them, where the lines
        // end, a square end may take an eighth of a pixel.
        const int top = (int) std::ceil (scale), bottom = (int) ((float) (kPlotHeight - 1) * scale);
        EXPECT_GT (kittest::alphaIn (lines, columns.getBounds().toFloat() * scale), 0) << "scale " << scale;
        EXPECT_LE (largestDifference (hatching, lines, top, bottom), 1) << "a rounding step at most, scale " << scale;
        EXPECT_LE (largestDifference (hatching, lines, 0, lines.getHeight()), 3) << "scale " << scale;
    }
}

TEST_F (OverlayPaint, ClashWordOnlyAtTheStartOfEachRun)
{
    addThreeRelays();
    overlay.clashThreshDb = -12.0f;
    overlay.cbAssist = true;
    const auto paint = recordPaint (overlay, kWidth, kHeight);

    const auto words = paint->textsIn (kOrange);
    ASSERT_EQ (words.size(), 2u) << "runs 16-18 and 20-21";
    for (size_t i = 0; i < 2; ++i)
    {
        const int band = i == 0 ? 16 : 20;
        EXPECT_EQ (words[i].text, "CLASH");
        EXPECT_EQ (words[i].origin.x, expectedColumn (band, kWidth, kPlotHeight).getX() + 3);
        EXPECT_GT (words[i].origin.y, (float) (kPlotHeight - 14));
        EXPECT_LT (words[i].origin.y, (float) (kPlotHeight - 2));
        EXPECT_TRUE (words[i].font.isBold());
        EXPECT_EQ (words[i].font.getHeight(), 9.0f);
    }
}

TEST_F (OverlayPaint, ColumnEdgesRoundHalvesAwayFromZeroAndStayAtLeastOnePixelWide)
{
    addRelay (overlay, "A", kLoud, kGold, 1);
    addRelay (overlay, "B", kLoud, kViolet, 2);
    overlay.clashThreshDb = -12.0f;

    // 39 px: b x 1.5 puts every odd band's edge on a half (3 x 1.5 = 4.5 -> 5, not 4).
    // 1 px: bands 0..12 at x 0 and 13..25 (13 / 26 = 0.5) at x 1, all 1 px wide.
    for (const int width : { 39, 1, kWidth })
    {
        const auto paint = recordPaint (overlay, width, 100);
        std::vector<juce::Rectangle<float>> expected;
        for (int b = 0; b < 26; ++b)
            expected.push_back (expectedColumn (b, width, 84));

        EXPECT_EQ (paint->rectsIn (kClashColumn), expected) << "width " << width;
    }

    EXPECT_EQ (expectedColumn (3, 39, 84).getX(), 5.0f);
    EXPECT_EQ (expectedColumn (13, 1, 84), juce::Rectangle<float> (1, 0, 1, 84));

    // A 1 px view draws each curve through 2 points.
    const auto paint = recordPaint (overlay, 1, 100);
    const auto fills = paint->pathsIn (kGold.withAlpha ((juce::uint8) 0x1a));
    ASSERT_EQ (fills.size(), 1u);
    EXPECT_EQ (pointsOf (fills[0].path).size(), 4u) << "bottom-left, two points, bottom-right";
}

TEST_F (OverlayPaint, CurvesFilledAndStrokedInTheirTrackColours)
{
    // Above the top of the axis everywhere (no tilt): each closed curve is the plot's outline.
    addMain (overlay, kLoud, kPink);
    addRelay (overlay, "Bass", kLoud, kGold, 7);
    const auto paint = recordPaint (overlay, kWidth, kHeight);

    struct Case
    {
        juce::Colour colour;
        juce::uint8 outlineAlpha;
        float stroke;
        const char* what;
    };
    const Case cases[] = { { kPink, 0xff, 2.0f, "main" }, { kGold, 0xe5, 1.4f, "relay" } };

    for (const auto& c : cases)
    {
        const auto fills = paint->pathsIn (c.colour.withAlpha ((juce::uint8) 0x1a));
        ASSERT_EQ (fills.size(), 1u) << c.what;
        EXPECT_EQ (fills[0].path.getBounds(), juce::Rectangle<float> (0, 0, kWidth, kPlotHeight)) << c.what;
        EXPECT_EQ (pointsOf (fills[0].path).size(), 2u + 984u) << c.what;

        const auto outlines = paint->pathsIn (c.colour.withAlpha (c.outlineAlpha));
        ASSERT_EQ (outlines.size(), 1u) << c.what;
        const auto bounds = outlines[0].path.getBounds();
        const float half = c.stroke / 2.0f;
        EXPECT_NEAR (bounds.getX(), -half, 1e-3) << c.what;
        EXPECT_NEAR (bounds.getY(), -half, 1e-3) << c.what;
        EXPECT_NEAR (bounds.getRight(), kWidth + half, 1e-3) << c.what;
        EXPECT_NEAR (bounds.getBottom(), kPlotHeight + half, 1e-3) << c.what;
    }

    EXPECT_TRUE (paint->rectsIn (kClashColumn).empty()) << "the main curve never clashes";
    EXPECT_FALSE (paint->findText ("ADD 'VELTRIX RELAY' TO OTHER TRACKS TO COMPARE THEM HERE").has_value());
}

TEST_F (OverlayPaint, MainCurveAloneShowsTheHint)
{
    addMain (overlay, kLoud, kPink);
    const auto paint = recordPaint (overlay, kWidth, kHeight);

    const auto hint = paint->findText ("ADD 'VELTRIX RELAY' TO OTHER TRACKS TO COMPARE THEM HERE");
    ASSERT_TRUE (hint.has_value());
    EXPECT_EQ (hint->colour, kGrey);
    EXPECT_EQ (paint->pathsIn (kPink).size(), 1u) << "the main curve";
    EXPECT_TRUE (paint->rectsIn (kClashColumn).empty());
}

TEST_F (OverlayPaint, TiltMovesTheCurvesButNotTheClashBands)
{
    // Identical and loud in bands 8 to 12 (about 170 to 600 Hz); above 1 kHz quiet and
    // different, below the threshold untilted but far above it at 6 dB per octave.
    auto low = bandOf (bandHz (8.3), bandHz (12.7), 1.0f);
    auto other = low;
    for (int k = 0; k < kBins; ++k)
    {
        if (binHz (k) > 1000.0)
        {
            low[(size_t) k] = 1.0e-3f;
            other[(size_t) k] = 0.5e-3f;
        }
    }
    addRelay (overlay, "Low", low, kGold, 1);
    addRelay (overlay, "Other", other, kViolet, 2);
    overlay.clashThreshDb = -12.0f;

    overlay.tiltDbPerOct = 0.0f;
    const auto flat = recordPaint (overlay, kWidth, kHeight);
    overlay.tiltDbPerOct = 6.0f;
    const auto tilted = recordPaint (overlay, kWidth, kHeight);

    std::vector<juce::Rectangle<float>> expected;
    for (int b = 8; b <= 12; ++b)
        expected.push_back (expectedColumn (b, kWidth, kPlotHeight));
    EXPECT_EQ (flat->rectsIn (kClashColumn), expected);
    EXPECT_EQ (tilted->rectsIn (kClashColumn), expected);

    const auto flatCurve = flat->pathsIn (kGold.withAlpha ((juce::uint8) 0x1a));
    const auto tiltedCurve = tilted->pathsIn (kGold.withAlpha ((juce::uint8) 0x1a));
    ASSERT_EQ (flatCurve.size(), 1u);
    ASSERT_EQ (tiltedCurve.size(), 1u);
    // At 10 kHz (point 1 + 899 of 984) the tilt lifts the curve by 6 x log2 (10) = 19.9 dB.
    const size_t at10k = 1 + (size_t) std::lround (std::log10 (500.0) / 3.0 * 983.0);
    const float lift = pointsOf (flatCurve[0].path)[at10k].y - pointsOf (tiltedCurve[0].path)[at10k].y;
    EXPECT_NEAR (lift, 19.93f / 66.0f * kPlotHeight, 3.0f);
}

TEST_F (OverlayPaint, HiddenTrackDrawsNoCurveAndNoLongerClashes)
{
    addRelay (overlay, "A", kLoud, kGold, 1);
    addRelay (overlay, "B", kLoud, kViolet, 2);
    overlay.clashThreshDb = -12.0f;
    EXPECT_EQ (recordPaint (overlay, kWidth, kHeight)->rectsIn (kClashColumn).size(), 26u);

    overlay.tracks[1].visible = false;
    const auto paint = recordPaint (overlay, kWidth, kHeight);
    EXPECT_TRUE (paint->rectsIn (kClashColumn).empty());
    EXPECT_TRUE (paint->pathsIn (kViolet.withAlpha ((juce::uint8) 0x1a)).empty());
    EXPECT_EQ (paint->pathsIn (kGold.withAlpha ((juce::uint8) 0x1a)).size(), 1u);
}

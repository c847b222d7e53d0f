// The stereo field view painted into images: layout, texts and colours from a recording of the
// paint, the goniometer from the pixels of its image. Geometry below follows the panel rules:
// in the normal layout the content starts 16 px in from the left and 10 px down, the body
// 20 px lower; so bodyH = height - 40 and contentW = width - 32.
#include "editor/views/StereoFieldView.h"
#include "kit/Fonts.h"
#include "tests/views/StereoDynamicsSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
using namespace viewtest;

// The stereo view's size in the editor's normal layout at 1040 x 680.
constexpr int kWidth = 500;
constexpr int kHeight = 242;

juce::Font valueFont()
{
    return vorn::monoFont (10.5f, 0.0f, true);
}
juce::Font rowFont()
{
    return vorn::monoFont (10.5f, 0.06f, false);
}
juce::Font verdictFont()
{
    return vorn::monoFont (10.5f, 0.06f, true);
}
juce::Font averagesFont()
{
    return vorn::monoFont (9.5f, 0.08f, false);
}
juce::Font letterFont()
{
    return vorn::monoFont (9.0f, 0.0f, true);
}

// At the default size the rows are stacked under the goniometer: the correlation row runs from
// y 172 (body 30..232, less 18 + 14 + 28 from the bottom), so its bar is (18, 187, 464, 9)
// with the centre at x 250.
constexpr float kBarX = 18.0f, kBarY = 187.0f, kBarW = 464.0f, kBarH = 9.0f, kBarMid = 250.0f;

// JUCE's integer blending makes a fill of the background over itself a level or two darker,
// so colours laid by the fading are compared with that much slack.
bool near (juce::Colour a, juce::uint32 b)
{
    const juce::Colour c (b);
    return a.getAlpha() == c.getAlpha() && std::abs (a.getRed() - c.getRed()) <= 2 &&
           std::abs (a.getGreen() - c.getGreen()) <= 2 && std::abs (a.getBlue() - c.getBlue()) <= 2;
}

bool hasFill (const viewtest::RecordedPaint& paint, juce::uint32 argb, juce::Rectangle<float> area)
{
    for (const auto& fill : rectsIn (paint, argb))
        if (fill.getX() == area.getX() && fill.getY() == area.getY() &&
            std::abs (fill.getWidth() - area.getWidth()) < 1e-3f && fill.getHeight() == area.getHeight())
            return true;
    return false;
}

TEST (StereoFieldView, FirstPaintShowsFullCorrelationAndTheNarrowVerdict)
{
    StereoFieldView view;
    const auto paint = viewtest::recordPaint (view, kWidth, kHeight);

    EXPECT_EQ (only (paint, "STEREO FIELD", vorn::monoFont (10.0f, 0.22f, true)).colour.getARGB(), kGold);
    EXPECT_EQ (only (paint, "CORR", vorn::monoFont (9.5f, 0.14f, false)).colour.getARGB(), kGrey);
    EXPECT_EQ (only (paint, "1.00", valueFont()).colour.getARGB(), kGold);
    EXPECT_EQ (only (paint, "3S AVG  CORR 1.00   W 0.00", averagesFont()).colour.getARGB(), 0xd9b0a3adu);
    EXPECT_EQ (only (paint, "W 0.00", rowFont()).colour.getARGB(), kGrey);
    EXPECT_EQ (only (paint, "BAL C", rowFont()).colour.getARGB(), kGrey);
    EXPECT_EQ (only (paint, "MONO / TOO NARROW", verdictFont()).colour.getARGB(), kOrange);

    // The bar is filled from its centre to its right end.
    EXPECT_TRUE (hasFill (paint, kPlot, { kBarX, kBarY, kBarW, kBarH }));
    EXPECT_TRUE (hasFill (paint, 0xe6e9b94d, { kBarMid, kBarY, kBarW / 2.0f, kBarH }));
    EXPECT_TRUE (hasFill (paint, kCream, { kBarMid - 0.5f, kBarY - 2.0f, 1.0f, kBarH + 4.0f }));
}

TEST (StereoFieldView, WithoutSignalEverythingReadsDashesAndTheBarStaysEmpty)
{
    StereoFieldView view;
    view.active = false;
    view.stereoCorrelation = -0.8f;
    view.stereoWidth = 1.4f;
    view.stereoBalance = 0.4f;
    view.avgValid = true;
    const auto paint = viewtest::recordPaint (view, kWidth, kHeight);

    EXPECT_EQ (only (paint, "NO SIGNAL", verdictFont()).colour.getARGB(), kGrey);
    EXPECT_EQ (only (paint, "--", valueFont()).colour.getARGB(), kGrey);
    EXPECT_EQ (only (paint, "W --", rowFont()).colour.getARGB(), kGrey);
    EXPECT_EQ (only (paint, "BAL --", rowFont()).colour.getARGB(), kGrey);
    EXPECT_EQ (only (paint, "3S AVG  CORR --   W --", averagesFont()).colour.getARGB(), 0xd9b0a3adu);

    for (const auto argb : { 0xe6e9b94du, 0xe6f5793au, 0xe6b0a3adu })
        for (const auto& fill : rectsIn (paint, argb))
            EXPECT_TRUE (fill.isEmpty()) << "bar filled in " << juce::String::toHexString ((int) argb);

    EXPECT_TRUE (hasFill (paint, kCream, { kBarMid - 0.5f, kBarY - 2.0f, 1.0f, kBarH + 4.0f }));
}

TEST (StereoFieldView, BarFillsFromTheCentreTowardsTheCorrelation)
{
    const struct
    {
        float correlation;
        juce::uint32 colour;
        float from, to;
    } cases[] = {
        { 1.0f, 0xe6e9b94d, kBarMid, kBarX + kBarW }, { 0.5f, 0xe6e9b94d, kBarMid, kBarMid + kBarW / 4.0f },
        { -1.0f, 0xe6f5793a, kBarX, kBarMid },        { -0.5f, 0xe6f5793a, kBarMid - kBarW / 4.0f, kBarMid },
        { 0.0f, 0xe6e9b94d, kBarMid, kBarMid },
    };

    for (const auto& c : cases)
    {
        StereoFieldView view;
        view.stereoCorrelation = c.correlation;
        const auto paint = viewtest::recordPaint (view, kWidth, kHeight);
        EXPECT_TRUE (hasFill (paint, c.colour, { c.from, kBarY, c.to - c.from, kBarH }))
            << "correlation " << c.correlation;
    }
}

TEST (StereoFieldView, VerdictJudgesPhaseOnTheAverageButWidthAsItIsNow)
{
    const struct
    {
        bool avgValid;
        float correlation, avgCorrelation, width, avgWidth;
        const char* verdict;
        juce::uint32 colour;
    } cases[] = {
        { true, -0.9f, 0.3f, 1.5f, 0.5f, "TOO WIDE / PHASE", kMagenta },
        { true, -0.9f, 0.3f, 0.5f, 1.5f, "NARROW", kGold },
        { true, 0.9f, -0.5f, 1.0f, 1.0f, "PHASE: CANCELS IN MONO", kMagenta },
        { false, -0.9f, 0.3f, 1.0f, 1.0f, "PHASE: CANCELS IN MONO", kMagenta },
    };

    for (const auto& c : cases)
    {
        StereoFieldView view;
        view.avgValid = c.avgValid;
        view.stereoCorrelation = c.correlation;
        view.avgCorrelation = c.avgCorrelation;
        view.stereoWidth = c.width;
        view.avgWidth = c.avgWidth;
        const auto paint = viewtest::recordPaint (view, kWidth, kHeight);
        EXPECT_EQ (only (paint, c.verdict, verdictFont()).colour.getARGB(), c.colour) << c.verdict;
    }
}

TEST (StereoFieldView, RowsGoBesideTheGoniometerOnlyInAShortWideBody)
{
    const struct
    {
        int width, height;
        int gonioSize;
        int rowsX;          // where the width and balance row starts
        bool verdictOwnRow; // else the verdict ends the width and balance row
    } cases[] = {
        { 330, 189, 149, 16 + 149 + 14, true }, // bodyH 149, contentW 298: side by side
        { 330, 190, 90, 16, false },            // bodyH 150: stacked under 60 px of rows
        { 329, 189, 89, 16, false },            // contentW 297: stacked
        { 1000, 100, 60, 16 + 60 + 14, false }, // side by side, but no height left for a verdict row
    };

    for (const auto& c : cases)
    {
        StereoFieldView view;
        const auto paint = viewtest::recordPaint (view, c.width, c.height);
        const auto width = only (paint, "W 0.00", rowFont());
        const auto verdict = only (paint, "MONO / TOO NARROW", verdictFont());
        const int bodyH = c.height - 40;

        ASSERT_TRUE (view.gonioImage.isValid());
        EXPECT_EQ (view.gonioImage.getWidth(), c.gonioSize) << c.width << " x " << c.height;
        EXPECT_EQ (view.gonioImage.getHeight(), c.gonioSize);
        EXPECT_EQ (width.origin.x, (float) c.rowsX) << c.width << " x " << c.height;

        if (c.verdictOwnRow)
        {
            // Left-aligned in the last row of an 82 px block centred in the body.
            const int blockTop = 30 + (bodyH - 82) / 2;
            EXPECT_EQ (verdict.origin.x, (float) c.rowsX);
            EXPECT_GT (verdict.origin.y, (float) (blockTop + 62));
            EXPECT_LE (verdict.origin.y, (float) (blockTop + 80));
        }
        else
        {
            // Three parts of one row: the verdict on the width's baseline, right of the balance.
            EXPECT_EQ (verdict.origin.y, width.origin.y) << c.width << " x " << c.height;
            EXPECT_GT (verdict.origin.x, only (paint, "BAL C", rowFont()).origin.x);
        }
    }
}

TEST (StereoFieldView, SingleHudDrawsNoPanelAndADarkerGoniometer)
{
    StereoFieldView view;
    view.singleHud = true;
    const auto paint = viewtest::recordPaint (view, 520, 260);

    EXPECT_TRUE (rectsIn (paint, kPanelFill).empty());
    ASSERT_TRUE (view.gonioImage.isValid());
    EXPECT_TRUE (near (view.gonioImage.getPixelAt (0, 0), kHudPlot));
    EXPECT_EQ (paint.image.getPixelAt (1, 1).getARGB(), 0xff000000u); // nothing drawn in the corner

    // Content 12 px in from the left in the single-HUD layout.
    EXPECT_EQ (only (paint, "W 0.00", rowFont()).origin.x, 12.0f);
}

//==============================================================================
// The goniometer: at 500 x 242 its area is (16, 30, 468, 142), so the image is 142 px square,
// drawn at (179, 30) around the centre (250, 101), with r = 67.
constexpr int kGonio = 142;
constexpr float kRadius = 67.0f;

void setPairs (StereoFieldView& view, std::initializer_list<std::pair<float, float>> pairs)
{
    int i = 0;
    for (const auto& [left, right] : pairs)
    {
        view.gonioLeft[(size_t) i] = left;
        view.gonioRight[(size_t) i] = right;
        ++i;
    }
    view.gonioCount = i;
}

bool isTrace (juce::Colour pixel)
{
    return pixel.getRed() > 0x60 && pixel.getGreen() > 0x48;
}

juce::Colour imagePixel (const StereoFieldView& view, float x, float y)
{
    return view.gonioImage.getPixelAt ((int) x, (int) y);
}

TEST (StereoFieldView, GoniometerImageIsPlacedAroundTheAreaCentre)
{
    StereoFieldView view;
    const auto paint = viewtest::recordPaint (view, kWidth, kHeight);

    ASSERT_EQ (view.gonioImage.getWidth(), kGonio);
    EXPECT_TRUE (near (paint.image.getPixelAt (179, 30), kPlot));
    EXPECT_EQ (paint.image.getPixelAt (178, 31).getARGB(), kPanelFill);
    EXPECT_TRUE (near (paint.image.getPixelAt (320, 171), kPlot));
    EXPECT_EQ (paint.image.getPixelAt (321, 171).getARGB(), kPanelFill);

    // Guides around the centre, 1 px each.
    EXPECT_TRUE (hasFill (paint, 0x4cb0a3ad, { 250.0f, 101.0f - kRadius, 1.0f, 2.0f * kRadius }));
    EXPECT_TRUE (hasFill (paint, 0x4cb0a3ad, { 250.0f - kRadius, 101.0f, 2.0f * kRadius, 1.0f }));
    EXPECT_FALSE (pathsIn (paint, 0x298a7a86).empty());

    // Letters centred in 14 x 13 boxes at whole pixels: L's box at (188, 40), R's at (297, 40)
    // (d = 0.7071 r = 47.38), M's at (243, 33).
    const struct
    {
        const char* letter;
        int x, y;
    } letters[] = { { "L", 188, 40 }, { "R", 297, 40 }, { "M", 243, 33 } };

    for (const auto& letter : letters)
    {
        const auto drawn = only (paint, letter.letter, letterFont());
        EXPECT_EQ (drawn.colour.getARGB(), kGrey);
        EXPECT_GE (drawn.origin.x, (float) letter.x) << letter.letter;
        EXPECT_LT (drawn.origin.x, (float) (letter.x + 14)) << letter.letter;
        EXPECT_GT (drawn.origin.y, (float) letter.y) << letter.letter;
        EXPECT_LE (drawn.origin.y, (float) (letter.y + 13)) << letter.letter;
    }
}

TEST (StereoFieldView, TraceLeansTowardsTheSideThatCarriesTheSignal)
{
    const float c = kGonio / 2.0f;
    const float q = 0.25f * kRadius; // a pair of 0.5 reaches a quarter of r along each axis

    const struct
    {
        const char* name;
        float left, right;
        juce::Point<float> on, off; // halfway along the trace, and its mirror image
    } cases[] = {
        { "mono goes up", 0.5f, 0.5f, { c, c - q }, { c, c + q } },
        { "left alone goes up-left", 0.5f, 0.0f, { c - q / 2, c - q / 2 }, { c + q / 2, c - q / 2 } },
        { "right alone goes up-right", 0.0f, 0.5f, { c + q / 2, c - q / 2 }, { c - q / 2, c - q / 2 } },
        { "out of phase lies flat", 0.5f, -0.5f, { c - q, c }, { c, c - q } },
    };

    for (const auto& t : cases)
    {
        StereoFieldView view;
        setPairs (view, { { 0.0f, 0.0f }, { t.left, t.right } });
        viewtest::recordPaint (view, kWidth, kHeight);
        EXPECT_TRUE (isTrace (imagePixel (view, t.on.x, t.on.y))) << t.name;
        EXPECT_FALSE (isTrace (imagePixel (view, t.off.x, t.off.y))) << t.name;
    }
}

TEST (StereoFieldView, TraceFadesByOneStepPerPaint)
{
    StereoFieldView view;
    setPairs (view, { { 0.0f, 0.0f }, { 0.5f, 0.5f } });
    viewtest::recordPaint (view, kWidth, kHeight);

    const int x = kGonio / 2;
    const int y = (int) (kGonio / 2 - 0.25f * kRadius);
    const auto start = view.gonioImage.getPixelAt (x, y);
    ASSERT_TRUE (isTrace (start));

    const auto background = juce::Colour (kPlot);
    view.gonioCount = 0;

    // Each paint lays the background over the image at alpha 0x4c.
    double keep = 1.0;
    for (int paint = 1; paint <= 6; ++paint)
    {
        viewtest::recordPaint (view, kWidth, kHeight);
        keep *= 1.0 - 0x4c / 255.0;
        const auto pixel = view.gonioImage.getPixelAt (x, y);
        const double expectedRed = background.getRed() + (start.getRed() - background.getRed()) * keep;
        EXPECT_NEAR (pixel.getRed(), expectedRed, 3.0) << "after " << paint << " paints";
    }
}

TEST (StereoFieldView, GoniometerImageLastsUntilItsSizeChanges)
{
    StereoFieldView view;
    setPairs (view, { { 0.0f, 0.0f }, { 0.5f, 0.5f } });
    viewtest::recordPaint (view, kWidth, kHeight);
    const auto* pixels = view.gonioImage.getPixelData();

    view.gonioCount = 0;
    viewtest::recordPaint (view, kWidth, kHeight);
    EXPECT_EQ (view.gonioImage.getPixelData(), pixels);
    EXPECT_TRUE (isTrace (view.gonioImage.getPixelAt (kGonio / 2, (int) (kGonio / 2 - 0.25f * kRadius))));

    // A new size starts a clean image: background only.
    viewtest::recordPaint (view, kWidth, kHeight + 10);
    ASSERT_EQ (view.gonioImage.getWidth(), kGonio + 10);
    for (int y = 0; y < view.gonioImage.getHeight(); y += 7)
        for (int x = 0; x < view.gonioImage.getWidth(); x += 7)
            ASSERT_TRUE (near (view.gonioImage.getPixelAt (x, y), kPlot)) << x << ", " << y;
}

TEST (StereoFieldView, GoniometerNeedsTwentyPixels)
{
    // Side by side with the square goniometer as tall as the body: bodyH = height - 40.
    StereoFieldView view;
    viewtest::recordPaint (view, 400, 59);
    EXPECT_TRUE (view.gonioImage.isNull());

    viewtest::recordPaint (view, 400, 60);
    ASSERT_TRUE (view.gonioImage.isValid());
    EXPECT_EQ (view.gonioImage.getWidth(), 20);

    // Too small again: the image is left as it was.
    const auto* pixels = view.gonioImage.getPixelData();
    viewtest::recordPaint (view, 400, 50);
    EXPECT_EQ (view.gonioImage.getPixelData(), pixels);
    EXPECT_EQ (view.gonioImage.getWidth(), 20);
}

TEST (StereoFieldView, HugeSamplesDrawTheirTraceToTheEdgeInTheRightDirection)
{
    // Samples up to 1e6 pass the analysis: their points lie ~1e8 px away. The visible part must
    // still run from the centre in the pair's direction, and nothing may break.
    const float c = kGonio / 2.0f;

    const struct
    {
        float left, right;
        juce::Point<float> nearEdge;
    } cases[] = {
        { 1.0e6f, 1.0e6f, { c, 3.0f } },                    // straight up
        { -1.0e6f, -1.0e6f, { c, (float) kGonio - 3.0f } }, // straight down
        { 1.0e6f, 0.0f, { 5.0f, 5.0f } },                   // up-left
        { 0.0f, 1.0e6f, { (float) kGonio - 5.0f, 5.0f } },  // up-right
        { 1.0e6f, -1.0e6f, { 3.0f, c } },                   // flat, to the left
    };

    for (const auto& t : cases)
    {
        StereoFieldView view;
        setPairs (view, { { 0.0f, 0.0f }, { t.left, t.right } });
        viewtest::recordPaint (view, kWidth, kHeight);
        EXPECT_TRUE (isTrace (imagePixel (view, t.nearEdge.x, t.nearEdge.y))) << t.left << ", " << t.right;
        EXPECT_TRUE (isTrace (imagePixel (view, c + (t.nearEdge.x - c) / 4, c + (t.nearEdge.y - c) / 4)));
    }
}

TEST (StereoFieldView, BadFieldsStillDrawSomethingSane)
{
    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    constexpr float kInf = std::numeric_limits<float>::infinity();

    for (const float bad : { kNaN, kInf, -kInf })
    {
        StereoFieldView view;
        view.stereoWidth = bad;
        view.stereoBalance = bad;
        view.stereoCorrelation = bad;
        view.avgWidth = bad;
        view.avgCorrelation = bad;
        view.avgValid = true;
        view.gonioCount = 1024;
        view.gonioLeft.fill (bad);
        view.gonioRight[5] = bad;

        const auto paint = viewtest::recordPaint (view, kWidth, kHeight);
        ASSERT_TRUE (view.gonioImage.isValid());

        // The bar never fills past its ends.
        for (const auto argb : { 0xe6e9b94du, 0xe6f5793au })
            for (const auto& fill : rectsIn (paint, argb))
                EXPECT_TRUE (juce::Rectangle<float> (kBarX, kBarY, kBarW, kBarH).contains (fill)) << bad;

        EXPECT_FALSE (find (paint, "BAL ", rowFont()).empty());
    }

    // Counts beyond the arrays or below zero read as what the arrays hold.
    for (const int count : { -5, 0, 1, 5000, std::numeric_limits<int>::max() })
    {
        StereoFieldView view;
        view.gonioCount = count;
        view.gonioLeft.fill (0.3f);
        viewtest::recordPaint (view, kWidth, kHeight);
        EXPECT_TRUE (view.gonioImage.isValid()) << count;
    }
}

TEST (StereoFieldView, AnySizePaintsAndTheGoniometerFitsInside)
{
    for (const auto size :
         { juce::Point<int> (0, 0), { 1, 1 }, { 10, 10 }, { 40, 30 }, { 60, 500 }, { 2000, 45 }, { 90, 90 } })
    {
        StereoFieldView view;
        setPairs (view, { { 0.0f, 0.0f }, { 0.5f, 0.2f } });
        viewtest::recordPaint (view, size.x, size.y);
        viewtest::recordPaint (view, size.x, size.y);

        if (view.gonioImage.isValid())
        {
            EXPECT_GE (view.gonioImage.getWidth(), 20);
            EXPECT_LE (view.gonioImage.getWidth(), juce::jmin (size.x - 32, size.y - 40)) << size.x << " x " << size.y;
        }
    }
}
} // namespace

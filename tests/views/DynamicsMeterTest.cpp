// The dynamics meter painted into images and clicked. Geometry below follows the panel rules:
// in the normal layout the content is (16, 10, width - 32, height - 20) and what is left under
// the title (remH) starts at y 30, so remH = height - 40; in the single-HUD layout the content is
// (12, 6, width - 24, height - 12), remH starts at y 26 and is height - 32.
#include "editor/views/DynamicsMeter.h"
#include "kit/Fonts.h"
#include "tests/views/StereoDynamicsSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
using namespace viewtest;

// The dynamics view's size in the editor's normal layout at 1040 x 680.
constexpr int kWidth = 500;
constexpr int kHeight = 242;

juce::Font cellLabelFont()
{
    return vorn::monoFont (9.0f, 0.12f, false);
}
juce::Font verdictFont()
{
    return vorn::monoFont (10.0f, 0.04f, true);
}
juce::Font numberFont()
{
    return vorn::monoFont (9.5f, 0.0f, false);
}
juce::Font nameFont()
{
    return vorn::monoFont (10.5f, 0.1f, true);
}
juce::Font tagFont()
{
    return vorn::monoFont (8.5f, 0.1f, true);
}
juce::Font scaleFont()
{
    return vorn::monoFont (9.0f, 0.0f, false);
}
juce::Font subtitleFont()
{
    return vorn::hintFont (13.5f);
}
const juce::String kSubtitle{ "how loud, and the room left for mastering" };

// The value font of a loudness cell: innerH - 12 limited to 11..16, where the full layout's
// cells are 29 px high (25 inside) and the compact ones 34 (30 inside).
juce::Font cellValueFont (bool compact)
{
    return vorn::monoFont (compact ? 16.0f : 13.0f, 0.0f, true);
}

std::vector<juce::uint32> coloursOf (const std::vector<viewtest::DrawnText>& found)
{
    std::vector<juce::uint32> colours;
    for (const auto& text : found)
        colours.push_back (text.colour.getARGB());
    std::sort (colours.begin(), colours.end());
    return colours;
}

void clickAt (juce::Component& view, int x, int y)
{
    view.mouseDown (viewtest::mouseAt (view, { x, y }));
}

TEST (DynamicsMeter, WithoutDataEverythingReadsNoValue)
{
    DynamicsMeter view;
    const auto paint = viewtest::recordPaint (view, kWidth, kHeight);

    for (const auto* label : { "MOM LUFS", "SHORT LUFS", "INT LUFS", "LRA LU", "TRUE PK DBTP" })
        EXPECT_EQ (only (paint, label, cellLabelFont()).colour.getARGB(), kGrey) << label;

    // Momentary, integrated and true peak in cream, short-term in gold; the range in grey.
    EXPECT_EQ (coloursOf (find (paint, "-INF", cellValueFont (false))),
               (std::vector<juce::uint32>{ kGold, kCream, kCream, kCream }));
    EXPECT_EQ (only (paint, "--", cellValueFont (false)).colour.getARGB(), kGrey);

    EXPECT_EQ (only (paint, "MIX BUS", cellLabelFont()).colour.getARGB(), kGrey);
    EXPECT_EQ (only (paint, "--", verdictFont()).colour.getARGB(), kGrey);
    EXPECT_EQ (only (paint, "play audio to check mastering headroom", subtitleFont()).colour.getARGB(), kGrey);

    EXPECT_EQ (coloursOf (find (paint, "PK -INF", numberFont())), (std::vector<juce::uint32>{ kCream, kCream }));
    EXPECT_EQ (coloursOf (find (paint, "RMS -INF", numberFont())), (std::vector<juce::uint32>{ kGrey, kGrey }));
    EXPECT_EQ (only (paint, "L", nameFont()).colour.getARGB(), kCream);
    EXPECT_EQ (only (paint, "R", nameFont()).colour.getARGB(), kCream);

    // Empty bars: no RMS bar and no peak tick.
    for (const auto argb : { kCream, kGold, kOrange })
        EXPECT_TRUE (rectsIn (paint, argb).empty()) << juce::String::toHexString ((int) argb);
}

TEST (DynamicsMeter, NumbersAndTheirColoursThroughPaint)
{
    DynamicsMeter view;
    view.momentaryLufs = 0.3f;
    view.shortTermLufs = -14.24f;
    view.integratedLufs = -119.5f;
    view.loudnessRange = 0.05f;
    view.truePeakMaxDb = -0.11f;
    view.heldPeakDb = { 0.05f, -0.04f };
    view.heldRmsDb = { -89.95f, -6.25f };
    auto paint = viewtest::recordPaint (view, kWidth, kHeight);

    EXPECT_EQ (only (paint, "0.3", cellValueFont (false)).colour.getARGB(), kCream);
    EXPECT_EQ (only (paint, "-14.2", cellValueFont (false)).colour.getARGB(), kGold);
    EXPECT_EQ (only (paint, "-INF", cellValueFont (false)).colour.getARGB(), kCream);
    EXPECT_EQ (only (paint, "--", cellValueFont (false)).colour.getARGB(), kGrey);
    EXPECT_EQ (only (paint, "-0.1", cellValueFont (false)).colour.getARGB(), kGold);
    EXPECT_EQ (only (paint, "! CAUTION  -0.1 DBTP", verdictFont()).colour.getARGB(), kGold);
    EXPECT_EQ (only (paint, "a little hot; -6 to -3 dBTP gives mastering more room", subtitleFont()).colour.getARGB(),
               kGrey);

    EXPECT_EQ (only (paint, "PK +0.1", numberFont()).colour.getARGB(), kOrange);
    EXPECT_EQ (only (paint, "PK 0.0", numberFont()).colour.getARGB(), kOrange);
    EXPECT_EQ (only (paint, "RMS -INF", numberFont()).colour.getARGB(), kGrey);
    EXPECT_EQ (only (paint, "RMS -6.3", numberFont()).colour.getARGB(), kGrey);

    view.heldPeakDb = { -6.0f, -18.0f };
    view.truePeakMaxDb = 0.0f;
    paint = viewtest::recordPaint (view, kWidth, kHeight);
    EXPECT_EQ (only (paint, "PK -6.0", numberFont()).colour.getARGB(), kGold);
    EXPECT_EQ (only (paint, "PK -18.0", numberFont()).colour.getARGB(), kCream);
    EXPECT_EQ (only (paint, "0.0", cellValueFont (false)).colour.getARGB(), kGold);
    EXPECT_EQ (only (paint, "!! TIGHTEN  0.0 DBTP", verdictFont()).colour.getARGB(), kOrange);
}

TEST (DynamicsMeter, BarsShowTheLevelsInTheirZoneColours)
{
    // At the default size the bars are 66 px from y 132 to 198: L from x 20, R from x 266, both
    // 214 wide.
    DynamicsMeter view;
    view.rmsSmoothDb = { -24.0f, -3.0f };
    view.peakFallDb = { -12.0f, 0.0f };
    const auto paint = viewtest::recordPaint (view, kWidth, kHeight);

    const auto rmsLeft = rectsIn (paint, kCream);
    ASSERT_EQ (rmsLeft.size(), 1u);
    EXPECT_EQ (rmsLeft[0], juce::Rectangle<float> (22.0f, 198.0f - 33.0f, 210.0f, 33.0f));

    const auto rmsRight = rectsIn (paint, kOrange);
    ASSERT_EQ (rmsRight.size(), 1u);
    EXPECT_EQ (rmsRight[0], juce::Rectangle<float> (268.0f, 198.0f - 61.875f, 210.0f, 61.875f));

    const auto ticks = rectsIn (paint, kGold);
    ASSERT_EQ (ticks.size(), 2u);
    EXPECT_EQ (ticks[0], juce::Rectangle<float> (21.0f, 198.0f - 49.5f - 1.0f, 212.0f, 2.0f));
    EXPECT_EQ (ticks[1], juce::Rectangle<float> (267.0f, 132.0f - 1.0f, 212.0f, 2.0f));

    // The zones, bottom to top: SAFE 62.5 %, LOUD 25 %, PEAK 12.5 % of the bar, in each meter.
    EXPECT_EQ (rectsIn (paint, 0x12f7f3eb).size(), 2u);
    EXPECT_EQ (rectsIn (paint, 0x12f7f3eb)[0], juce::Rectangle<float> (20.0f, 198.0f - 41.25f, 214.0f, 41.25f));
    EXPECT_EQ (rectsIn (paint, 0x12e9b94d)[0], juce::Rectangle<float> (20.0f, 198.0f - 57.75f, 214.0f, 16.5f));
    EXPECT_EQ (rectsIn (paint, 0x12f5793a)[1], juce::Rectangle<float> (266.0f, 132.0f, 214.0f, 8.25f));
}

struct LayoutCase
{
    bool singleHud;
    int remH;
    bool compact, mixBus;
};

TEST (DynamicsMeter, LayoutFollowsTheHeightLeftUnderTheTitle)
{
    const LayoutCase cases[] = {
        { false, 129, true, false }, { false, 130, false, false }, { false, 151, false, false },
        { false, 152, false, true }, { true, 145, true, false },   { true, 146, false, false },
        { true, 167, false, false }, { true, 168, false, true },
    };

    for (const auto& c : cases)
    {
        DynamicsMeter view;
        view.singleHud = c.singleHud;
        const int height = c.remH + (c.singleHud ? 32 : 40);
        const auto paint = viewtest::recordPaint (view, kWidth, height);
        const auto name = juce::String (c.singleHud ? "single HUD" : "normal") + ", remH " + juce::String (c.remH);

        EXPECT_EQ (find (paint, kSubtitle, subtitleFont()).size(), c.compact ? 0u : 1u) << name;
        EXPECT_EQ (find (paint, "MIX BUS", cellLabelFont()).size(), c.mixBus ? 1u : 0u) << name;

        juce::Rectangle<int> reset;
        if (c.compact)
        {
            // In the title row, at its right end.
            const int contentRight = kWidth - (c.singleHud ? 12 : 16);
            reset = { contentRight - 60, c.singleHud ? 7 : 11, 60, 16 };
        }
        else if (c.singleHud)
        {
            reset = { 12, 26 + 52 + 1, 68, 20 };
        }
        else
        {
            // The third cell of the second row.
            const int cellW = (kWidth - 32) / 3;
            reset = { 16 + 2 * cellW, 30 + 29, cellW, 29 };
        }
        EXPECT_EQ (view.resetBox, reset) << name;

        if (! c.singleHud)
        {
            EXPECT_EQ (find (paint, "MOM LUFS", cellLabelFont()).size(), c.compact ? 0u : 1u) << name;
            EXPECT_EQ (find (paint, "SHORT LUFS", cellLabelFont()).size(), 1u) << name;
        }
        else
        {
            EXPECT_EQ (find (paint, "-INF", vorn::displayFont (c.compact ? 28.0f : 40.0f, 0.0f)).size(), 1u) << name;
            EXPECT_EQ (find (paint, "MOM LUFS", vorn::monoFont (c.compact ? 9.5f : 10.5f, 0.0f, false)).size(), 1u)
                << name;
            EXPECT_EQ (find (paint, "-INF DBTP", vorn::monoFont (c.compact ? 9.5f : 10.5f, 0.0f, false)).size(), 1u)
                << name;
        }
    }
}

TEST (DynamicsMeter, NumbersStackFromNinetyFourPixelsOfMeterArea)
{
    // Full layout with the MIX BUS row: the meter area is remH - 84 high.
    DynamicsMeter view;
    view.heldPeakDb = { -3.0f, -3.0f };
    view.heldRmsDb = { -9.0f, -9.0f };

    auto paint = viewtest::recordPaint (view, kWidth, 178 + 40);
    EXPECT_EQ (view.numberLayout, 32);
    auto pk = find (paint, "PK -3.0", numberFont());
    auto rms = find (paint, "RMS -9.0", numberFont());
    ASSERT_EQ (pk.size(), 2u);
    ASSERT_EQ (rms.size(), 2u);
    EXPECT_FLOAT_EQ (rms[0].origin.y - pk[0].origin.y, 15.0f);

    // The layout is decided before the meters draw: the paint that makes it 16 already sets the
    // numbers side by side.
    paint = viewtest::recordPaint (view, kWidth, 177 + 40);
    EXPECT_EQ (view.numberLayout, 16);
    pk = find (paint, "PK -3.0", numberFont());
    rms = find (paint, "RMS -9.0", numberFont());
    ASSERT_EQ (pk.size(), 2u);
    ASSERT_EQ (rms.size(), 2u);
    EXPECT_EQ (rms[0].origin.y, pk[0].origin.y);
    EXPECT_GT (rms[0].origin.x, pk[0].origin.x);
    EXPECT_LT (rms[0].origin.x, rms[1].origin.x);
}

struct Tag
{
    const char* word;
    int offset; // below the top of the bar
    juce::uint32 colour;
};

TEST (DynamicsMeter, WordTagsByBarHeight)
{
    // Normal layout, 500 wide: the R meter ends at x 480, so each tag box ends at 477.
    const struct
    {
        int height, barH, barTop;
        std::vector<Tag> tags;
    } cases[] = {
        { 137, 23, 86, {} },
        { 138, 24, 86, { { "P", 1, 0xf2f5793a } } },
        { 144, 30, 86, { { "P", 1, 0xf2f5793a }, { "L", 14, 0xf2e9b94d } } }, // S would reach below
        { 161, 47, 86, { { "P", 1, 0xf2f5793a }, { "L", 14, 0xf2e9b94d }, { "S", 27, 0xf2f7f3eb } } },
        { 162, 48, 86, { { "PEAK", 1, 0xf2f5793a }, { "LOUD", 14, 0xf2e9b94d }, { "SAFE", 27, 0xf2f7f3eb } } },
        // SAFE's centre is at 38.5 px: halves go away from zero, to 39, so the tag sits at 33.
        { 216, 56, 132, { { "PEAK", 1, 0xf2f5793a }, { "LOUD", 14, 0xf2e9b94d }, { "SAFE", 33, 0xf2f7f3eb } } },
        { 242, 66, 132, { { "PEAK", 1, 0xf2f5793a }, { "LOUD", 14, 0xf2e9b94d }, { "SAFE", 39, 0xf2f7f3eb } } },
    };

    for (const auto& c : cases)
    {
        DynamicsMeter view;
        view.cbAssist = true;
        const auto paint = viewtest::recordPaint (view, kWidth, c.height);
        const auto boxes = pathsIn (paint, 0xd10f070e);

        ASSERT_EQ (boxes.size(), c.tags.size()) << "bar " << c.barH;

        for (size_t i = 0; i < c.tags.size(); ++i)
        {
            const auto& tag = c.tags[i];
            const float boxW = std::ceil (tagFont().getStringWidthFloat (tag.word)) + 6.0f;
            EXPECT_EQ (boxes[i], juce::Rectangle<float> (477.0f - boxW, (float) (c.barTop + tag.offset), boxW, 12.0f))
                << tag.word << " on a bar of " << c.barH;
            EXPECT_EQ (only (paint, tag.word, tagFont()).colour.getARGB(), tag.colour) << tag.word;
        }
    }

    // No tags without the assist.
    DynamicsMeter view;
    EXPECT_TRUE (pathsIn (viewtest::recordPaint (view, kWidth, kHeight), 0xd10f070e).empty());
}

TEST (DynamicsMeter, ScaleShowsEveryRowFromNinetyPixelBars)
{
    // Full layout with MIX BUS and stacked numbers: bars from y 132; 225 px under the title give
    // an 89 px bar, 226 a 90 px one. Lines at the bar's bottom minus the level's share, truncated.
    const struct
    {
        int barH;
        std::vector<std::pair<int, int>> rows; // dB, line y
    } cases[] = {
        { 89, { { 0, 132 }, { -18, 165 }, { -48, 221 } } },
        { 90, { { 0, 132 }, { -6, 143 }, { -12, 154 }, { -18, 165 }, { -24, 177 }, { -36, 199 }, { -48, 222 } } },
    };

    for (const auto& c : cases)
    {
        DynamicsMeter view;
        const auto paint = viewtest::recordPaint (view, kWidth, c.barH + 176);
        const auto lines = rectsIn (paint, 0x4c8a7a86);
        ASSERT_EQ (lines.size(), c.rows.size()) << "bar " << c.barH;

        for (size_t i = 0; i < c.rows.size(); ++i)
        {
            const auto [db, y] = c.rows[i];
            EXPECT_EQ (lines[i], juce::Rectangle<float> (20.0f, (float) y, 460.0f, 1.0f)) << db << " dB";
            const auto label = only (paint, juce::String (db), scaleFont());
            EXPECT_EQ (label.colour.getARGB(), 0xd9b0a3adu);
            EXPECT_GE (label.origin.x, 234.0f) << db << " dB lies between the meters";
            EXPECT_LE (label.origin.x, 266.0f);
        }
    }
}

TEST (DynamicsMeter, ShortMeterAreasDropTheBarsThenTheScale)
{
    // Compact: the meter area is remH - 38. A bar of 7 px still draws, without a scale.
    DynamicsMeter view;
    auto paint = viewtest::recordPaint (view, kWidth, 7 + 114);
    EXPECT_EQ (rectsIn (paint, kPlot).size(), 2u);
    EXPECT_TRUE (rectsIn (paint, 0x4c8a7a86).empty());

    // 30 px of meter area: too short for a 4 px bar, so only the names are left.
    paint = viewtest::recordPaint (view, kWidth, 30 + 38 + 40);
    EXPECT_TRUE (rectsIn (paint, kPlot).empty());
    EXPECT_EQ (find (paint, "L", nameFont()).size(), 1u);
    EXPECT_EQ (find (paint, "R", nameFont()).size(), 1u);
    EXPECT_TRUE (find (paint, "PK -INF", numberFont()).empty());
    EXPECT_TRUE (rectsIn (paint, 0x4c8a7a86).empty());
}

TEST (DynamicsMeter, ResetAnswersAClickAnywhereInItsBox)
{
    DynamicsMeter view;
    int resets = 0;
    view.onReset = [&resets] { ++resets; };

    // Before the first paint there is no box.
    clickAt (view, 330, 61);
    EXPECT_EQ (resets, 0);

    // The full layout's box is the whole cell (328, 59, 156, 29); its outline is drawn 8 and 6 px
    // inside, from (336, 65).
    viewtest::recordPaint (view, kWidth, kHeight);
    const struct
    {
        int x, y;
        bool fires;
    } clicks[] = {
        { 330, 61, true }, // in the cell, outside the drawn outline
        { 400, 75, true }, // inside the outline
        { 328, 59, true }, // the cell's first pixel
        { 483, 87, true }, // its last
        { 327, 61, false }, { 484, 61, false }, { 400, 58, false }, { 400, 88, false },
    };

    for (const auto& click : clicks)
    {
        const int before = resets;
        clickAt (view, click.x, click.y);
        EXPECT_EQ (resets - before, click.fires ? 1 : 0) << click.x << ", " << click.y;
    }

    EXPECT_TRUE (view.resetBox.reduced (8, 6) == juce::Rectangle<int> (336, 65, 140, 17));
    EXPECT_FALSE (rectsIn (viewtest::recordPaint (view, kWidth, kHeight), 0xb2b0a3ad).empty());

    // The box moves with the layout: compact, it is in the title row.
    viewtest::recordPaint (view, kWidth, 129 + 40);
    const int before = resets;
    clickAt (view, 330, 61);
    EXPECT_EQ (resets, before);
    clickAt (view, kWidth - 16 - 30, 15);
    EXPECT_EQ (resets, before + 1);

    // Without a callback a click does nothing.
    view.onReset = nullptr;
    clickAt (view, kWidth - 16 - 30, 15);
    EXPECT_EQ (resets, before + 1);
}

TEST (DynamicsMeter, BadFieldsAndAnySizeStillPaint)
{
    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    constexpr float kInf = std::numeric_limits<float>::infinity();

    for (const float bad : { kNaN, kInf, -kInf })
    {
        DynamicsMeter view;
        view.cbAssist = true;
        view.momentaryLufs = view.shortTermLufs = view.integratedLufs = view.loudnessRange = view.truePeakMaxDb = bad;
        view.peakFallDb = view.rmsSmoothDb = view.heldPeakDb = view.heldRmsDb = { bad, bad };
        const auto paint = viewtest::recordPaint (view, kWidth, kHeight);

        // Level fills stay inside the bars (x 20..480, y 132..198).
        for (const auto argb : { kCream, kGold, kOrange })
            for (const auto& fill : rectsIn (paint, argb))
                EXPECT_TRUE (juce::Rectangle<float> (20.0f, 130.0f, 460.0f, 69.0f).contains (fill)) << bad;

        EXPECT_EQ (find (paint, "MIX BUS", cellLabelFont()).size(), 1u);
    }

    // Not a number reads as no value.
    DynamicsMeter view;
    view.truePeakMaxDb = kNaN;
    view.heldPeakDb = { kNaN, kNaN };
    const auto paint = viewtest::recordPaint (view, kWidth, kHeight);
    EXPECT_EQ (find (paint, "PK -INF", numberFont()).size(), 2u);
    EXPECT_EQ (only (paint, "--", verdictFont()).colour.getARGB(), kGrey);

    for (const auto size : { juce::Point<int> (0, 0), { 1, 1 }, { 30, 30 }, { 60, 400 }, { 71, 300 }, { 2000, 60 } })
    {
        for (const bool hud : { false, true })
        {
            DynamicsMeter tiny;
            tiny.singleHud = hud;
            tiny.cbAssist = true;
            viewtest::recordPaint (tiny, size.x, size.y);
            EXPECT_GE (tiny.resetBox.getWidth(), 0);
            EXPECT_GE (tiny.resetBox.getHeight(), 0);
            EXPECT_TRUE (tiny.numberLayout == 16 || tiny.numberLayout == 32);
        }
    }
}
} // namespace

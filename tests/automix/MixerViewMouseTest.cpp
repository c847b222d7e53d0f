// Hit boxes and the mouse: strips that fit, fader readings, locks, and the table's rows.
#include "tests/automix/MixerViewFixture.h"

#include <algorithm>
#include <cmath>

using namespace mixertest;

namespace
{
class MixerViewMouse : public ::testing::Test
{
protected:
    MixerViewMouse() { reports.listenTo (view); }

    void showStrips (std::vector<MixerView::Row> rows, int width = 800, int height = kPageHeight)
    {
        view.manual = true;
        view.rows = std::move (rows);
        viewtest::render (view, width, height);
    }

    juce::Rectangle<int> fader (size_t i) const { return view.faderBoxes.at (i); }

    MixerView view;
    Reports reports;
};

size_t drawnStrips (const MixerView& view)
{
    return (size_t) std::count_if (
        view.faderBoxes.begin(), view.faderBoxes.end(), [] (auto box) { return ! box.isEmpty(); });
}

TEST_F (MixerViewMouse, StripsStopAtTheFirstThatDoesNotFit)
{
    struct Case
    {
        int rows;
        size_t drawn;
    };

    // 800 px leave 772: 20 or 11 rows give strips of the least width, 72, of which 10 fit
    // (the tenth inner box ends at 14 + 9 x 72 + 6 + 60 = 728, the eleventh would at 800).
    for (const auto& c : { Case{ 20, 10 }, Case{ 11, 10 }, Case{ 10, 10 }, Case{ 8, 8 }, Case{ 4, 4 }, Case{ 1, 1 } })
    {
        showStrips (numberedRows (c.rows));
        ASSERT_EQ (view.faderBoxes.size(), (size_t) c.rows);
        ASSERT_EQ (view.lockBoxes.size(), (size_t) c.rows);
        EXPECT_EQ (drawnStrips (view), c.drawn) << c.rows << " rows";

        for (size_t i = c.drawn; i < (size_t) c.rows; ++i)
            EXPECT_TRUE (view.faderBoxes[i].isEmpty() && view.lockBoxes[i].isEmpty())
                << "strip " << i << " of " << c.rows;
    }
}

TEST_F (MixerViewMouse, StripGeometry)
{
    // 4 strips in 772 px: 193 each, kept to 132. The body runs from 53 to 543: name 16 and
    // role 13 at the top; LOCK 20 (523..543), value 14 and gain 18 at the bottom leave the
    // fader region 82..491, and the box is that less 4 px above and below.
    showStrips (numberedRows (4));

    for (int i = 0; i < 4; ++i)
    {
        const int bx = 14 + i * 132 + 6;
        EXPECT_EQ (fader ((size_t) i), juce::Rectangle<int> (bx + 38, 86, 44, 401)) << "strip " << i;
        EXPECT_EQ (view.lockBoxes[(size_t) i], juce::Rectangle<int> (bx + 34, 523 + 1, 52, 17)) << "strip " << i;
    }
}

TEST_F (MixerViewMouse, FaderReadings)
{
    showStrips ({ makeRow ("Bass", 7) });
    const auto box = fader (0);
    const int x = box.getCentreX();
    const auto h = (float) box.getHeight();

    press (view, x, box.getY() + 1);
    EXPECT_TRUE (view.dragging);
    EXPECT_EQ (view.dragRow, 0);
    EXPECT_EQ (view.dragWriterId, 7u);
    EXPECT_NEAR (view.dragGainDb, 12.0f - 24.0f / h, 1.0e-5f) << "1 px below the top: almost +12";

    drag (view, x, box.getY() + box.getHeight() / 2);
    EXPECT_EQ (view.dragGainDb, 0.0f) << "the centre";
    drag (view, x, box.getY() - 50);
    EXPECT_EQ (view.dragGainDb, 12.0f) << "above the box";
    drag (view, x + 300, box.getBottom() + 50);
    EXPECT_EQ (view.dragGainDb, -12.0f) << "below the box, and off to the side";

    ASSERT_EQ (reports.gains.size(), 4u);
    EXPECT_EQ (reports.gains[0].first, 7u);
    EXPECT_EQ (reports.gains[1].second, 0.0f);
    EXPECT_EQ (reports.gains[2].second, 12.0f);
    EXPECT_EQ (reports.gains[3].second, -12.0f);

    release (view, x, 0);
    EXPECT_FALSE (view.dragging);
    EXPECT_EQ (view.dragRow, -1);

    drag (view, x, box.getY());
    EXPECT_EQ (reports.gains.size(), 4u) << "no drag after the release";
}

TEST_F (MixerViewMouse, FaderWithoutHeightReadsNothing)
{
    // 140 px high: the body of 79 px is all name, role and the bands below the fader.
    showStrips ({ makeRow ("Bass", 7) }, 800, 140);
    ASSERT_EQ (fader (0).getHeight(), 0);
    press (view, fader (0).getCentreX(), fader (0).getY());
    EXPECT_FALSE (view.dragging);
    EXPECT_TRUE (reports.gains.empty());

    // The host shrinks the window in the middle of a drag: the box collapses under the mouse.
    showStrips ({ makeRow ("Bass", 7) });
    const int x = fader (0).getCentreX();
    press (view, x, fader (0).getY() + 10);
    ASSERT_TRUE (view.dragging);
    const float pressed = view.dragGainDb;

    viewtest::render (view, 800, 140);
    drag (view, x, 60);
    EXPECT_EQ (reports.gains.size(), 1u) << "no gain from a box without height";
    EXPECT_EQ (view.dragGainDb, pressed);

    for (const auto& report : reports.gains)
        EXPECT_FALSE (std::isnan (report.second));
}

TEST_F (MixerViewMouse, LockedFaderDoesNotMove)
{
    showStrips ({ makeRow ("Kick", 1, 3.0f, true), makeRow ("Snare", 2) });
    const auto locked = fader (0);

    press (view, locked.getCentreX(), locked.getCentreY());
    EXPECT_FALSE (view.dragging);
    doubleClick (view, locked.getCentreX(), locked.getCentreY());
    EXPECT_TRUE (reports.gains.empty());

    // The unlocked one: the press starts a drag; the double-click reports 0 and leaves it.
    const auto open = fader (1);
    press (view, open.getCentreX(), open.getY() + 20);
    doubleClick (view, open.getCentreX(), open.getY() + 20);
    EXPECT_TRUE (view.dragging);
    EXPECT_EQ (view.dragRow, 1);
    ASSERT_EQ (reports.gains.size(), 2u);
    EXPECT_EQ (reports.gains[1], std::make_pair (2u, 0.0f));
    EXPECT_EQ (view.dragGainDb, reports.gains[0].second) << "the drag keeps its own gain";
}

TEST_F (MixerViewMouse, LockBoxesToggleWithoutMovingAnything)
{
    showStrips ({ makeRow ("Kick", 1, 0.0f, true), makeRow ("Snare", 2) });

    press (view, view.lockBoxes[0].getCentreX(), view.lockBoxes[0].getCentreY());
    press (view, view.lockBoxes[1].getX(), view.lockBoxes[1].getY());
    EXPECT_EQ (reports.locks, (std::vector<std::uint32_t>{ 1u, 2u }));
    EXPECT_TRUE (reports.gains.empty());
    EXPECT_FALSE (view.dragging);

    press (view, view.lockBoxes[1].getRight(), view.lockBoxes[1].getBottom());
    EXPECT_EQ (reports.locks.size(), 2u) << "just outside the box";
}

TEST_F (MixerViewMouse, TableRowsToggleAcrossTheirWholeWidth)
{
    view.rows = numberedRows (3);

    // Before the first paint the rows are taken as 26 px high from the top.
    EXPECT_EQ (view.rowHeight, 26);
    press (view, 500, 30);
    EXPECT_EQ (reports.locks, (std::vector<std::uint32_t>{ 101u }));

    viewtest::render (view, kPageWidth, kPageHeight);
    EXPECT_EQ (view.tableTop, kTableTop);
    EXPECT_EQ (view.rowHeight, kTableRowHeight);
    EXPECT_TRUE (view.faderBoxes.empty() && view.lockBoxes.empty());

    reports.locks.clear();
    press (view, 0, kTableTop);
    press (view, kPageWidth + 200, kTableTop + kTableRowHeight);
    press (view, -5, kTableTop + 3 * kTableRowHeight - 1);
    press (view, 300, kTableTop - 1);                   // the head
    press (view, 300, kTableTop + 3 * kTableRowHeight); // below the last row
    EXPECT_EQ (reports.locks, (std::vector<std::uint32_t>{ 100u, 101u, 102u }));
    EXPECT_TRUE (reports.gains.empty());
}

TEST_F (MixerViewMouse, NothingHappensWithoutRows)
{
    showStrips (numberedRows (2));
    view.rows.clear();

    press (view, fader (0).getCentreX(), fader (0).getCentreY());
    press (view, view.lockBoxes[0].getCentreX(), view.lockBoxes[0].getCentreY());
    EXPECT_FALSE (view.dragging);
    EXPECT_TRUE (reports.gains.empty() && reports.locks.empty());

    viewtest::render (view, 800, kPageHeight);
    EXPECT_TRUE (view.faderBoxes.empty() && view.lockBoxes.empty()) << "the empty group leaves no box";
}

TEST_F (MixerViewMouse, CallbacksMayBeEmpty)
{
    view.onToggleLock = nullptr;
    view.onGainChanged = nullptr;
    showStrips (numberedRows (2));
    press (view, view.lockBoxes[0].getCentreX(), view.lockBoxes[0].getCentreY());
    press (view, fader (1).getCentreX(), fader (1).getY() + 5);
    doubleClick (view, fader (1).getCentreX(), fader (1).getY() + 5);
    EXPECT_TRUE (view.dragging) << "the view works on without listeners";
}
} // namespace

// The pages: which children each tab shows, where they sit at the default size and at the size
// limits, the settings a page takes from the processor when it opens, the tabs under the mouse,
// and what is repainted when.
#include "EditorFixture.h"

#include "editor/PageLayout.h"
#include "kit/Fonts.h"
#include "kit/Palette.h"
#include "tests/views/PaintRecorder.h"

#include <cmath>

using editortest::EditorFixture;
using R = juce::Rectangle<int>;

namespace
{
// The expected places come from two sources: the editorui layout functions, which the tests follow
// at several sizes, and literal rectangles at 1040 by 680, which catch a change in those
// functions. Header tests paint first, since they use the tab rectangles as drawn, and repaint
// tests install a spy once the setup's own repaints are over. Pages go by tab index 0, 1 and 3;
// index 2 has an empty header rectangle in this build.
class EditorPages : public EditorFixture
{
protected:
    // Reads the fixture's editor, so open() must have run. The pointers belong to the editor and
    // die with it.
    std::vector<juce::Component*> pageChildren (int tab) const
    {
        auto& e = *editor;
        switch (tab)
        {
        case 0:
            return { &e.spectrumView, &e.stereoView, &e.dynamicsView };
        case 1:
            return { &e.viewingLabel,  &e.relayGroupBox,   &e.multiTrackView, &e.renameButton,
                     &e.showAllButton, &e.mainCurveToggle, &e.clashLabel,     &e.clashSlider };
        case 3:
            return { &e.themeLabel,  &e.themeBox,      &e.smoothingLabel, &e.smoothingSlider,
                     &e.chipsButton, &e.calloutButton, &e.cbAssistToggle };
        default:
            // An index without a page listed here gives an empty list, and loops over it check
            // nothing.
            return {};
        }
    }
};

struct Size
{
    int w, h;
};
} // namespace

TEST_F (EditorPages, EachTabShowsItsOwnChildrenOnly)
{
    auto& e = open();

    for (int tab : { 0, 1, 3 })
    {
        e.setActiveTab (tab);

        // Every open tab is checked against every page's children, so one left visible from the
        // page before is caught as well as one that failed to appear. isVisible() reads the
        // component's own flag and needs no window on screen.
        for (int other : { 0, 1, 3 })
            for (auto* c : pageChildren (other))
                EXPECT_EQ (c->isVisible(), other == tab) << "tab " << tab << ": child of page " << other;

        EXPECT_TRUE (e.freezeButton.isVisible() && e.snapButton.isVisible()) << "header buttons on every page";
    }
}

TEST_F (EditorPages, ChildrenSitByThePageLayoutsAtEverySize)
{
    auto& e = open();

    for (const auto s : { Size{ 1040, 680 }, Size{ 760, 460 }, Size{ 1600, 1200 } })
    {
        SCOPED_TRACE (std::to_string (s.w) + "x" + std::to_string (s.h));
        // From the second size on, tab 3 is still open when the resize happens, so pages 0 and 1
        // must have the right bounds after a later tab switch too.
        e.setSize (s.w, s.h);

        e.setActiveTab (0);
        const auto single = editorui::layoutSingleChannel (s.w, s.h, false);
        EXPECT_EQ (e.spectrumView.getBounds(), single.spectrum);
        EXPECT_EQ (e.stereoView.getBounds(), single.stereo);
        EXPECT_EQ (e.dynamicsView.getBounds(), single.dynamics);
        // The content top is the same at all three sizes; it does not scale with the window.
        EXPECT_EQ (e.contentTop, 88.0f);

        e.setActiveTab (1);
        const auto multi = editorui::layoutMultiTrack (s.w, s.h);
        EXPECT_EQ (e.multiTrackPanel, multi.panel);
        EXPECT_EQ (e.multiTrackView.getBounds(), multi.overlay);
        EXPECT_EQ (e.relayGroupBox.getBounds(), multi.relayGroupBox);
        EXPECT_EQ (e.clashSlider.getBounds(), multi.clashSlider);
        EXPECT_TRUE (e.clashSlider.isVisible());

        e.setActiveTab (3);
        const auto settings = editorui::layoutSettings (s.w, s.h);
        EXPECT_EQ (e.displayPanel, settings.displayPanel);
        EXPECT_EQ (e.trackLabelsPanel, settings.trackLabelsPanel);
        EXPECT_EQ (e.accessibilityPanel, settings.accessibilityPanel);
        EXPECT_EQ (e.aboutArea, settings.aboutArea);
        EXPECT_EQ (e.swatchArea, settings.swatchArea);
        EXPECT_EQ (e.themeBox.getBounds(), settings.themeBox);
        EXPECT_EQ (e.smoothingSlider.getBounds(), settings.smoothingSlider);
        EXPECT_EQ (e.calloutButton.getBounds(), settings.calloutButton);
        EXPECT_EQ (e.cbAssistToggle.getBounds(), settings.cbAssistToggle);
    }

    // The spot checks of the layout rules at the default size, on the live editor.
    e.setSize (1040, 680);
    e.setActiveTab (0);
    // Margins are 14 on both sides: 14 + 1012 = 1026 = 1040 - 14. The spectrum ends at 86 + 322 =
    // 408, 12 above the dynamics view at 420, whose right edge is also 526 + 500 = 1026.
    EXPECT_EQ (e.spectrumView.getBounds(), R (14, 86, 1012, 322));
    EXPECT_EQ (e.dynamicsView.getBounds(), R (526, 420, 500, 242));
    e.setActiveTab (3);
    EXPECT_EQ (e.aboutArea, R (538, 308, 472, 98));
}

TEST_F (EditorPages, OpeningAPageBringsItsControlsInLineWithoutNotification)
{
    auto& e = open();

    // Changed behind the editor's back, as a restored project would.
    processor->theme = 5;
    processor->smoothing = 0.2f;
    processor->labelStyle = 1;
    processor->cbAssist = false;
    processor->selectedRelay = 6;
    processor->clashThresh = -7.0f;
    processor->mainCurve = true;

    e.setActiveTab (3);
    // The stored theme 5 shows as the first item and not as id 6: the box falls back while the
    // processor keeps its value.
    EXPECT_EQ (e.themeBox.getSelectedId(), 1);
    // As a double 0.2f is about 0.200000003, which is 3e-9 away from 0.2. The tolerance of 1e-9
    // therefore needs the value to be rounded on the way to the slider, not merely widened.
    EXPECT_NEAR (e.smoothingSlider.getValue(), 0.2, 1.0e-9);
    EXPECT_TRUE (e.calloutButton.getToggleState());
    EXPECT_FALSE (e.chipsButton.getToggleState());
    // The overlay's style is brought in line as well, although its page is not the one being
    // opened.
    EXPECT_EQ (e.multiTrackView.labelStyle, 1);
    EXPECT_FALSE (e.cbAssistToggle.getToggleState());
    // Had selecting id 1 notified its handler, the theme would now be 0, since the handler stores
    // the id less one.
    EXPECT_EQ (processor->theme.load(), 5) << "no handler ran";

    e.setActiveTab (1);
    EXPECT_EQ (e.relayGroupBox.getSelectedId(), 7);
    EXPECT_DOUBLE_EQ (e.clashSlider.getValue(), -7.0);
    EXPECT_TRUE (e.mainCurveToggle.getToggleState());
    // The main-curve handler loads a "main" track at once, so with mainCurve on an empty list
    // shows that setting the toggle did not call it.
    EXPECT_TRUE (e.multiTrackView.tracks.empty()) << "no handler ran";
}

TEST_F (EditorPages, HeaderTabsSitSideBySideAfterTheLogo)
{
    auto& e = open();
    paintClipped (e.getLocalBounds());

    const auto tabFont = vorn::monoFont (10.5f, 0.16f, true);
    // The text width is rounded up before the 24 pixels of padding are added: a name 100.2 wide
    // gives 101 + 24 = 125.
    const auto width = [&] (const char* name) { return (int) std::ceil (tabFont.getStringWidthFloat (name)) + 24; };
    const int logoRight = (int) std::ceil (e.logoBounds.getRight());
    const int tagline = (int) std::ceil (vorn::hintFont (15.0f).getStringWidthFloat ("see what your mix is doing"));
    // Three names, not four: tab 2 takes no width in this build.
    const int tabs = width ("SINGLE CHANNEL") + width ("MULTI-TRACK") + width ("SETTINGS");

    EXPECT_EQ (e.tabWidth (0), width ("SINGLE CHANNEL"));
    EXPECT_EQ (e.tabWidth (3), width ("SETTINGS"));
    // Indexes on either side of the valid range give 0 and are not used to look anything up.
    EXPECT_EQ (e.tabWidth (-1), 0);
    EXPECT_EQ (e.tabWidth (4), 0);

    const auto fit = editorui::fitHeader (1040, logoRight, tagline, tabs);
    EXPECT_EQ (e.showTagline, fit.showTagline);
    EXPECT_EQ (e.tabsX, fit.tabsX);
    // Writes the spacing out in both cases, so a change inside fitHeader that the two lines above
    // would follow still fails here.
    EXPECT_EQ (e.tabsX, e.showTagline ? logoRight + tagline + 45 : logoRight + 27);

    EXPECT_EQ (e.tabRects[0], R (e.tabsX, 8, e.tabWidth (0), 44));
    EXPECT_EQ (e.tabRects[1], R (e.tabRects[0].getRight(), 8, e.tabWidth (1), 44));
    EXPECT_TRUE (e.tabRects[2].isEmpty());
    // Starts at tab 1's right edge: the empty tab 2 leaves no gap.
    EXPECT_EQ (e.tabRects[3], R (e.tabRects[1].getRight(), 8, e.tabWidth (3), 44));

    // At the smallest width the tagline gives way and the tabs follow the logo closely.
    e.setSize (760, 460);
    // Nothing is painted between the resize and these reads, so both flags have to be settled by
    // the layout.
    EXPECT_EQ (e.showTagline, editorui::fitHeader (760, logoRight, tagline, tabs).showTagline);
    EXPECT_EQ (e.snapButton.isVisible(), editorui::fitHeader (760, logoRight, tagline, tabs).snapVisible);
}

TEST_F (EditorPages, ClicksOnTabsSwitchPagesAndNowhereElse)
{
    auto& e = open();
    paintClipped (e.getLocalBounds()); // the tabs are clicked where they are drawn

    // Calls mouseDown on the editor itself, past JUCE's hit testing, so the editor's own tab
    // lookup decides at every point, even over a child.
    const auto clickAt = [&] (juce::Point<int> p) { e.mouseDown (viewtest::mouseAt (e, p)); };

    clickAt (e.tabRects[3].getCentre());
    EXPECT_EQ (e.activeTab, 3);
    clickAt (e.tabRects[1].getTopLeft()); // left and top edges belong to the tab
    EXPECT_EQ (e.activeTab, 1);
    // Rectangles are half-open, so getRight() is the first column outside. At y 20 the point is
    // within the tabs' height of 8 to 52, which leaves x as the one reason for a miss; a hit would
    // switch to 3.
    clickAt ({ e.tabRects[3].getRight(), 20 }); // right edge: between the last tab and Snap
    EXPECT_EQ (e.activeTab, 1);
    // The bottom edge, y 52, is outside in the same way. Tab 1 is active, so a hit on tab 0 would
    // show.
    clickAt ({ e.tabRects[0].getX(), e.tabRects[0].getBottom() });
    EXPECT_EQ (e.activeTab, 1);
    clickAt (e.tabRects[0].getCentre());
    EXPECT_EQ (e.activeTab, 0);
}

TEST_F (EditorPages, HoverRepaintsOnlyTheHeaderStripAndOnlyWhenTheTabChanges)
{
    auto& e = open();
    paintClipped (e.getLocalBounds());
    // Installed after the first paint, so the spy sees only what the mouse causes.
    auto& spy = spyOnRepaints();

    e.mouseMove (viewtest::mouseAt (e, e.tabRects[1].getCentre()));
    EXPECT_EQ (e.hoveredTab, 1);
    ASSERT_EQ (spy.areas.size(), 1u);
    EXPECT_EQ (spy.areas[0], R (0, 0, 1040, 63));

    spy.clear();
    // Three pixels along is still the same tab, as the padding alone makes each tab at least 24
    // wide.
    e.mouseMove (viewtest::mouseAt (e, e.tabRects[1].getCentre().translated (3, 0)));
    EXPECT_TRUE (spy.areas.empty());

    e.mouseMove (viewtest::mouseAt (e, { 5, 300 }));
    EXPECT_EQ (e.hoveredTab, -1);
    // The move before this already set the hovered tab to -1, so leaving the editor must add no
    // second repaint. The one area counted below belongs to both events.
    e.mouseExit (viewtest::mouseAt (e, { 5, 300 }));
    ASSERT_EQ (spy.areas.size(), 1u) << "leaving: once, when the tab went";
    EXPECT_FALSE (spy.wholeComponent);
}

TEST_F (EditorPages, TicksRepaintOnlyTheViewsNeverTheHeader)
{
    auto& e = open();
    auto& spy = spyOnRepaints();

    for (int tab : { 0, 1, 3 })
    {
        e.setActiveTab (tab);
        // Switching tabs asks for repaints of its own, which may cover the header; they are
        // dropped so that only the tick's remain.
        spy.clear();
        tick();

        for (const auto& area : spy.areas)
            EXPECT_GE (area.getY(), editorui::kHeaderHeight) << "tab " << tab << ": " << area.toString();

        EXPECT_FALSE (spy.wholeComponent);
    }
}

TEST_F (EditorPages, TheHeaderIsDrawnOnlyWhenThePaintReachesIt)
{
    auto& e = open();

    // Gold above the header line: the logo's shadow and the active tab's underline.
    const auto headerMarks = [] (const viewtest::RecordedPaint& paint)
    {
        int marks = 0;
        for (const auto& p : paint->pathsIn (vorn::palette::kGold))
            marks += p.path.getBounds().getY() < 58.0f;
        for (const auto& r : paint->rectsIn (vorn::palette::kGold))
            marks += r.getY() < 58.0f;
        return marks;
    };

    EXPECT_EQ (headerMarks (paintClipped (e.getLocalBounds())), 2);
    EXPECT_EQ (headerMarks (paintClipped (e.spectrumView.getBounds().withTrimmedTop (10))), 0);
    // The hover strip covers rows 0 to 62, so a clip starting at 63 merely meets its bottom edge
    // and still gets the header; starting one row lower does not.
    EXPECT_EQ (headerMarks (paintClipped ({ 300, 63, 10, 10 })), 2) << "a clip that touches the header strip";
    EXPECT_EQ (headerMarks (paintClipped ({ 300, 64, 10, 10 })), 0);
}

// What each control and view handler writes when the user works it: the processor's setting
// first, then the views that show it. One table row per handler.
#include "EditorFixture.h"

#include "kit/Themes.h"

#include <functional>

using editortest::choose;
using editortest::click;
using editortest::drag;
using editortest::EditorFixture;

namespace
{
// The tests here work handlers in two ways: through a child control, with click, drag or choose,
// and by calling a view's callback straight from the test. They then compare the processor's
// fields with the copies held in the views. The table test covers the plain writes, one fresh
// processor and editor per row, while the later tests need live relay slots, a frozen state or a
// repaint spy and so set up their own scene. Most checks run without a tick after the action, so a
// changed value has to come from the handler and not from the timer.
class EditorHandlers : public EditorFixture
{
};

struct HandlerCase
{
    const char* what;
    // Gets the editor alone, so a row has to go through a control or a view callback and cannot
    // set the processor's fields through an argument.
    std::function<void (CalyxaAudioProcessorEditor&)> act;
    // Both arguments are const: the check can read the outcome but not alter it.
    std::function<void (const CalyxaAudioProcessor&, const CalyxaAudioProcessorEditor&)> expect;
};
} // namespace

TEST_F (EditorHandlers, EachHandlerWritesTheProcessorThenItsViews)
{
    // The lambdas take auto& so that one spelling serves both signatures: in act e is mutable, in
    // expect p and e deduce to const types. Each row counts on a new processor's defaults, so
    // "Freeze on" is a single click and "Colour-blind word assist off" is one too.
    const HandlerCase cases[] = {
        { "Freeze on",
          [] (auto& e) { click (e.freezeButton); },
          [] (auto& p, auto& e)
          {
              EXPECT_TRUE (p.freeze.load());
              EXPECT_EQ (e.freezeButton.getButtonText(), "Unfreeze");
          } },
        { "Smoothing",
          [] (auto& e) { drag (e.smoothingSlider, 0.45); },
          [] (auto& p, auto&) { EXPECT_NEAR (p.smoothing.load(), 0.45f, 1.0e-6f); } },
        { "Smoothing typed past the end stops at the slider's end",
          [] (auto& e) { drag (e.smoothingSlider, 2.0); },
          [] (auto& p, auto&) { EXPECT_NEAR (p.smoothing.load(), 0.95f, 1.0e-6f); } },
        { "VIEW toggle",
          [] (auto& e) { e.spectrumView.onToggleView(); },
          [] (auto& p, auto& e)
          {
              EXPECT_TRUE (p.singleHud.load());
              EXPECT_TRUE (e.spectrumView.singleHud && e.stereoView.singleHud && e.dynamicsView.singleHud);
              // The same editor size gives (14, 86, 1012, 322) in the normal layout, so this
              // edge-to-edge rectangle shows that the toggle moved the children and did not just
              // set flags.
              EXPECT_EQ (e.spectrumView.getBounds(), juce::Rectangle<int> (0, 79, 1040, 332)) << "laid out again";
          } },
        { "Tilt",
          [] (auto& e) { e.spectrumView.onTiltChanged (1.5f); },
          [] (auto& p, auto&) { EXPECT_EQ (p.spectrumTilt.load(), 1.5f); } },
        { "Calibration",
          [] (auto& e) { e.spectrumView.onCalChanged (-3.5f); },
          [] (auto& p, auto&) { EXPECT_EQ (p.spectrumCalib.load(), -3.5f); } },
        { "RESET",
          [] (auto& e) { e.dynamicsView.onReset(); },
          [] (auto& p, auto&)
          {
              EXPECT_EQ (p.integratedLufs.load(), -120.0f);
              EXPECT_EQ (p.loudnessRange.load(), 0.0f);
              EXPECT_EQ (p.truePeakMaxDb.load(), -120.0f);
              // Besides putting the published readings back, the handler raises a request flag,
              // which must still be up when it returns.
              EXPECT_TRUE (p.resetLoudnessRequested.load());
          } },
        { "VIEWING",
          [] (auto& e) { choose (e.relayGroupBox, 6); },
          [] (auto& p, auto& e)
          {
              // Item ids run one above the group index, since a JUCE ComboBox keeps id 0 for
              // "nothing selected": id 6 is group index 5.
              EXPECT_EQ (p.selectedRelay.load(), 5);
              // The loop below hid "relay:1" before the action, so an empty set means the handler
              // cleared it.
              EXPECT_TRUE (e.multiTrackView.hiddenKeys.empty());
          } },
        { "Show all",
          [] (auto& e) { click (e.showAllButton); },
          [] (auto& p, auto& e)
          {
              EXPECT_EQ (p.selectedRelay.load(), 0);
              EXPECT_TRUE (e.multiTrackView.hiddenKeys.empty());
              for (const auto& t : e.multiTrackView.tracks)
                  EXPECT_TRUE (t.visible);
          } },
        { "Main curve",
          [] (auto& e) { click (e.mainCurveToggle); },
          [] (auto& p, auto& e)
          {
              EXPECT_TRUE (p.mainCurve.load());
              // An ASSERT because front() on an empty vector is undefined. Its early return leaves
              // just this lambda, so the loop still destroys the editor and goes on to the next
              // row.
              ASSERT_FALSE (e.multiTrackView.tracks.empty()) << "reloaded at once";
              EXPECT_EQ (e.multiTrackView.tracks.front().key, "main");
          } },
        { "CLASH",
          [] (auto& e) { drag (e.clashSlider, -30.0); },
          [] (auto& p, auto& e)
          {
              EXPECT_EQ (p.clashThresh.load(), -30.0f);
              EXPECT_EQ (e.multiTrackView.clashThreshDb, -30.0f);
          } },
        { "THEME", [] (auto& e) { choose (e.themeBox, 4); }, [] (auto& p, auto&) { EXPECT_EQ (p.theme.load(), 3); } },
        { "Callout",
          [] (auto& e) { click (e.calloutButton); },
          [] (auto& p, auto& e)
          {
              // Style 1 is Callout and 0 is Chips. The two buttons act as a pair, so turning one
              // on has to turn the other off.
              EXPECT_EQ (p.labelStyle.load(), 1);
              EXPECT_FALSE (e.chipsButton.getToggleState());
              EXPECT_TRUE (e.calloutButton.getToggleState());
              EXPECT_EQ (e.multiTrackView.labelStyle, 1);
          } },
        { "Chips while Chips is on",
          [] (auto& e) { click (e.chipsButton); },
          [] (auto& p, auto& e)
          {
              EXPECT_EQ (p.labelStyle.load(), 0);
              // A plain toggle would switch itself off on this click and leave neither style
              // chosen; the button that is already on has to stay on.
              EXPECT_TRUE (e.chipsButton.getToggleState());
              EXPECT_FALSE (e.calloutButton.getToggleState());
              EXPECT_EQ (e.multiTrackView.labelStyle, 0);
          } },
        { "Colour-blind word assist off",
          [] (auto& e) { click (e.cbAssistToggle); },
          [] (auto& p, auto& e)
          {
              EXPECT_FALSE (p.cbAssist.load());
              EXPECT_FALSE (e.dynamicsView.cbAssist);
              EXPECT_FALSE (e.multiTrackView.cbAssist);
          } },
    };

    for (const auto& c : cases)
    {
        // Names the row in any failure message, since the checks inside the lambdas all report
        // from the same loop.
        SCOPED_TRACE (c.what);
        // A new processor for each row keeps one row's writes out of the next row's expectations.
        // The assignment destroys the old processor, which is why the previous editor has to be
        // gone by now.
        processor = shm.make<CalyxaAudioProcessor>();
        auto& e = open();
        // Gives the rows that check for an empty set something to clear; without it they would
        // pass even if the handler did nothing.
        e.multiTrackView.hiddenKeys.insert ("relay:1");
        c.act (e);
        c.expect (*processor, e);
        // A JUCE editor refers to its processor, so it must go first. The reference e dangles from
        // here on.
        editor.reset();
    }
}

TEST_F (EditorHandlers, ChoosingAnotherGroupReloadsTheOverlayEvenWhileFrozen)
{
    // Arguments are group index, slot in the group, writer id and track name. Group 0 gets one
    // track and group 2 gets two, so the track count tells which group is loaded.
    liveSlot (0, 0, 10, "Kick");
    liveSlot (2, 0, 20, "Bass");
    liveSlot (2, 1, 21, "Keys");
    auto& e = open();
    e.setActiveTab (1);
    tick();
    ASSERT_EQ (e.multiTrackView.tracks.size(), 1u);

    // Frozen before the choice and with no tick after it, so the two tracks expected below can
    // come from the combo box handler alone.
    processor->freeze = true;
    e.multiTrackView.hiddenKeys.insert ("relay:10");
    choose (e.relayGroupBox, 3);

    ASSERT_EQ (e.multiTrackView.tracks.size(), 2u);
    EXPECT_EQ (e.multiTrackView.tracks[0].name, "Bass");
    // The view holds the one-based number: id 3 is group index 2, shown as 3.
    EXPECT_EQ (e.multiTrackView.relayGroup, 3);
    EXPECT_TRUE (e.multiTrackView.hiddenKeys.empty());

    // Choosing the group already shown runs no handler: what is hidden stays hidden.
    e.multiTrackView.hiddenKeys.insert ("relay:20");
    choose (e.relayGroupBox, 3);
    EXPECT_EQ (e.multiTrackView.hiddenKeys.count ("relay:20"), 1u);
}

// The timer leaves a frozen overlay alone, so the slider itself must have the clash bands redrawn.
TEST_F (EditorHandlers, ClashSliderRedrawsAFrozenOverlay)
{
    liveSlot (0, 0, 10, "Kick");
    liveSlot (0, 1, 11, "Bass");
    auto& e = open();
    e.setActiveTab (1);
    tick();
    processor->freeze = true;
    // The spy starts after the page has opened and the freeze is set, so repaints from opening do
    // not count. The tick below is the control: it must ask for nothing over the overlay, or the
    // check after the drag would prove nothing.
    auto& spy = spyOnRepaints();
    tick();
    ASSERT_FALSE (spy.asked (e.multiTrackView.getBounds())) << "a frozen overlay is not redrawn by the timer";

    drag (e.clashSlider, -30.0);

    EXPECT_EQ (e.multiTrackView.clashThreshDb, -30.0f);
    EXPECT_TRUE (spy.asked (e.multiTrackView.getBounds()));
}

TEST_F (EditorHandlers, ChoosingAGroupOffTheMultiTrackPageDoesNotLoadTheOverlay)
{
    // A live track in the very group that gets chosen, so the empty overlay below is not down to
    // an empty group.
    liveSlot (1, 0, 10, "Kick");
    auto& e = open();
    choose (e.relayGroupBox, 2);
    EXPECT_EQ (processor->selectedRelay.load(), 1);
    EXPECT_TRUE (e.multiTrackView.tracks.empty());
}

// Faders write gains only in a build with the auto-mixer on (mixer_page_tests checks that
// build); in this one no handler of the page writes anything.
TEST_F (EditorHandlers, MixerViewLocksTracksAndItsFadersWriteNothingWithTheSwitchOff)
{
    // Stops the test in a build with the switch on, where the fader call below may write a gain
    // and the expectations no longer apply.
    ASSERT_FALSE (kAutoMixerEnabled);
    // Kept by reference, so a gain written to the slot would show up here.
    auto& slot = liveSlot (2, 3, 44, "Vox");
    auto& e = open();
    processor->selectedRelay = 2;

    // Locks go by writer id, 44, and not by the slot's position; a second call with the same id
    // takes the lock off again.
    e.mixerView.onToggleLock (44);
    EXPECT_EQ (e.lockedWriterIds.count (44), 1u);
    e.mixerView.onToggleLock (44);
    EXPECT_TRUE (e.lockedWriterIds.empty());

    e.mixerView.onGainChanged (44, 20.0f);
    EXPECT_EQ (slot.targetGainDb, 0.0f);
    EXPECT_EQ (header().autoMixOwnerId.load(), 0u) << "no lease taken";
}

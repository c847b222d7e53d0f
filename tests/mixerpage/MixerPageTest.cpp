// The auto-mixer page with its switch on: the tab and the controls, AUTO and MANUAL mode, the
// page's feed, Reset, switching auto-mix off, and what closing the editor leaves behind.
#include "MixerPageFixture.h"

#include "automix/Role.h"
#include "kit/Fonts.h"
#include "kit/Palette.h"
#include "kit/Themes.h"
#include "tests/views/PaintRecorder.h"

using editortest::choose;
using editortest::click;
using mixerpagetest::kPage;
using mixerpagetest::MixerPageFixture;

namespace
{
using R = juce::Rectangle<int>;

// Adds two groupings of the editor's controls to the shared fixture. The tests below plant values
// in the processor or in relay slots, work the controls as a user would, call tick where the view
// has to be fed anew, then compare the editor, the processor and the shared block.
class MixerPage : public MixerPageFixture
{
protected:
    // Everything that appears and disappears with the tab while AUTO is on. The pointers reach
    // into the current editor, so they must be fetched again once that editor has been reset.
    std::vector<juce::Component*> pageComponents() const
    {
        auto& e = *editor;
        return { &e.mixerView, &e.autoModeButton, &e.manualModeButton, &e.genreLabel,
                 &e.genreBox,  &e.autoMixButton,  &e.applyButton,      &e.resetButton };
    }

    // The part of pageComponents that MANUAL hides. The view and the two mode buttons are left out
    // because they stay visible in both modes.
    std::vector<juce::Component*> autoOnlyControls() const
    {
        auto& e = *editor;
        return { &e.genreLabel, &e.genreBox, &e.autoMixButton, &e.applyButton, &e.resetButton };
    }
};
} // namespace

TEST_F (MixerPage, TabSitsBetweenMultiTrackAndSettingsAndShowsThePage)
{
    auto& e = open();
    EXPECT_GT (e.tabWidth (2), 0);
    e.createComponentSnapshot (e.getLocalBounds()); // a paint records the tabs' hit boxes

    EXPECT_EQ (e.tabRects[2].getX(), e.tabRects[1].getRight());
    EXPECT_EQ (e.tabRects[3].getX(), e.tabRects[2].getRight());
    EXPECT_EQ (e.tabRects[2].getWidth(), e.tabWidth (2));

    // The page's own tab comes last, so the loop ends with it open and the checks that follow
    // describe it. Coming from tab 3 also shows that the page's components return after being
    // hidden.
    for (int tab : { 0, 1, 3, 2 })
    {
        e.setActiveTab (tab);
        EXPECT_EQ (e.activeTab, tab);

        for (auto* c : pageComponents())
            EXPECT_EQ (c->isVisible(), tab == kPage) << "tab " << tab;
    }

    EXPECT_TRUE (e.viewingLabel.isVisible());
    EXPECT_TRUE (e.relayGroupBox.isVisible());
    EXPECT_FALSE (e.multiTrackView.isVisible());
    EXPECT_FALSE (e.renameButton.isVisible());

    EXPECT_EQ (e.genreBox.getBounds(), R (443, 84, 116, 24));
    EXPECT_EQ (e.applyButton.getBounds(), R (900, 84, 60, 24));
    EXPECT_EQ (e.mixerView.getBounds(), R (0, 111, 1040, 551));

    // The tab is reached with the mouse like the others.
    e.setActiveTab (0);
    // Starts from tab 0, since a click on the tab already showing would prove nothing. The point
    // comes from tabRects, which the paint above has filled.
    e.mouseDown (viewtest::mouseAt (e, e.tabRects[2].getCentre()));
    EXPECT_EQ (e.activeTab, kPage);
}

TEST_F (MixerPage, ControlsCarryTheirTextsItemsAndTooltips)
{
    // Set before the editor exists, because its construction is what copies the genre into the
    // box. Item ids are the index plus one, as a JUCE ComboBox keeps 0 for no selection, so genre
    // 2 shows up as id 3.
    processor->selectedGenre = 2;
    auto& e = open();

    EXPECT_EQ (e.autoModeButton.getButtonText(), "Auto");
    EXPECT_EQ (e.manualModeButton.getButtonText(), "Manual");
    // The mode buttons don't flip themselves: the editor sets their toggle state, so clicking the
    // active mode can't leave both off. The auto-mix button does flip on a click.
    EXPECT_FALSE (e.autoModeButton.getClickingTogglesState());
    EXPECT_FALSE (e.manualModeButton.getClickingTogglesState());
    EXPECT_TRUE (e.autoMixButton.getClickingTogglesState());
    EXPECT_FALSE (e.autoMixButton.getToggleState());
    EXPECT_EQ (e.autoMixButton.getButtonText(), "Auto: Off");
    EXPECT_EQ (e.applyButton.getButtonText(), "Apply");
    EXPECT_EQ (e.resetButton.getButtonText(), "Reset");

    EXPECT_EQ (e.genreLabel.getText(), "GENRE");
    EXPECT_EQ (e.genreLabel.getJustificationType(), juce::Justification::centredRight);
    EXPECT_EQ (e.genreLabel.findColour (juce::Label::textColourId), vorn::palette::kGrey);
    EXPECT_EQ (e.genreLabel.getFont(), vorn::monoFont (10.0f, 0.14f, false));

    ASSERT_EQ (e.genreBox.getNumItems(), 3);
    const char* genres[] = { "House", "Hip-Hop/R&B", "Pop" };

    for (int i = 0; i < 3; ++i)
    {
        EXPECT_EQ (e.genreBox.getItemText (i), genres[i]);
        EXPECT_EQ (e.genreBox.getItemId (i), i + 1);
    }

    EXPECT_EQ (e.genreBox.getSelectedId(), 3);
    EXPECT_EQ (processor->selectedGenre.load(), 2) << "set up without notification";

    const std::pair<juce::SettableTooltipClient*, const char*> tips[] = {
        { &e.autoModeButton,
          "AUTO: the Auto-Mixer suggests per-track volume for the chosen genre. It suggests; you listen and decide." },
        { &e.manualModeButton,
          "MANUAL: hands-on channel strips; drag a fader to set that track's gain yourself (double-click = 0)." },
        { &e.genreBox,
          "Genre sets the target balance shape: House is kick-led, Hip-Hop is vocal + low end (kick over 808), Pop "
          "puts "
          "the vocal on top." },
        { &e.autoMixButton, "Auto on/off. Off snaps every track back to unity (0 dB), your panic / undo." },
        { &e.applyButton,
          "Apply: measures ~5 s, then nudges each track toward the genre balance. A good move rebalances; it doesn't "
          "make everything louder. Listen, then keep or Reset." },
        { &e.resetButton, "Reset: set every track's gain back to unity (0 dB)." },
    };

    for (const auto& [control, tip] : tips)
        EXPECT_EQ (control->getTooltip(), tip);
}

TEST_F (MixerPage, GenreBoxWritesTheProcessorAndTheViewNamesIt)
{
    auto& e = openPage();

    // The stored genre is the item id minus one: id 2 stores 1. Clearing the box gives id 0 and
    // stores -1, for which the view still names House, so readers of selectedGenre have to cope
    // with -1.
    const struct
    {
        int id, stored;
        const char* shown;
    } cases[] = { { 2, 1, "Hip-Hop/R&B" }, { 3, 2, "Pop" }, { 1, 0, "House" }, { 0, -1, "House" } };

    for (const auto& c : cases)
    {
        choose (e.genreBox, c.id);
        // The processor is checked before the tick because choosing writes it at once; the view
        // gets the name only with the next feed.
        EXPECT_EQ (processor->selectedGenre.load(), c.stored) << c.id;
        tick();
        EXPECT_EQ (e.mixerView.genreName, c.shown) << c.id;
    }
}

TEST_F (MixerPage, OpeningThePageTakesTheProcessorsSettings)
{
    auto& e = open();
    // Changed after the editor was built, so only the switch to the page can bring these values
    // into the controls. Both boxes use ids one above the index: genre 1 becomes id 2 and group 5
    // becomes id 6.
    processor->selectedGenre = 1;
    processor->selectedRelay = 5;
    processor->autoMix = true; // switched on from another editor of the same processor

    e.setActiveTab (kPage);
    EXPECT_EQ (e.genreBox.getSelectedId(), 2);
    EXPECT_EQ (e.relayGroupBox.getSelectedId(), 6);
    EXPECT_TRUE (e.autoMixButton.getToggleState());
    EXPECT_EQ (e.autoMixButton.getButtonText(), "Auto: On");
    EXPECT_TRUE (e.autoModeButton.getToggleState());
    EXPECT_FALSE (e.manualModeButton.getToggleState());
}

TEST_F (MixerPage, FeedTurnsTheViewedGroupIntoRows)
{
    processor->theme = 2;
    processor->selectedRelay = 3;
    auto& e = openPage();

    // Silent spectra: no band clashes, so no penalty moves the suggestions.
    liveSlot (3, 1, 31, "Kick", 0.0f).shortTermLufs = -9.0f;
    // The threshold itself counts as unmeasured; a level has to lie above -119 to get a
    // suggestion. The empty name makes the row fall back to its position among the rows, so slot 4
    // in second place reads Track 2.
    liveSlot (3, 4, 34, "", 0.0f).shortTermLufs = -119.0f; // not measured: at the threshold
    liveSlot (3, 6, 36, "Lead Vocal", 0.0f).targetGainDb = 2.5f;
    // Live, but in a group that is not viewed: it must not add a fourth row.
    liveSlot (2, 0, 20, "Elsewhere", 0.0f);
    // Locks go by writer id, not by row or slot, so the lock can be set before the first feed has
    // built any rows.
    e.mixerView.onToggleLock (36);
    tick();

    // A reference, not a copy: the checks after the second tick read the refreshed rows through
    // it.
    const auto& v = e.mixerView;
    const auto& colours = vorn::themes::kThemes[2].colours;
    ASSERT_EQ (v.rows.size(), 3u);

    const struct
    {
        const char* name;
        automix::Role role;
        bool measured;
        float level, gain;
        std::uint32_t id;
        bool locked;
    } rows[] = { { "Kick", automix::Role::kick, true, -9.0f, 0.0f, 31, false },
                 { "Track 2", automix::Role::other, false, -119.0f, 0.0f, 34, false },
                 { "Lead Vocal", automix::Role::leadVocal, true, -20.0f, 2.5f, 36, true } };

    for (std::size_t i = 0; i < 3; ++i)
    {
        SCOPED_TRACE (rows[i].name);
        // Colours follow the row's position and start at entry 1 of the theme, so slots 1, 4 and 6
        // take colours 1, 2 and 3.
        EXPECT_EQ (v.rows[i].colour, colours[i + 1]);
        EXPECT_EQ (v.rows[i].name, rows[i].name);
        EXPECT_EQ (v.rows[i].role, automix::roleName (rows[i].role));
        EXPECT_EQ (v.rows[i].hasMeasured, rows[i].measured);
        EXPECT_EQ (v.rows[i].measuredLufs, rows[i].level);
        EXPECT_EQ (v.rows[i].targetGainDb, rows[i].gain);
        EXPECT_EQ (v.rows[i].writerId, rows[i].id);
        EXPECT_EQ (v.rows[i].locked, rows[i].locked);
        // Validity depends on the measurement alone: the locked vocal still gets a suggestion,
        // while the unlocked but unmeasured Track 2 gets none.
        EXPECT_EQ (v.rows[i].suggestion.valid, rows[i].measured);
    }

    // Kick -9 and vocal -20 at +2.5 dB (-22.5 at unity) in House: offset ((-9 - 22.5) - (-3 - 6)) / 2
    // = -11.25, targets -14.25 and -17.25, changes -5.25 and +2.75.
    EXPECT_FLOAT_EQ (v.rows[0].suggestion.gainDeltaDb, -5.25f);
    // The change counts from the level as measured, with the 2.5 dB already in it: -17.25 - (-20)
    // = 2.75. Counted from the -22.5 at unity it would be 5.25.
    EXPECT_FLOAT_EQ (v.rows[2].suggestion.gainDeltaDb, 2.75f);
    EXPECT_FALSE (v.hasMixRef);
    EXPECT_EQ (v.genreName, "House");
    EXPECT_FALSE (v.autoOn);
    EXPECT_TRUE (v.drivesRelays) << "with auto-mix off nothing else drives the relays either";

    // The mix reference is the processor's own short-term loudness, and reaches the view only
    // through a tick.
    processor->shortTermLufs = -14.5f;
    e.mixerView.onToggleLock (36); // a second click unlocks
    tick();
    EXPECT_TRUE (v.hasMixRef);
    EXPECT_EQ (v.mixRefLufs, -14.5f);
    EXPECT_FALSE (v.rows[2].locked);
}

TEST_F (MixerPage, ViewSaysWhenAnotherHubDrivesTheRelays)
{
    auto& e = openPage();
    // The other hub has to hold the lease before the click, or this processor would take it. The
    // switch then stays on without the lease, which is why autoOn and drivesRelays are separate
    // flags.
    auto other = anotherHubWithTheLease();

    click (e.autoMixButton);
    EXPECT_TRUE (processor->autoMix.load());
    tick();
    EXPECT_TRUE (e.mixerView.autoOn);
    EXPECT_FALSE (e.mixerView.drivesRelays);
    EXPECT_TRUE (e.autoMixButton.getToggleState());

    other.reset(); // gives the lease back; the next tick takes it
    tick();
    EXPECT_TRUE (e.mixerView.drivesRelays);
    EXPECT_TRUE (holdsLease());
}

TEST_F (MixerPage, ManualModeHidesTheAutoControlsAndSwitchesAutoMixOnWithoutANotice)
{
    // Opened with the beta notice not yet acknowledged. autoMixAck is still false at the end, so
    // the missing dialog is due to the MANUAL path and not to an earlier acknowledgement.
    auto& e = openPage (false);
    // Planted by hand to show that a mode change ends a drag: dragging is cleared and dragRow
    // returns to -1, its value for no row.
    e.mixerView.dragging = true; // a fader drag left over from before
    e.mixerView.dragRow = 2;

    click (e.manualModeButton);
    EXPECT_TRUE (e.mixerManual);
    EXPECT_TRUE (e.mixerView.manual);
    EXPECT_FALSE (e.mixerView.dragging);
    EXPECT_EQ (e.mixerView.dragRow, -1);
    EXPECT_TRUE (e.manualModeButton.getToggleState());
    EXPECT_FALSE (e.autoModeButton.getToggleState());
    EXPECT_EQ (e.activeDialog.getComponent(), nullptr) << "no beta notice";
    EXPECT_FALSE (processor->autoMixAck.load());
    EXPECT_TRUE (processor->autoMix.load());
    EXPECT_TRUE (holdsLease());
    EXPECT_TRUE (e.autoMixButton.getToggleState());
    EXPECT_EQ (e.autoMixButton.getButtonText(), "Auto: On");

    for (auto* c : autoOnlyControls())
        EXPECT_FALSE (c->isVisible());

    for (auto* c : std::initializer_list<juce::Component*>{ &e.mixerView, &e.autoModeButton, &e.manualModeButton })
        EXPECT_TRUE (c->isVisible());

    // Other pages and back: the mode stays.
    e.setActiveTab (1);
    // Opening the tab makes the page's components visible again, and that step has to respect the
    // mode, or the AUTO controls would reappear over the channel strips.
    e.setActiveTab (kPage);
    EXPECT_TRUE (e.manualModeButton.getToggleState());

    for (auto* c : autoOnlyControls())
        EXPECT_FALSE (c->isVisible());

    click (e.autoModeButton);
    EXPECT_FALSE (e.mixerManual);
    EXPECT_FALSE (e.mixerView.manual);
    EXPECT_TRUE (processor->autoMix.load()) << "leaving MANUAL leaves auto-mix alone";

    for (auto* c : autoOnlyControls())
        EXPECT_TRUE (c->isVisible());
}

TEST_F (MixerPage, FadersWriteTheViewedGroupsRelays)
{
    processor->selectedRelay = 4;
    auto& e = openPage();
    liveSlot (4, 2, 42, "Bass");
    click (e.manualModeButton);

    // The view names a relay by writer id, and the editor finds its slot in the viewed group: id
    // 42 leads to slot 2 of group 4.
    e.mixerView.onGainChanged (42, 7.5f);
    EXPECT_EQ (gain (4, 2), 7.5f);
    // Gains are limited to 12 dB on the way to the slot, whatever the view passes.
    e.mixerView.onGainChanged (42, 30.0f);
    EXPECT_EQ (gain (4, 2), 12.0f);
}

TEST_F (MixerPage, ResetZeroesEverySlotOfTheViewedGroupOnly)
{
    processor->selectedRelay = 2;
    auto& e = openPage();
    liveSlot (2, 0, 7, "Kick");
    shm.slot (2, 3).state = 0x80000001; // a relay claiming it right now
    click (e.autoMixButton);
    ASSERT_TRUE (holdsLease());
    // Filled in only after auto-mix is on, so that -5 is what stands in every slot just before
    // Reset.
    setAllGains (-5.0f);

    click (e.resetButton);

    // Walks all slots, not just the live one: in group 2 the empty slots and the one being claimed
    // must be zeroed too, and no other group may change.
    for (int g = 0; g < (int) relay::kGroupCount; ++g)
        for (int j = 0; j < relay::kSlotsPerGroup; ++j)
            EXPECT_EQ (gain (g, j), g == 2 ? 0.0f : -5.0f) << g << "/" << j;

    EXPECT_TRUE (processor->autoMix.load()) << "Reset leaves auto-mix on";
    EXPECT_TRUE (holdsLease()) << "and the lease held";
    EXPECT_EQ (e.autoMixButton.getButtonText(), "Auto: On");
}

TEST_F (MixerPage, ResetTakesNoLeaseAndNeedsAReadyBlock)
{
    auto& e = openPage();
    setAllGains (3.0f);

    header().magic = relay::kMagicInit;
    click (e.resetButton);
    EXPECT_EQ (gain (0, 0), 3.0f) << "a block that is not ready is left alone";

    header().magic = relay::kMagicReady;
    click (e.resetButton);
    EXPECT_EQ (gain (0, 7), 0.0f);
    EXPECT_EQ (gain (1, 0), 3.0f);
    EXPECT_TRUE (leaseIsFree()) << "no lease step";
    EXPECT_FALSE (processor->autoMix.load());

    processor->selectedRelay = 8; // out of range: nothing
    click (e.resetButton);

    // Starts at group 1 because the earlier Reset has already zeroed group 0. With 8 selected, the
    // click must not fall back to some other group.
    for (int g = 1; g < (int) relay::kGroupCount; ++g)
        EXPECT_EQ (gain (g, 0), 3.0f);
}

TEST_F (MixerPage, AutoOffReleasesTheLeaseAndEveryGainOfTheBlock)
{
    auto& e = openPage();
    liveSlot (0, 0, 5, "Kick");
    click (e.autoMixButton);
    ASSERT_TRUE (processor->autoMix.load());
    ASSERT_TRUE (holdsLease());
    EXPECT_EQ (e.autoMixButton.getButtonText(), "Auto: On");
    setAllGains (4.0f);

    click (e.autoMixButton);
    EXPECT_FALSE (processor->autoMix.load());
    EXPECT_FALSE (e.autoMixButton.getToggleState());
    EXPECT_EQ (e.autoMixButton.getButtonText(), "Auto: Off");
    EXPECT_TRUE (leaseIsFree());
    EXPECT_EQ (header().autoMixOwnerBeatMs.load(), 0);
    EXPECT_FALSE (processor->ownsAutoMix.load());

    // Unlike Reset, switching off covers the whole block: groups that aren't viewed and slots with
    // no relay return to 0 as well.
    for (int g = 0; g < (int) relay::kGroupCount; ++g)
        for (int j = 0; j < relay::kSlotsPerGroup; ++j)
            EXPECT_EQ (gain (g, j), 0.0f) << g << "/" << j;
}

TEST_F (MixerPage, AutoOffLeavesAnotherHubsLeaseAndGainsAlone)
{
    auto& e = openPage();
    auto other = anotherHubWithTheLease();
    setAllGains (2.0f);

    // The first click switches on without getting the lease, the second switches off. Only the
    // lease's holder may clear the owner and the gains, so both stay as the other hub left them.
    click (e.autoMixButton);
    click (e.autoMixButton);
    EXPECT_FALSE (processor->autoMix.load());
    EXPECT_EQ (header().autoMixOwnerId.load(), other->instanceId);
    EXPECT_EQ (gain (5, 5), 2.0f);
}

TEST_F (MixerPage, ClosingTheEditorKeepsAutoMixAndTheLease)
{
    {
        auto& e = openPage();
        // The -3 dB is there before auto-mix goes on. It has to survive taking the lease, an Apply
        // cut short and the editor's end.
        liveSlot (1, 0, 9, "Kick").targetGainDb = -3.0f;
        click (e.autoMixButton);
        click (e.applyButton);
        ASSERT_TRUE (e.measuring);
        editor.reset();
    }

    EXPECT_TRUE (processor->autoMix.load());
    EXPECT_TRUE (holdsLease());
    EXPECT_EQ (gain (1, 0), -3.0f);

    // The audio keeps the lease alive with no editor open.
    processor->prepareToPlay (48000.0, 512);
    // An old beat, so that a later value can only come from processBlock. The clock is read just
    // before that call, and the new beat must not be earlier.
    header().autoMixOwnerBeatMs = 1;
    juce::AudioBuffer<float> buffer (2, 512);
    buffer.clear();
    juce::MidiBuffer midi;
    const auto before = relay::steadyNowMs();
    processor->processBlock (buffer, midi);
    EXPECT_GE (header().autoMixOwnerBeatMs.load(), before);

    auto& e = openPage();
    EXPECT_FALSE (e.measuring) << "the measurement ended with the editor";
    EXPECT_EQ (e.applyButton.getButtonText(), "Apply");
    EXPECT_TRUE (e.autoMixButton.getToggleState());
    EXPECT_EQ (e.autoMixButton.getButtonText(), "Auto: On");
    EXPECT_FALSE (e.mixerManual) << "every editor starts in AUTO";

    // The processor's end gives everything back.
    editor.reset();
    // The editor goes first, since a JUCE editor must not outlive its processor. The fixture still
    // has the block, so the lease and the gain can be read afterwards.
    processor.reset();
    EXPECT_TRUE (leaseIsFree());
    EXPECT_EQ (gain (1, 0), 0.0f);
}

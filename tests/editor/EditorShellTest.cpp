// The editor as a whole: what a new one shows, that building it changes nothing in the
// processor, its size limits, the Freeze button, the hidden auto-mixer page, and that a new
// editor shows what the last one left in the processor.
#include "EditorFixture.h"

using editortest::choose;
using editortest::click;
using editortest::drag;
using editortest::EditorFixture;

namespace
{
class EditorShell : public EditorFixture
{
protected:
    // Settings a restored project could bring, several of them values that no control can
    // show exactly: a handler that ran would replace them with what its control shows.
    void restoreUnusualSettings() const
    {
        auto& p = *processor;
        p.freeze = true;
        p.smoothing = 0.33f;    // the slider shows 0.35
        p.clashThresh = -20.5f; // the slider shows whole dB
        p.theme = 6;            // the box shows TIE-DYE
        p.labelStyle = 1;
        p.cbAssist = false;
        p.mainCurve = true;
        p.singleHud = true;
        p.spectrumTilt = 3.0f;
        p.spectrumCalib = -2.5f;
        p.selectedRelay = 3;
        p.integratedLufs = -14.0f;
        p.loudnessRange = 6.0f;
        p.truePeakMaxDb = -1.0f;

        const juce::ScopedLock lock (p.stateLock);
        p.relayNames[2] = "  Drums ";
        p.relayNames[3] = "Relay 4";
    }
};
} // namespace

TEST_F (EditorShell, BuildingItRunsNoHandlerAndShowsTheProcessorsSettings)
{
    restoreUnusualSettings();
    editor = std::make_unique<CalyxaAudioProcessorEditor> (*processor);
    auto& e = *editor;

    EXPECT_TRUE (e.isTimerRunning());
    EXPECT_EQ (e.getTimerInterval(), 33);
    e.stopTimer();

    // Nothing was written back.
    const auto& p = *processor;
    EXPECT_TRUE (p.freeze.load());
    EXPECT_EQ (p.smoothing.load(), 0.33f);
    EXPECT_EQ (p.clashThresh.load(), -20.5f);
    EXPECT_EQ (p.theme.load(), 6);
    EXPECT_EQ (p.labelStyle.load(), 1);
    EXPECT_FALSE (p.cbAssist.load());
    EXPECT_TRUE (p.mainCurve.load());
    EXPECT_TRUE (p.singleHud.load());
    EXPECT_EQ (p.spectrumTilt.load(), 3.0f);
    EXPECT_EQ (p.spectrumCalib.load(), -2.5f);
    EXPECT_EQ (p.selectedRelay.load(), 3);
    EXPECT_EQ (p.integratedLufs.load(), -14.0f) << "RESET did not run";
    EXPECT_FALSE (p.resetLoudnessRequested.load());
    EXPECT_FALSE (p.autoMix.load());

    // What the controls and views show.
    EXPECT_TRUE (e.freezeButton.getToggleState());
    EXPECT_EQ (e.freezeButton.getButtonText(), "Unfreeze");
    EXPECT_DOUBLE_EQ (e.smoothingSlider.getValue(), 0.35);
    EXPECT_DOUBLE_EQ (e.clashSlider.getValue(), -20.0);
    EXPECT_EQ (e.themeBox.getSelectedId(), 1);
    EXPECT_FALSE (e.chipsButton.getToggleState());
    EXPECT_TRUE (e.calloutButton.getToggleState());
    EXPECT_FALSE (e.cbAssistToggle.getToggleState());
    EXPECT_TRUE (e.mainCurveToggle.getToggleState());
    EXPECT_EQ (e.relayGroupBox.getSelectedId(), 4);
    EXPECT_EQ (e.relayGroupBox.getItemText (2), "3: Drums");
    EXPECT_EQ (e.relayGroupBox.getItemText (3), "Relay 4");
    EXPECT_EQ (e.relayGroupBox.getNumItems(), 8);

    EXPECT_TRUE (e.spectrumView.singleHud);
    EXPECT_TRUE (e.stereoView.singleHud);
    EXPECT_TRUE (e.dynamicsView.singleHud);
    EXPECT_EQ (e.spectrumView.tiltDbPerOct, 3.0f);
    EXPECT_EQ (e.spectrumView.calDb, -2.5f);
    EXPECT_EQ (e.multiTrackView.labelStyle, 1);
    EXPECT_FALSE (e.multiTrackView.cbAssist);
    EXPECT_FALSE (e.dynamicsView.cbAssist);

    // The overlay keeps its own defaults until its page loads it.
    EXPECT_EQ (e.multiTrackView.clashThreshDb, MultiTrackOverlay().clashThreshDb);
    EXPECT_TRUE (e.multiTrackView.tracks.empty());
}

TEST_F (EditorShell, OpensOnTheFirstPageAt1040x680WithinTheSizeLimits)
{
    auto& e = open();
    EXPECT_EQ (e.getWidth(), 1040);
    EXPECT_EQ (e.getHeight(), 680);
    EXPECT_EQ (e.activeTab, 0);
    EXPECT_EQ (e.hoveredTab, -1);
    EXPECT_TRUE (e.isResizable());

    auto* limits = e.getConstrainer();
    ASSERT_NE (limits, nullptr);
    EXPECT_EQ (limits->getMinimumWidth(), 760);
    EXPECT_EQ (limits->getMinimumHeight(), 460);
    EXPECT_EQ (limits->getMaximumWidth(), 1600);
    EXPECT_EQ (limits->getMaximumHeight(), 1200);

    // A host's request outside the limits is brought inside them.
    e.setBoundsConstrained ({ 0, 0, 500, 300 });
    EXPECT_EQ (e.getBounds(), juce::Rectangle<int> (0, 0, 760, 460));
    e.setBoundsConstrained ({ 0, 0, 3000, 2000 });
    EXPECT_EQ (e.getBounds(), juce::Rectangle<int> (0, 0, 1600, 1200));

    // Every control, view and the tooltip window is the editor's child and draws with its lnf.
    EXPECT_EQ (e.tooltipWindow.getParentComponent(), &e);
    EXPECT_EQ (&e.getLookAndFeel(), &e.lnf);

    for (auto* child : e.getChildren())
        EXPECT_EQ (&child->getLookAndFeel(), &e.lnf) << child->getName();

    EXPECT_EQ (e.screenshotDir, juce::File::getSpecialLocation (juce::File::userDesktopDirectory));
}

TEST_F (EditorShell, TheProcessorMakesItsEditor)
{
    ASSERT_TRUE (processor->hasEditor());
    std::unique_ptr<juce::AudioProcessorEditor> made (processor->createEditor());
    auto* veltrix = dynamic_cast<CalyxaAudioProcessorEditor*> (made.get());
    ASSERT_NE (veltrix, nullptr);
    EXPECT_EQ (&veltrix->audioProcessor, processor.get());
}

TEST_F (EditorShell, FreezeButtonFollowsTheProcessorOnEveryTick)
{
    auto& e = open();
    EXPECT_FALSE (e.freezeButton.getToggleState());
    EXPECT_EQ (e.freezeButton.getButtonText(), "Freeze");

    processor->freeze = true; // another editor of the same processor froze it
    tick();
    EXPECT_TRUE (e.freezeButton.getToggleState());
    EXPECT_EQ (e.freezeButton.getButtonText(), "Unfreeze");

    processor->freeze = false;
    e.setActiveTab (3); // on every page
    tick();
    EXPECT_FALSE (e.freezeButton.getToggleState());
    EXPECT_EQ (e.freezeButton.getButtonText(), "Freeze");
    EXPECT_FALSE (processor->freeze.load()) << "syncing never writes back";
}

TEST_F (EditorShell, AutoMixerPageIsBuiltButNeverShows)
{
    ASSERT_FALSE (kAutoMixerEnabled);
    auto& e = open();

    juce::Component* page[] = { &e.mixerView, &e.autoModeButton, &e.manualModeButton, &e.genreLabel,
                                &e.genreBox,  &e.autoMixButton,  &e.applyButton,      &e.resetButton };

    EXPECT_EQ (e.tabWidth (2), 0);
    EXPECT_GT (e.tabWidth (1), 0);

    for (int tab : { 0, 1, 2, 3 })
    {
        e.setActiveTab (tab);
        EXPECT_EQ (e.activeTab, tab == 2 ? 0 : tab);

        for (auto* c : page)
        {
            EXPECT_EQ (c->getParentComponent(), &e);
            EXPECT_FALSE (c->isVisible()) << "tab " << tab;
        }
    }

    EXPECT_FALSE (processor->autoMix.load());
}

// The shipped build: even a click that reached a hidden control (as a program driving the
// editor might) switches nothing on, measures nothing, resets nothing and opens no dialog.
TEST_F (EditorShell, AutoMixerControlsDoNothingWithTheSwitchOff)
{
    ASSERT_FALSE (kAutoMixerEnabled);
    auto& s = liveSlot (0, 0, 7, "Kick");
    s.targetGainDb = 3.0f; // left by a build with the switch on
    processor->selectedGenre = 1;
    auto& e = open();

    for (auto* button : { &e.autoModeButton, &e.manualModeButton, &e.autoMixButton, &e.applyButton, &e.resetButton })
        click (*button);

    choose (e.genreBox, 3);
    e.mixerView.onGainChanged (7, 6.0f);
    e.setMixerManual (true);
    e.setActiveTab (2);
    tick (3);

    EXPECT_FALSE (processor->autoMix.load());
    EXPECT_FALSE (processor->autoMixAck.load());
    EXPECT_FALSE (processor->ownsAutoMix.load());
    EXPECT_EQ (processor->selectedGenre.load(), 1) << "the genre handler never ran";
    EXPECT_FALSE (e.measuring);
    EXPECT_EQ (e.applyButton.getButtonText(), "Apply");
    EXPECT_EQ (e.autoMixButton.getButtonText(), "Auto: Off") << "it shows what was stored";
    EXPECT_EQ (e.activeDialog.getComponent(), nullptr);
    EXPECT_EQ (e.activeTab, 0);
    EXPECT_TRUE (e.mixerView.rows.empty()) << "the page was never fed";
    EXPECT_EQ (s.targetGainDb, 3.0f) << "neither Reset nor a fader wrote";
    EXPECT_EQ (header().autoMixOwnerId.load(), 0u);
    EXPECT_EQ (header().autoMixActive.load(), 0u);
}

TEST_F (EditorShell, ANewEditorShowsWhatTheLastOneLeftInTheProcessor)
{
    {
        auto& e = open();
        liveSlot (4, 0, 77, "Kick");
        e.setActiveTab (1);
        choose (e.relayGroupBox, 5);
        click (e.mainCurveToggle);
        drag (e.clashSlider, -18.0);
        e.multiTrackView.hiddenKeys.insert ("relay:77"); // hidden with a click on its chip
        e.setActiveTab (3);
        drag (e.smoothingSlider, 0.4);
        choose (e.themeBox, 3);
        click (e.calloutButton);
        click (e.cbAssistToggle);
        click (e.freezeButton);
        editor.reset();
    }

    auto& e = open();
    EXPECT_EQ (e.activeTab, 0);
    EXPECT_TRUE (e.freezeButton.getToggleState());
    EXPECT_EQ (e.relayGroupBox.getSelectedId(), 5);
    EXPECT_TRUE (e.mainCurveToggle.getToggleState());
    EXPECT_DOUBLE_EQ (e.clashSlider.getValue(), -18.0);
    EXPECT_NEAR (e.smoothingSlider.getValue(), 0.4, 1.0e-9);
    EXPECT_EQ (e.themeBox.getSelectedId(), 3);
    EXPECT_TRUE (e.calloutButton.getToggleState());
    EXPECT_FALSE (e.chipsButton.getToggleState());
    EXPECT_FALSE (e.cbAssistToggle.getToggleState());
    EXPECT_TRUE (e.multiTrackView.hiddenKeys.empty());

    e.setActiveTab (1);
    tick();
    ASSERT_EQ (e.multiTrackView.tracks.size(), 2u);
    EXPECT_TRUE (e.multiTrackView.tracks[1].visible) << "a new editor hides nothing";
}

// What the controls and views do when the user works them: each writes the processor's setting
// first (through editSetting where the setting is saved, so that the host hears of a change),
// then copies it into the views that show it. None runs while the editor is built or a
// page is brought in line with the processor, since those set values without notification.
#include "CalyxaAudioProcessorEditor.h"

#include "kit/Themes.h"

namespace
{
constexpr float kSmoothingLimit = 0.99f;
constexpr int kChips = 0;
constexpr int kCallout = 1;
} // namespace

void CalyxaAudioProcessorEditor::freezeClicked()
{
    const bool on = freezeButton.getToggleState();
    audioProcessor.freeze = on;
    setFreezeText (on);
}

void CalyxaAudioProcessorEditor::smoothingChanged()
{
    const auto value = (float) smoothingSlider.getValue();
    audioProcessor.editSetting (audioProcessor.smoothing, value < 0.0f ? 0.0f : juce::jmin (value, kSmoothingLimit));
}

void CalyxaAudioProcessorEditor::toggleSingleHud()
{
    const bool singleHud = ! audioProcessor.singleHud.load();
    audioProcessor.editSetting (audioProcessor.singleHud, singleHud);
    showSingleHud (singleHud);
}

// The layout changes with the views, so the whole page is laid out and painted again.
void CalyxaAudioProcessorEditor::showSingleHud (bool singleHud)
{
    copySingleHudToViews (singleHud);
    resized();
    repaint();
}

void CalyxaAudioProcessorEditor::copySingleHudToViews (bool singleHud)
{
    spectrumView.singleHud = singleHud;
    stereoView.singleHud = singleHud;
    dynamicsView.singleHud = singleHud;
    spectrumView.repaint();
    stereoView.repaint();
    dynamicsView.repaint();
}

// The audio thread clears its own loudness state when it sees the request; the results read
// as cleared from the next tick, before it has.
void CalyxaAudioProcessorEditor::resetLoudness()
{
    audioProcessor.integratedLufs.exchange (-120.0f);
    audioProcessor.loudnessRange.exchange (0.0f);
    audioProcessor.truePeakMaxDb.exchange (-120.0f);
    audioProcessor.resetLoudnessRequested = true;
}

void CalyxaAudioProcessorEditor::relayGroupChosen()
{
    audioProcessor.editSetting (audioProcessor.selectedRelay, relayGroupBox.getSelectedId() - 1);
    showAllTracks();

    // A new group's relays appear at once, frozen or not.
    if (activeTab == kMultiTrackTab)
        refreshMultiTrack (true);
}

void CalyxaAudioProcessorEditor::showAllTracks()
{
    multiTrackView.hiddenKeys.clear();

    for (auto& track : multiTrackView.tracks)
        track.visible = true;

    multiTrackView.repaint();
}

void CalyxaAudioProcessorEditor::mainCurveClicked()
{
    audioProcessor.editSetting (audioProcessor.mainCurve, mainCurveToggle.getToggleState());
    refreshMultiTrack (true);
}

// Repainted here, not on the next tick: a frozen overlay is not refreshed by the timer, and its
// clash bands must still follow the slider.
void CalyxaAudioProcessorEditor::clashChanged()
{
    const auto threshold = (float) clashSlider.getValue();
    audioProcessor.editSetting (audioProcessor.clashThresh, threshold);
    multiTrackView.clashThreshDb = threshold;
    multiTrackView.repaint();
}

void CalyxaAudioProcessorEditor::themeChosen()
{
    audioProcessor.editSetting (audioProcessor.theme, themeBox.getSelectedId() - 1);
    repaint();
}

// An index outside the list (an old or damaged state) shows the first theme, as the curves do.
int CalyxaAudioProcessorEditor::themeBoxId() const
{
    const int theme = audioProcessor.theme.load();
    return theme >= 0 && theme < vorn::themes::kNumThemes ? theme + 1 : 1;
}

void CalyxaAudioProcessorEditor::labelStyleChosen (int style)
{
    audioProcessor.editSetting (audioProcessor.labelStyle, style);
    applyLabelStyle (style);
}

void CalyxaAudioProcessorEditor::applyLabelStyle (int style)
{
    chipsButton.setToggleState (style == kChips, juce::dontSendNotification);
    calloutButton.setToggleState (style == kCallout, juce::dontSendNotification);

    if (multiTrackView.labelStyle != style)
    {
        multiTrackView.labelStyle = style;
        multiTrackView.repaint();
    }
}

void CalyxaAudioProcessorEditor::cbAssistClicked()
{
    const bool on = cbAssistToggle.getToggleState();
    audioProcessor.editSetting (audioProcessor.cbAssist, on);
    applyCbAssist (on);
}

void CalyxaAudioProcessorEditor::applyCbAssist (bool on)
{
    if (dynamicsView.cbAssist != on)
    {
        dynamicsView.cbAssist = on;
        dynamicsView.repaint();
    }

    if (multiTrackView.cbAssist != on)
    {
        multiTrackView.cbAssist = on;
        multiTrackView.repaint();
    }
}

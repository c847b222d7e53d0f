// Pages and geometry: which page shows, where each child sits, and the tabs under the mouse.
#include "CalyxaAudioProcessorEditor.h"

#include "PageLayout.h"
#include "editor/views/ViewText.h"

#include <cmath>

namespace
{
// The relay group row is shared by two pages. updatePageVisibility and setActiveTab both ask here,
// so the row is shown exactly where its box is also synced.
bool showsRelayRow (int tab)
{
    using Editor = CalyxaAudioProcessorEditor;
    return tab == Editor::kMultiTrackTab || (kAutoMixerEnabled && tab == Editor::kAutoMixerTab);
}
} // namespace

// Every step after the assignment reads activeTab, so it is stored first. Visibility is set before
// resized(), because layOutPage may hide the clash controls again and has to have the last word on
// them. The sync calls come in between, so the page is painted with current values.
void CalyxaAudioProcessorEditor::setActiveTab (int index)
{
    // A request for a page that is switched off lands on the single-channel page, because the
    // auto-mixer then has no tab to leave it by.
    if (index == kAutoMixerTab && ! kAutoMixerEnabled)
        index = kSingleChannelTab;

    activeTab = index;
    endMeasurement();
    updatePageVisibility();

    if (activeTab == kSettingsTab)
        syncSettingsPageOnOpen();

    if (showsRelayRow (activeTab))
        syncRelayRowOnOpen();

    if (activeTab == kAutoMixerTab)
        syncAutoMixerPageOnOpen();

    // Called by hand because the editor's size has not changed, so JUCE would not call it.
    // layOutPage places only the active page's children, and those of the new page may still have
    // bounds from an older window size.
    resized();
    repaint();
}

// Sets each child from activeTab alone, so it can be called at any time and in any prior state.
// Controls of one page are grouped; the relay row stands apart because two pages use it.
void CalyxaAudioProcessorEditor::updatePageVisibility()
{
    const bool single = activeTab == kSingleChannelTab;
    const bool multi = activeTab == kMultiTrackTab;
    const bool settings = activeTab == kSettingsTab;
    const bool mixer = kAutoMixerEnabled && activeTab == kAutoMixerTab;
    // The genre box and the mix, apply and reset buttons belong to the automatic mode. In manual
    // mode only the mixer view and the two mode buttons stay.
    const bool mixerAuto = mixer && ! mixerManual;

    // The list's type is spelled out because the children have different classes, and a plain
    // braced list of mixed pointers would not deduce to a common type.
    for (auto* c : std::initializer_list<juce::Component*>{ &spectrumView, &stereoView, &dynamicsView })
        c->setVisible (single);

    viewingLabel.setVisible (showsRelayRow (activeTab));
    relayGroupBox.setVisible (showsRelayRow (activeTab));

    for (auto* c : std::initializer_list<juce::Component*>{
             &multiTrackView, &renameButton, &showAllButton, &mainCurveToggle, &clashLabel, &clashSlider })
        c->setVisible (multi);

    for (auto* c : std::initializer_list<juce::Component*>{
             &themeLabel, &themeBox, &smoothingLabel, &smoothingSlider, &chipsButton, &calloutButton, &cbAssistToggle })
        c->setVisible (settings);

    for (auto* c : std::initializer_list<juce::Component*>{ &mixerView, &autoModeButton, &manualModeButton })
        c->setVisible (mixer);

    for (auto* c :
         std::initializer_list<juce::Component*>{ &genreLabel, &genreBox, &autoMixButton, &applyButton, &resetButton })
        c->setVisible (mixerAuto);
}

// Copies the processor's values into the controls without notification, so opening the page does
// not look like an edit. Unlike syncSettingsPage, which runs on each tick, it does not check
// whether the user is holding a control.
void CalyxaAudioProcessorEditor::syncSettingsPageOnOpen()
{
    themeBox.setSelectedId (themeBoxId(), juce::dontSendNotification);
    smoothingSlider.setValue (audioProcessor.smoothing.load(), juce::dontSendNotification);
    applyLabelStyle (audioProcessor.labelStyle.load());
    cbAssistToggle.setToggleState (audioProcessor.cbAssist.load(), juce::dontSendNotification);
}

void CalyxaAudioProcessorEditor::syncRelayRowOnOpen()
{
    // Item ids are the group index plus 1, as refreshRelayNames adds them, because a ComboBox uses
    // id 0 for no selection. Group 0 is therefore id 1.
    relayGroupBox.setSelectedId (audioProcessor.selectedRelay.load() + 1, juce::dontSendNotification);

    // The auto-mixer page has the relay row too, but not the clash slider or the main curve
    // toggle.
    if (activeTab != kMultiTrackTab)
        return;

    clashSlider.setValue (audioProcessor.clashThresh.load(), juce::dontSendNotification);
    mainCurveToggle.setToggleState (audioProcessor.mainCurve.load(), juce::dontSendNotification);
}

//==============================================================================
void CalyxaAudioProcessorEditor::resized()
{
    // The pointer is null when no dialog is open; an open one is centred again for the new size.
    if (auto* dialog = activeDialog.getComponent())
        centreDialog (*dialog);

    layOutHeader();
    layOutPage();
}

// Rounded up to a whole pixel, so that what is placed to the right of the logo never starts on its
// fractional edge: 131.2 gives 132. layOutHeader and paintHeader both use it and so agree on where
// the tagline begins.
int CalyxaAudioProcessorEditor::logoRight() const
{
    return (int) std::ceil (logoBounds.getRight());
}

// fitHeader decides from the window, logo, tagline and tab widths what still fits. Its answers are
// kept in members, because the tagline, tabs and sun mark are painted later and are not child
// components. layOutTabs runs last since it starts from the new tabsX.
void CalyxaAudioProcessorEditor::layOutHeader()
{
    const int w = getWidth();
    freezeButton.setBounds (editorui::freezeButtonBounds (w));
    snapButton.setBounds (editorui::snapButtonBounds (w));

    int tabsWidth = 0;

    // A tab that is switched off adds 0, so the others are fitted as if it did not exist.
    for (int i = 0; i < kNumTabs; ++i)
        tabsWidth += tabWidth (i);

    const auto fit =
        editorui::fitHeader (w, logoRight(), vorn::textWidth (editorui::taglineFont(), editorui::kTagline), tabsWidth);
    showTagline = fit.showTagline;
    tabsX = fit.tabsX;
    snapButton.setVisible (fit.snapVisible);
    freezeButton.setVisible (fit.freezeVisible);
    sunMarkCentre = fit.sunMarkCentre;
    layOutTabs();
}

// Side by side from tabsX; a tab that is not there keeps an empty box.
void CalyxaAudioProcessorEditor::layOutTabs()
{
    constexpr int kTabY = 8;
    constexpr int kTabHeight = 44;
    int x = tabsX;

    for (int i = 0; i < kNumTabs; ++i)
    {
        const int tw = tabWidth (i);
        // An empty box contains no point and is skipped by paintTabs, so the missing tab can be
        // neither clicked nor drawn. The array still keeps one entry per tab index, and x does not
        // move, so the next tab closes the gap.
        tabRects[i] = tw == 0 ? juce::Rectangle<int>() : juce::Rectangle<int> (x, kTabY, tw, kTabHeight);
        x += tw;
    }
}

void CalyxaAudioProcessorEditor::layOutPage()
{
    const int w = getWidth();
    const int h = getHeight();

    // Children of the other pages keep their old bounds until their page opens. Each page also
    // sets contentTop, from which paintOverChildren derives the length of the drips.
    switch (activeTab)
    {
    case kSingleChannelTab:
    {
        const auto page = editorui::layoutSingleChannel (w, h, audioProcessor.singleHud.load());
        spectrumView.setBounds (page.spectrum);
        stereoView.setBounds (page.stereo);
        dynamicsView.setBounds (page.dynamics);
        contentTop = page.contentTop;
        break;
    }
    case kMultiTrackTab:
    {
        const auto page = editorui::layoutMultiTrack (w, h);
        // The panel is no component. Its rectangle is kept for paintPagePanels, which draws the
        // frame behind the controls.
        multiTrackPanel = page.panel;
        viewingLabel.setBounds (page.viewingLabel);
        relayGroupBox.setBounds (page.relayGroupBox);
        renameButton.setBounds (page.renameButton);
        mainCurveToggle.setBounds (page.mainCurveToggle);
        showAllButton.setBounds (page.showAllButton);
        clashLabel.setBounds (page.clashLabel);
        clashSlider.setBounds (page.clashSlider);
        // Overrides what updatePageVisibility set: the clash controls also depend on the layout's
        // verdict for this window size, which is why the layout must run after it.
        clashLabel.setVisible (page.clashVisible);
        clashSlider.setVisible (page.clashVisible);
        multiTrackView.setBounds (page.overlay);
        contentTop = page.contentTop;
        break;
    }
    case kAutoMixerTab:
    {
        const auto page = editorui::layoutAutoMixer (w, h);
        viewingLabel.setBounds (page.viewingLabel);
        relayGroupBox.setBounds (page.relayGroupBox);
        autoModeButton.setBounds (page.autoModeButton);
        manualModeButton.setBounds (page.manualModeButton);
        genreLabel.setBounds (page.genreLabel);
        genreBox.setBounds (page.genreBox);
        autoMixButton.setBounds (page.autoMixButton);
        applyButton.setBounds (page.applyButton);
        resetButton.setBounds (page.resetButton);
        mixerView.setBounds (page.mixerView);
        contentTop = page.contentTop;
        break;
    }
    case kSettingsTab:
    {
        const auto page = editorui::layoutSettings (w, h);
        // The panels, swatches, hints and about line are painted by the editor itself, so their
        // areas go into members, while the real controls get bounds.
        displayPanel = page.displayPanel;
        trackLabelsPanel = page.trackLabelsPanel;
        accessibilityPanel = page.accessibilityPanel;
        themeLabel.setBounds (page.themeLabel);
        themeBox.setBounds (page.themeBox);
        swatchArea = page.swatchArea;
        smoothingLabel.setBounds (page.smoothingLabel);
        smoothingSlider.setBounds (page.smoothingSlider);
        displayHintArea = page.displayHintArea;
        chipsButton.setBounds (page.chipsButton);
        calloutButton.setBounds (page.calloutButton);
        trackLabelsHintArea = page.trackLabelsHintArea;
        cbAssistToggle.setBounds (page.cbAssistToggle);
        accessibilityHintArea = page.accessibilityHintArea;
        aboutArea = page.aboutArea;
        contentTop = page.contentTop;
        break;
    }
    default:
        break;
    }
}

//==============================================================================
int CalyxaAudioProcessorEditor::tabAt (juce::Point<int> position) const
{
    // The boxes lie side by side without overlap, so the first hit is the only one. A rectangle
    // excludes its right edge, so a point on a shared edge belongs to the tab on the right.
    for (int i = 0; i < kNumTabs; ++i)
        if (tabRects[i].contains (position))
            return i;

    return -1;
}

void CalyxaAudioProcessorEditor::mouseDown (const juce::MouseEvent& e)
{
    const int tab = tabAt (e.getPosition());

    // A click on the open tab is ignored; setActiveTab would otherwise call endMeasurement and lay
    // the same page out again.
    if (tab >= 0 && tab != activeTab)
        setActiveTab (tab);
}

// Hovering changes only the tabs' colours: only the header strip is repainted, never the pages.
void CalyxaAudioProcessorEditor::mouseMove (const juce::MouseEvent& e)
{
    const int tab = tabAt (e.getPosition());
    setHoveredTab (tab);
    setMouseCursor (tab >= 0 ? juce::MouseCursor::PointingHandCursor : juce::MouseCursor::NormalCursor);
}

void CalyxaAudioProcessorEditor::mouseExit (const juce::MouseEvent&)
{
    setMouseCursor (juce::MouseCursor::NormalCursor);
    setHoveredTab (-1);
}

void CalyxaAudioProcessorEditor::setHoveredTab (int tab)
{
    // mouseMove arrives for every small movement, so the strip is repainted only when the tab
    // under the mouse really changes.
    if (tab == hoveredTab)
        return;

    hoveredTab = tab;
    repaint (0, 0, getWidth(), juce::jmin (getHeight(), editorui::kHoverStripHeight));
}

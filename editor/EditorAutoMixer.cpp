// The auto-mixer page's share of the editor: its controls are built and added with the others,
// setActiveTab keeps them hidden on every page while kAutoMixerEnabled is off, and every tick
// leaves room for the page's measurement and feed. With the switch off, `measuring` never
// becomes true and page 2 never shows, so neither of those steps runs.
#include "CalyxaAudioProcessorEditor.h"

void CalyxaAudioProcessorEditor::setUpAutoMixerPage()
{
    for (auto* control : std::initializer_list<juce::Component*>{
             &autoModeButton, &manualModeButton, &genreLabel, &genreBox, &autoMixButton, &applyButton, &resetButton })
        addAndMakeVisible (control);
}

// Leaving the page, or opening any page, ends a running Apply measurement without writing.
void CalyxaAudioProcessorEditor::endMeasurement()
{
    measuring = false;
    applyButton.setButtonText ("Apply");
}

// One tick of a running Apply measurement (step 2 of each tick).
void CalyxaAudioProcessorEditor::measurementStep() {}

// The page's feed (step 5 of a tick on page 2, after the relay names).
void CalyxaAudioProcessorEditor::feedAutoMixerPage() {}

// The page's own controls when it opens (the VIEWING row is brought in line by setActiveTab).
void CalyxaAudioProcessorEditor::syncAutoMixerPageOnOpen() {}

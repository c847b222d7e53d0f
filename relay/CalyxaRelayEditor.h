#pragma once

#include "kit/LookAndFeelV2.h"
#include "kit/TypingFocus.h"
#include "relay/CalyxaRelayProcessor.h"
#include "relay/LinkStatus.h"

#include <juce_audio_processors/juce_audio_processors.h>

// The window of Veltrix Relay: the track's name, the relay number it joins, and four times a
// second the state of the link and the loudness the relay sends.
//
// Message thread only. It writes the processor in two ways alone: the name through
// editTrackName, the number by exchanging relayNumber and freeing the old group's slot; each
// change tells the host that the project changed. It reads the processor's atomics and the
// block header without a lock, and the name under trackNameLock. Members are public, as in the
// processor, so that tests can reach them.
class CalyxaRelayEditor : public juce::AudioProcessorEditor, private juce::Timer
{
public:
    using LinkState = relay::LinkState;

    static constexpr int kWidth = 360;
    static constexpr int kHeight = 250;
    static constexpr int kTickMs = 250;

    explicit CalyxaRelayEditor (CalyxaRelayProcessor&);
    ~CalyxaRelayEditor() override;

    void paint (juce::Graphics&) override;
    void paintOverChildren (juce::Graphics&) override;
    void resized() override;
    void focusGained (FocusChangeType) override;

    // One poll of the processor and the block. The timer runs it every kTickMs; tests call it
    // to tick at a moment of their choosing.
    void timerCallback() override;

    //==============================================================================
    CalyxaRelayProcessor& audioProcessor;
    vorn::LookAndFeelV2 lnf;

    juce::Label nameLabel;
    juce::TextEditor nameEditor;
    juce::Label relayLabel;
    juce::ComboBox relayBox;

    // Copies taken by the timer; paint draws from them.
    LinkState linkState = LinkState::noHubOpen;
    float shortTermLufs = -120.0f;
    bool loudnessValid = false;

    juce::Path titlePath;
    juce::Path titleShadowPath;
    juce::Rectangle<float> titleBounds;

    juce::Rectangle<int> sendPanel;
    juce::Rectangle<int> statusPanel;

    // Gives the keyboard to the name field only once the user clicks it (see focusGained).
    vorn::TypingFocus typingFocus { *this };

private:
    // The name the field's text was last set from, or the text typed into it. The tick compares
    // the stored name with this, not with the field: reading the field back would rebuild its
    // text on every tick, and a stored name longer than the field holds (vorn::kMaxNameLength)
    // would never equal it, so every tick would set the field's text again.
    juce::String fieldText;

    // What the field holds, as the field keeps it: only a change of this is an edit.
    juce::String fieldShows;

    void setUpCaption (juce::Label& label, const juce::String& text);
    void setUpNameEditor();
    void setUpRelayBox();

    void relayChosen();
    void refreshNameField();
    void showInField (const juce::String& stored);
    void refreshRelayBox();
    juce::String storedTrackName() const;

    void paintTitle (juce::Graphics&) const;
    void paintPanels (juce::Graphics&) const;
    void paintLinkLed (juce::Graphics&) const;
    void paintStatusLine (juce::Graphics&) const;
    void paintLoudnessRow (juce::Graphics&) const;
    void paintFooter (juce::Graphics&) const;

    // The right end of the STATUS panel's title strip, where its texts stop.
    int statusRight() const;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CalyxaRelayEditor)
};

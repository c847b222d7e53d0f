#pragma once

#include "automix/MixerView.h"
#include "editor/views/DynamicsMeter.h"
#include "editor/views/MultiTrackOverlay.h"
#include "editor/views/SpectrumAnalyzer.h"
#include "editor/views/StereoFieldView.h"
#include "engine/CalyxaAudioProcessor.h"
#include "kit/LookAndFeelV2.h"
#include "kit/TypingFocus.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>

// The build-time switch of the auto-mixer page. Off in the shipped plug-ins: the page can never
// be reached and auto-mix is never switched on, so no relay's gain ever changes.
#ifndef VELTRIX_AUTOMIXER_ENABLED
#define VELTRIX_AUTOMIXER_ENABLED 0
#endif
inline constexpr bool kAutoMixerEnabled = VELTRIX_AUTOMIXER_ENABLED != 0;

// The window of Veltrix: a header with the logo, the page tabs and the Freeze and Snap buttons
// over one of four pages (0 single channel, 1 multi-track, 2 auto-mixer, 3 settings), its own
// dialogs, and a 33 ms timer that feeds the views of the page that shows.
//
// Message thread only. Every control starts from the processor's setting without notification
// and writes straight back into the processor, so a new editor always shows the settings the
// last one left. It shares with the audio thread only the processor's atomics and its two spin
// locks (spectrumLock held just for one copy, gonioLock only ever try-locked), and takes
// stateLock only to copy or write one relay-group name. Members are public, in the order of
// their construction, so that tests can reach them.
class CalyxaAudioProcessorEditor : public juce::AudioProcessorEditor, public juce::Timer
{
public:
    static constexpr int kDefaultWidth = 1040;
    static constexpr int kDefaultHeight = 680;
    static constexpr int kMinWidth = 760;
    static constexpr int kMinHeight = 460;
    static constexpr int kMaxWidth = 1600;
    static constexpr int kMaxHeight = 1200;
    static constexpr int kTickMs = 33;
    static constexpr int kSingleChannelTab = 0; // the pages, in the order of their tabs
    static constexpr int kMultiTrackTab = 1;
    static constexpr int kAutoMixerTab = 2;
    static constexpr int kSettingsTab = 3;
    static constexpr int kNumTabs = 4;
    static constexpr int kSnapFeedbackTicks = 60;

    explicit CalyxaAudioProcessorEditor (CalyxaAudioProcessor&);
    ~CalyxaAudioProcessorEditor() override;

    void mouseMove (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;
    void paintOverChildren (juce::Graphics&) override;
    void resized() override;
    void focusGained (FocusChangeType) override;

    // One tick: the hub's heartbeat, then the page that shows. The timer runs it every kTickMs;
    // tests call it to tick at a moment of their choosing.
    void timerCallback() override;

    void syncFreezeButton();

    // Shows page `index` (2 opens page 0 while the auto-mixer is off) and brings its controls in
    // line with the processor.
    void setActiveTab (int index);

    // The width of a tab in the header; 0 for a tab that is not there.
    static int tabWidth (int index);

    void refreshRelayNames();
    juce::String relayItemText (int index) const;

    // Rebuilds the overlay from the viewed relay group; without `force` a frozen overlay that
    // holds tracks is left alone.
    void refreshMultiTrack (bool force);

    // A dialog inside the editor, shown modally by the caller; replaces (cancels) the last one.
    juce::AlertWindow* makeDialog (const juce::String& title, const juce::String& message);
    void showNotice (const juce::String& title, const juce::String& message);
    void saveScreenshot();
    void promptRenameRelay();

    // The auto-mixer page's AUTO (suggestions) or MANUAL (faders) mode. MANUAL switches
    // auto-mix on, so that the faders' gains reach the relays, and ends a measurement.
    void setMixerManual (bool manual);

    // Runs onConfirm once the user has accepted the auto-mixer's beta notice, at once when the
    // project already has; onCancel when the notice is dismissed otherwise. Either may be empty;
    // neither runs once this editor is gone.
    void confirmBetaThen (std::function<void()> onConfirm, std::function<void()> onCancel);

    //==============================================================================
    std::int32_t snapFeedbackTicks = 0;
    CalyxaAudioProcessor& audioProcessor;
    vorn::LookAndFeelV2 lnf;

    SpectrumAnalyzer spectrumView;
    StereoFieldView stereoView;
    DynamicsMeter dynamicsView;
    MultiTrackOverlay multiTrackView;
    MixerView mixerView;

    juce::TextButton freezeButton{ "Freeze" };
    juce::TextButton snapButton{ "Snap" };
    juce::Slider smoothingSlider;
    juce::Label smoothingLabel;

    juce::Path logoPath;
    juce::Path logoShadowPath;
    juce::Rectangle<float> logoBounds;
    juce::Image ringImage;

    juce::Rectangle<int> tabRects[kNumTabs];
    std::int32_t activeTab = 0;
    std::int32_t hoveredTab = -1;
    std::int32_t tabsX = 200;
    bool showTagline = false;
    juce::Point<float> sunMarkCentre;

    juce::Label viewingLabel;
    juce::ComboBox relayGroupBox;
    juce::TextButton renameButton{ "Rename" };
    juce::TextButton showAllButton{ "Show all" };
    juce::Label clashLabel;
    juce::Slider clashSlider;

    // The auto-mixer page: built and added, never visible while kAutoMixerEnabled is off.
    juce::TextButton autoModeButton{ "Auto" };
    juce::TextButton manualModeButton{ "Manual" };
    bool mixerManual = false;
    juce::Label genreLabel;
    juce::ComboBox genreBox;
    juce::TextButton autoMixButton{ "Auto: Off" };
    juce::TextButton applyButton{ "Apply" };
    juce::TextButton resetButton{ "Reset" };

    juce::Label themeLabel;
    juce::ComboBox themeBox;
    juce::TextButton chipsButton{ "Chips" };
    juce::TextButton calloutButton{ "Callout" };
    juce::ToggleButton cbAssistToggle{ "Colorblind word assist" };

    // The auto-mixer's state: locked tracks and the running Apply measurement.
    struct MeasureSum
    {
        double sum = 0.0;
        std::int32_t count = 0;
    };

    std::set<std::uint32_t> lockedWriterIds;
    bool measuring = false;
    double measureDeadlineMs = 0.0;
    std::int32_t measureGroup = 1;
    std::int32_t measureGenre = 0;
    std::map<std::uint32_t, MeasureSum> measureSums;

    juce::ToggleButton mainCurveToggle{ "Main curve" };

    juce::Rectangle<int> multiTrackPanel, displayPanel, trackLabelsPanel, accessibilityPanel;
    juce::Rectangle<int> displayHintArea, trackLabelsHintArea, accessibilityHintArea, aboutArea, swatchArea;
    float contentTop = 0.0f;

    juce::Component::SafePointer<juce::AlertWindow> activeDialog;
    std::unique_ptr<juce::FileChooser> screenshotChooser;
    juce::File screenshotDir;
    juce::TooltipWindow tooltipWindow;

    // Gives the keyboard to a value box the user clicks or a dialog the user opens, to nothing
    // else (see focusGained).
    vorn::TypingFocus typingFocus { *this };

private:
    // Construction (CalyxaAudioProcessorEditor.cpp).
    void setUpHeaderButtons();
    void setUpSmoothing();
    void setUpViews();
    void setUpRelayRow();
    void setUpSettingsControls();
    void setTooltips();
    void setUpCaption (juce::Label& label, const juce::String& text, juce::Justification justification);
    void setFreezeText (bool frozen);

    // Handlers of the controls and views (EditorHandlers.cpp).
    void freezeClicked();
    void smoothingChanged();
    void toggleSingleHud();
    void resetLoudness();
    void relayGroupChosen();
    void showAllTracks();
    void mainCurveClicked();
    void clashChanged();
    void themeChosen();
    int themeBoxId() const;
    void labelStyleChosen (int style);
    void cbAssistClicked();
    void showSingleHud (bool singleHud);
    void copySingleHudToViews (bool singleHud);
    void applyLabelStyle (int style);
    void applyCbAssist (bool on);

    // Pages (EditorLayout.cpp).
    void updatePageVisibility();
    void syncSettingsPageOnOpen();
    void syncRelayRowOnOpen();
    void layOutHeader();
    void layOutTabs();
    void layOutPage();
    int tabAt (juce::Point<int> position) const;
    void setHoveredTab (int tab);

    // Painting (EditorPaint.cpp).
    int logoRight() const;
    void paintRings (juce::Graphics&) const;
    void paintHeader (juce::Graphics&) const;
    void paintTabs (juce::Graphics&) const;
    void paintSunMark (juce::Graphics&) const;
    void paintHeaderLine (juce::Graphics&) const;
    void paintPagePanels (juce::Graphics&) const;
    void paintSettingsContent (juce::Graphics&) const;
    void paintSwatches (juce::Graphics&) const;
    void paintHudSeparators (juce::Graphics&) const;

    // The timer's steps (EditorTimer.cpp).
    void tickSnapFeedback();
    void feedSingleChannel();
    void feedSpectrum();
    void feedGoniometer();
    void feedStereoValues();
    void feedDynamics();
    void syncSettingsPage();
    juce::String storedRelayName (int group) const;

    // Dialogs (EditorDialogs.cpp).
    void centreDialog (juce::Component& dialog) const;
    void showDialog (juce::AlertWindow& dialog, juce::ModalComponentManager::Callback* onClosed);
    void screenshotChosen (const juce::File& file, bool written);

    // The auto-mixer page's part of the editor (EditorAutoMixer.cpp): its controls and their
    // handlers, the Apply measurement, and the two steps it adds to every tick.
    void setUpAutoMixerPage();
    void setUpGenreBox();
    void genreChosen();
    void autoMixClicked();
    void applyClicked();
    void resetClicked();
    void switchAutoMixOn();
    void showAutoMix (bool on);
    void startMeasurement();
    void endMeasurement();
    void measurementStep();
    void finishMeasurement();
    bool writeSuggestedGains (const std::map<unsigned, float>& averages);
    void feedAutoMixerPage();
    void syncAutoMixerPageOnOpen();

    // The stored relay-group names the VIEWING box was last checked against.
    using RelayNames = std::array<juce::String, CalyxaAudioProcessor::kRelayGroups>;
    RelayNames lastRelayNames;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CalyxaAudioProcessorEditor)
};

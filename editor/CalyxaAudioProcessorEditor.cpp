/*
 * Builds the plug-in's window and takes it down again. The constructor runs the set-up steps in
 * turn: they load the processor's settings into the controls, hook up the callbacks and add the
 * controls as children. The look-and-feel and the keyboard rule are then applied to the finished
 * set of children, and only after that come the size, the first page and the timer. From then on a
 * user's change travels from a control through its callback to the processor, while the destructor
 * undoes the timer, the dialog and the look-and-feel in that order.
 */
#include "CalyxaAudioProcessorEditor.h"

#include "EditorArtwork.h"
#include "kit/Caption.h"
#include "kit/Lettering.h"
#include "kit/Themes.h"
#include "kit/ValueBox.h"

namespace
{
constexpr int kTooltipDelayMs = 600;
constexpr float kLogoShadowOffset = 3.0f;

// Sliders: the value box right of the track, typed values limited like dragged ones.
constexpr double kSmoothingStep = 0.05;
constexpr int kSmoothingBoxWidth = 48;
constexpr double kClashMin = -36.0;
constexpr double kClashMax = 3.0;
constexpr int kClashBoxWidth = 60;
constexpr int kValueBoxHeight = 20;

// Shared by the smoothing and clash sliders. It sets the range but no value, so callers load
// theirs afterwards.
void setUpSlider (juce::Slider& slider, double minimum, double maximum, double step, int boxWidth)
{
    slider.setSliderStyle (juce::Slider::LinearHorizontal);
    // The false means "not read-only": the user can type in the value box.
    slider.setTextBoxStyle (juce::Slider::TextBoxRight, false, boxWidth, kValueBoxHeight);
    slider.setRange (minimum, maximum, step);
    vorn::keepValueOnTextWithoutNumber (slider);
}
} // namespace

// The processor is held by reference, so it has to outlive the editor. Passing `this` to the
// tooltip window makes the tips children of the editor instead of windows on the desktop.
CalyxaAudioProcessorEditor::CalyxaAudioProcessorEditor (CalyxaAudioProcessor& p)
    : juce::AudioProcessorEditor (p), audioProcessor (p),
      screenshotDir (juce::File::getSpecialLocation (juce::File::userDesktopDirectory)),
      tooltipWindow (this, kTooltipDelayMs)
{
    // Children without a look-and-feel of their own find this one through their parent, so a
    // single call covers the window.
    setLookAndFeel (&lnf);

    // The editor holds the keyboard itself, and uses no key, unless the user types in a value box
    // or a dialog: Return pressed for the host must not press Snap, nor an arrow key change the
    // theme.
    setWantsKeyboardFocus (true);

    logoPath = editorui::logoOutline();
    logoShadowPath = vorn::shadowOf (logoPath, kLogoShadowOffset);
    logoBounds = logoPath.getBounds();
    ringImage = editorui::ringArtwork();

    setUpHeaderButtons();
    setUpSmoothing();
    setUpViews();
    setUpRelayRow();
    setUpAutoMixerPage();
    setUpSettingsControls();
    setTooltips();

    // The sliders' value boxes are children of children: they take lnf only through this.
    sendLookAndFeelChange();
    typingFocus.keepKeysFromControls();

    setResizable (true, true);
    setResizeLimits (kMinWidth, kMinHeight, kMaxWidth, kMaxHeight);
    // A change of size calls resized() at once, so the controls it lays out must exist by now. The
    // limits are set first; 1040 x 680 lies inside their 760 x 460 to 1600 x 1200.
    setSize (kDefaultWidth, kDefaultHeight);
    // The page is not among the processor's settings loaded here: a new window opens on the
    // single-channel page, whichever page the last one showed.
    setActiveTab (0);
    // Ticks arrive on the message thread, which is busy here, so the first one can run only after
    // the constructor has returned.
    startTimer (kTickMs);
}

// The timer goes first so no tick runs half torn down. An open dialog is cancelled, never
// confirmed; the modal manager deletes it later, and its handler finds this editor gone. The
// look-and-feel is cleared before the children that use it go.
CalyxaAudioProcessorEditor::~CalyxaAudioProcessorEditor()
{
    stopTimer();

    // activeDialog is a SafePointer, which turns null when its dialog is deleted, so a dialog that
    // has already gone is skipped.
    if (auto* dialog = activeDialog.getComponent())
    {
        dialog->exitModalState (0);
        removeChildComponent (dialog);
    }

    // lnf is a member and is destroyed before the Component base class, which must not still refer
    // to it by then.
    setLookAndFeel (nullptr);
}

// The keyboard reaches the editor when the host activates the window, also when that comes after
// the click on a value box or the one that opened a dialog: they take it from here.
void CalyxaAudioProcessorEditor::focusGained (FocusChangeType cause)
{
    typingFocus.editorGainedFocus (cause);
}

// The processor's flag decides and the button follows, so a freeze set by something other than a
// click shows as well. Without notification the update does not run freezeClicked(), which would
// treat it as a click.
void CalyxaAudioProcessorEditor::syncFreezeButton()
{
    const bool frozen = audioProcessor.freeze.load();

    if (freezeButton.getToggleState() != frozen)
        freezeButton.setToggleState (frozen, juce::dontSendNotification);

    setFreezeText (frozen);
}

// Every tick sets it: the texts are made once, so that a tick allocates nothing.
void CalyxaAudioProcessorEditor::setFreezeText (bool frozen)
{
    static const juce::String freezeText{ "Freeze" };
    static const juce::String unfreezeText{ "Unfreeze" };
    freezeButton.setButtonText (frozen ? unfreezeText : freezeText);
}

//==============================================================================
void CalyxaAudioProcessorEditor::setUpCaption (juce::Label& label,
                                               const juce::String& text,
                                               juce::Justification justification)
{
    vorn::styleCaption (label, text, justification);
    addAndMakeVisible (label);
}

void CalyxaAudioProcessorEditor::setUpHeaderButtons()
{
    // The button flips its toggle state before onClick runs, so freezeClicked() finds the new
    // state, not the old one.
    freezeButton.setClickingTogglesState (true);
    freezeButton.onClick = [this] { freezeClicked(); };
    addAndMakeVisible (freezeButton);
    // A window opened while the analysis is frozen must start with the button down and reading
    // "Unfreeze".
    syncFreezeButton();

    snapButton.onClick = [this] { saveScreenshot(); };
    addAndMakeVisible (snapButton);
}

void CalyxaAudioProcessorEditor::setUpSmoothing()
{
    setUpCaption (smoothingLabel, "SMOOTHING", juce::Justification::centredLeft);

    setUpSlider (smoothingSlider, 0.0, CalyxaAudioProcessor::kMaxSmoothing, kSmoothingStep, kSmoothingBoxWidth);
    // The slider rounds to its step: a stored 0.12 shows as 0.10. Loading without notification,
    // and before onValueChange is set, leaves 0.12 in the processor until the user moves the
    // slider.
    smoothingSlider.setValue (audioProcessor.smoothing.load(), juce::dontSendNotification);
    smoothingSlider.onValueChange = [this] { smoothingChanged(); };
    addAndMakeVisible (smoothingSlider);
}

// Adding the views makes those of every page visible for the moment; setActiveTab() at the end of
// the constructor settles which page shows.
void CalyxaAudioProcessorEditor::setUpViews()
{
    addAndMakeVisible (spectrumView);
    addAndMakeVisible (stereoView);
    addAndMakeVisible (dynamicsView);
    addAndMakeVisible (multiTrackView);
    addAndMakeVisible (mixerView);

    copySingleHudToViews (audioProcessor.singleHud.load());

    spectrumView.onToggleView = [this] { toggleSingleHud(); };
    mixerView.onToggleLock = [this] (std::uint32_t writerId)
    {
        // erase() returns how many ids it removed. 1 means the track was locked and is now
        // unlocked; 0 means it was not, so its id goes in. The set is a member of this editor, so
        // it goes when the window closes.
        if (lockedWriterIds.erase (writerId) == 0)
            lockedWriterIds.insert (writerId);
    };
    // Only the auto-mixer page's faders change a relay's gain, and only when the page exists.
    mixerView.onGainChanged = [this] (std::uint32_t writerId, float gainDb)
    {
        // The group is read when the fader moves, not when the callback is made, so the gain goes
        // to the group selected at that moment.
        if (kAutoMixerEnabled)
            audioProcessor.setRelayTargetGain (audioProcessor.selectedRelay.load(), writerId, gainDb);
    };
    dynamicsView.onReset = [this] { resetLoudness(); };

    // The view works on its own copy of the tilt, loaded here once; changes come back through the
    // callback. The calibration below works the same way.
    spectrumView.tiltDbPerOct = audioProcessor.spectrumTilt.load();
    spectrumView.onTiltChanged = [this] (float tilt)
    { audioProcessor.editSetting (audioProcessor.spectrumTilt, tilt); };
    spectrumView.calDb = audioProcessor.spectrumCalib.load();
    spectrumView.onCalChanged = [this] (float cal) { audioProcessor.editSetting (audioProcessor.spectrumCalib, cal); };
}

void CalyxaAudioProcessorEditor::setUpRelayRow()
{
    setUpCaption (viewingLabel, "VIEWING", juce::Justification::centredLeft);

    refreshRelayNames();
    relayGroupBox.onChange = [this] { relayGroupChosen(); };
    addAndMakeVisible (relayGroupBox);

    renameButton.onClick = [this] { promptRenameRelay(); };
    addAndMakeVisible (renameButton);

    showAllButton.onClick = [this] { showAllTracks(); };
    addAndMakeVisible (showAllButton);

    mainCurveToggle.setToggleState (audioProcessor.mainCurve.load(), juce::dontSendNotification);
    mainCurveToggle.onClick = [this] { mainCurveClicked(); };
    addAndMakeVisible (mainCurveToggle);

    setUpCaption (clashLabel, "CLASH", juce::Justification::centredRight);

    setUpSlider (clashSlider, kClashMin, kClashMax, 1.0, kClashBoxWidth);
    clashSlider.setTextValueSuffix (" dB");
    // This has to follow setRange(), since a slider limits its value to its current range: a
    // stored -18 dB would become 0 in the 0 to 10 range that a JUCE slider starts with.
    clashSlider.setValue (audioProcessor.clashThresh.load(), juce::dontSendNotification);
    clashSlider.onValueChange = [this] { clashChanged(); };
    addAndMakeVisible (clashSlider);
}

void CalyxaAudioProcessorEditor::setUpSettingsControls()
{
    setUpCaption (themeLabel, "THEME", juce::Justification::centredLeft);

    // Item ids start at 1 because a ComboBox keeps 0 for "nothing selected": theme 0 has id 1,
    // theme 1 has id 2. themeBoxId() must use the same offset.
    for (int i = 0; i < vorn::themes::kNumThemes; ++i)
        themeBox.addItem (vorn::themes::kThemes[(size_t) i].name, i + 1);

    themeBox.setSelectedId (themeBoxId(), juce::dontSendNotification);
    themeBox.onChange = [this] { themeChosen(); };
    addAndMakeVisible (themeBox);

    // Style 0 is Chips and style 1 is Callout.
    chipsButton.onClick = [this] { labelStyleChosen (0); };
    addAndMakeVisible (chipsButton);
    calloutButton.onClick = [this] { labelStyleChosen (1); };
    addAndMakeVisible (calloutButton);
    applyLabelStyle (audioProcessor.labelStyle.load());

    cbAssistToggle.setToggleState (audioProcessor.cbAssist.load(), juce::dontSendNotification);
    cbAssistToggle.onClick = [this] { cbAssistClicked(); };
    addAndMakeVisible (cbAssistToggle);
    // Setting the toggle without notification does not run cbAssistClicked(), so the stored choice
    // is applied separately here.
    applyCbAssist (audioProcessor.cbAssist.load());
}

void CalyxaAudioProcessorEditor::setTooltips()
{
    freezeButton.setTooltip ("Freeze: pause the analysis so you can study a moment.");
    snapButton.setTooltip ("Snap: save a PNG screenshot of the current view.");
    smoothingSlider.setTooltip (
        "Smoothing: how fast the spectrum reacts. Higher = smoother and slower; lower = snappier.");
    relayGroupBox.setTooltip ("Viewing: which relay group to compare. Relays set to this number show up here.");
    renameButton.setTooltip ("Rename this relay group (e.g. 'Drums', 'Low End'); saved with your project.");
    showAllButton.setTooltip ("Show all: bring back every track you hid by clicking its legend chip or label.");
    clashSlider.setTooltip (
        "Clash sensitivity: lower flags quieter overlaps as masking; higher only flags the loud clashes.");
    themeBox.setTooltip ("Track curve colors. CVD SAFE is tuned to stay distinguishable with color vision deficiency.");
    chipsButton.setTooltip (
        "Chips: a legend in the top-left of the Multi-Track graph. Click a chip to hide/show that track.");
    calloutButton.setTooltip ("Callout: each curve gets its name on a pointer line, in the track's color. "
                              "Click a label to hide the track.");
    cbAssistToggle.setTooltip (
        "Adds the words PEAK / LOUD / SAFE and CLASH next to the color cues, so nothing relies on color alone.");
    mainCurveToggle.setTooltip ("Main curve: show this instance's own channel (the whole mix when Veltrix sits on "
                                "the master). Off by default. It never counts toward CLASH: clashes only compare "
                                "Relay tracks with each other.");

    // These last six tips belong to the auto-mixer page. Its controls are built in either case, so
    // the tips are set even when kAutoMixerEnabled is off and the controls never show.
    autoModeButton.setTooltip ("AUTO: the Auto-Mixer suggests per-track volume for the chosen genre. It suggests; you "
                               "listen and decide.");
    manualModeButton.setTooltip ("MANUAL: hands-on channel strips; drag a fader to set that track's gain yourself "
                                 "(double-click = 0).");
    genreBox.setTooltip ("Genre sets the target balance shape: House is kick-led, Hip-Hop is vocal + low end (kick "
                         "over 808), Pop puts the vocal on top.");
    autoMixButton.setTooltip ("Auto on/off. Off snaps every track back to unity (0 dB), your panic / undo.");
    applyButton.setTooltip ("Apply: measures ~5 s, then nudges each track toward the genre balance. A good move "
                            "rebalances; it doesn't make everything louder. Listen, then keep or Reset.");
    resetButton.setTooltip ("Reset: set every track's gain back to unity (0 dB).");
}

// The auto-mixer page's share of the editor: its controls and their handlers, the five-second
// Apply measurement, Reset, the AUTO and MANUAL modes, the beta notice, and the page's feed.
//
// Everything here sits behind kAutoMixerEnabled. With the switch off the controls are built,
// added and kept hidden by setActiveTab, and their handlers do nothing, so no measurement,
// computation, Reset or dialog ever runs; the one store that switches auto-mix on
// (switchAutoMixOn) stores the switch itself, that is false. Page 2 never shows either, so the
// tick never feeds it.
#include "CalyxaAudioProcessorEditor.h"

#include "EditorText.h"
#include "automix/MixerComputation.h"
#include "kit/Themes.h"

#include <cmath>

namespace
{
constexpr int kConfirm = 1;
constexpr int kCancel = 0;
constexpr double kMeasureMs = 5000.0;
constexpr int kGainLimitDb = (int) relay::kMaxGainDb;

const juce::String kAutoOnText{ "Auto: On" };
const juce::String kAutoOffText{ "Auto: Off" };
const juce::String kApplyText{ "Apply" };
const juce::String kNoAudioText{ "Play audio first" };
// Apply measured the relays but none took a gain: another Veltrix holds the relays' gains, the
// relays left the group before the end of the measurement, or every one of them is locked.
const juce::String kNothingAppliedText{ "Nothing applied" };

// "Measuring 5s" down to "Measuring 1s".
juce::String measuringText (double remainingMs)
{
    return "Measuring " + juce::String ((int) std::ceil (remainingMs / 1000.0)) + "s";
}

const char* genreName (int genre)
{
    switch (genre)
    {
    case 2:
        return "Pop";
    case 1:
        return "Hip-Hop/R&B";
    default:
        return "House";
    }
}

// A handler of the page's controls: nothing at all while the switch is off.
std::function<void()> pageAction (std::function<void()> action)
{
    return [action = std::move (action)]
    {
        if (kAutoMixerEnabled)
            action();
    };
}
} // namespace

void CalyxaAudioProcessorEditor::setUpAutoMixerPage()
{
    autoModeButton.onClick = pageAction ([this] { setMixerManual (false); });
    addAndMakeVisible (autoModeButton);
    manualModeButton.onClick = pageAction ([this] { setMixerManual (true); });
    addAndMakeVisible (manualModeButton);

    setUpCaption (genreLabel, "GENRE", juce::Justification::centredRight);
    setUpGenreBox();

    autoMixButton.setClickingTogglesState (true);
    autoMixButton.onClick = pageAction ([this] { autoMixClicked(); });
    showAutoMix (audioProcessor.autoMix.load());
    addAndMakeVisible (autoMixButton);

    applyButton.onClick = pageAction ([this] { applyClicked(); });
    addAndMakeVisible (applyButton);
    resetButton.onClick = pageAction ([this] { resetClicked(); });
    addAndMakeVisible (resetButton);
}

void CalyxaAudioProcessorEditor::setUpGenreBox()
{
    for (int genre = 0; genre < automix::kGenreCount; ++genre)
        genreBox.addItem (genreName (genre), genre + 1);

    genreBox.setSelectedId (audioProcessor.selectedGenre.load() + 1, juce::dontSendNotification);
    genreBox.onChange = pageAction ([this] { genreChosen(); });
    addAndMakeVisible (genreBox);
}

// No range check: an empty selection stores -1, which the computation reads as House.
void CalyxaAudioProcessorEditor::genreChosen()
{
    audioProcessor.selectedGenre = genreBox.getSelectedId() - 1;
}

//==============================================================================
void CalyxaAudioProcessorEditor::setMixerManual (bool manual)
{
    mixerManual = manual;

    if (mixerView.manual != manual)
    {
        mixerView.manual = manual;
        mixerView.dragging = false;
        mixerView.dragRow = -1;
        mixerView.repaint();
    }

    // The relays apply target gains only while a hub holds the lease, so the faders need
    // auto-mix on; the faders are the user's own hand, so no beta notice.
    if (manual && ! audioProcessor.autoMix.load())
        switchAutoMixOn();

    autoModeButton.setToggleState (! manual, juce::dontSendNotification);
    manualModeButton.setToggleState (manual, juce::dontSendNotification);

    if (manual && measuring)
        endMeasurement();

    if (activeTab == kAutoMixerTab)
        updatePageVisibility();

    resized();
    repaint();
}

void CalyxaAudioProcessorEditor::confirmBetaThen (std::function<void()> onConfirm, std::function<void()> onCancel)
{
    if (audioProcessor.autoMixAck.load())
    {
        if (onConfirm)
            onConfirm();

        return;
    }

    auto* dialog = makeDialog (editorui::betaNoticeTitle(), editorui::betaNoticeMessage (kGainLimitDb));
    dialog->addButton ("Enable Auto-Mixer", kConfirm);
    dialog->addButton ("Cancel", kCancel);

    // A replaced dialog, Escape and a closed editor all come back as something other than 1.
    juce::Component::SafePointer<CalyxaAudioProcessorEditor> editor (this);
    const auto completed = [editor, onConfirm, onCancel] (int result)
    {
        if (editor == nullptr)
            return;

        if (result == kConfirm)
        {
            editor->audioProcessor.autoMixAck = true;

            if (onConfirm)
                onConfirm();
        }
        else if (onCancel)
        {
            onCancel();
        }
    };

    showDialog (*dialog, juce::ModalCallbackFunction::create (completed));
}

//==============================================================================
// The toggle has flipped already.
void CalyxaAudioProcessorEditor::autoMixClicked()
{
    if (autoMixButton.getToggleState())
    {
        confirmBetaThen ([this] { switchAutoMixOn(); }, [this] { showAutoMix (false); });
        return;
    }

    // Releases the lease if this instance holds it: every relay goes back to unity.
    audioProcessor.autoMix = false;
    audioProcessor.pushAutoMixState();
    showAutoMix (false);

    if (measuring)
        endMeasurement();
}

// The one store that switches auto-mix on, reached from the notice's confirmation, from MANUAL
// mode and from an Apply that wrote gains. It stores the build's switch, so the shipped build
// never turns auto-mix on, and the button shows what was stored.
void CalyxaAudioProcessorEditor::switchAutoMixOn()
{
    audioProcessor.autoMix = kAutoMixerEnabled;
    audioProcessor.pushAutoMixState();
    showAutoMix (audioProcessor.autoMix.load());
}

void CalyxaAudioProcessorEditor::showAutoMix (bool on)
{
    autoMixButton.setToggleState (on, juce::dontSendNotification);
    autoMixButton.setButtonText (on ? kAutoOnText : kAutoOffText);
}

void CalyxaAudioProcessorEditor::applyClicked()
{
    if (measuring)
        return;

    confirmBetaThen ([this] { startMeasurement(); }, nullptr);
}

// Takes no lease step and leaves auto-mix as it is; an unmapped or unready block, or a group
// outside 0..7, changes nothing.
void CalyxaAudioProcessorEditor::resetClicked()
{
    audioProcessor.clearRelayGains (audioProcessor.selectedRelay.load());
}

//==============================================================================
void CalyxaAudioProcessorEditor::startMeasurement()
{
    measureGroup = audioProcessor.selectedRelay.load();
    measureGenre = audioProcessor.selectedGenre.load();
    measureSums.clear();
    measureDeadlineMs = juce::Time::getMillisecondCounterHiRes() + kMeasureMs;
    measuring = true;
    applyButton.setButtonText (measuringText (kMeasureMs));
}

// Any tab change, MANUAL mode and Auto off end a measurement; nothing is written.
void CalyxaAudioProcessorEditor::endMeasurement()
{
    measuring = false;
    applyButton.setButtonText (kApplyText);
}

// One tick of a running Apply measurement (step 2 of each tick).
void CalyxaAudioProcessorEditor::measurementStep()
{
    for (const auto& track : audioProcessor.snapshotRelayData (measureGroup))
    {
        if (automix::isMeasuredLufs (track.shortTermLufs))
        {
            auto& entry = measureSums[track.writerId];
            entry.sum += track.shortTermLufs;
            ++entry.count;
        }
    }

    const double remainingMs = measureDeadlineMs - juce::Time::getMillisecondCounterHiRes();

    if (remainingMs > 0.0)
    {
        applyButton.setButtonText (measuringText (remainingMs));
        return;
    }

    finishMeasurement();
}

void CalyxaAudioProcessorEditor::finishMeasurement()
{
    measuring = false;
    std::map<unsigned, float> averages;

    for (const auto& [writerId, entry] : measureSums)
        if (entry.count > 0)
            averages[writerId] = (float) (entry.sum / entry.count);

    measureSums.clear();

    if (averages.empty())
    {
        applyButton.setButtonText (kNoAudioText);
        return;
    }

    // Switching auto-mix on after nothing was written would claim gains that no relay has.
    const bool written = writeSuggestedGains (averages);
    applyButton.setButtonText (written ? kApplyText : kNothingAppliedText);

    if (written)
        switchAutoMixOn();
}

// The computation runs on a fresh snapshot: relays that left get nothing, and each new gain is
// the one the relay has now plus the suggested change. True when at least one was written.
bool CalyxaAudioProcessorEditor::writeSuggestedGains (const std::map<unsigned, float>& averages)
{
    const auto mix = computeMixer (audioProcessor, measureGroup, (automix::Genre) measureGenre, &averages);
    bool written = false;

    for (std::size_t i = 0; i < mix.tracks.size(); ++i)
    {
        const auto& track = mix.tracks[i];
        const auto& suggestion = mix.suggestions[i];

        if (! suggestion.valid || lockedWriterIds.count (track.writerId) != 0)
            continue;

        const float gainDb = track.targetGainDb + suggestion.gainDeltaDb;
        written = audioProcessor.setRelayTargetGain (measureGroup, track.writerId, gainDb) || written;
    }

    return written;
}

//==============================================================================
// The page's feed (step 5 of a tick on page 2, after the relay names).
void CalyxaAudioProcessorEditor::feedAutoMixerPage()
{
    const float mixRef = audioProcessor.shortTermLufs.load();
    const int genre = audioProcessor.selectedGenre.load();
    const bool on = audioProcessor.autoMix.load();
    const int group = audioProcessor.selectedRelay.load();

    const auto mix = computeMixer (audioProcessor, group, (automix::Genre) genre, nullptr);
    const auto& colours = vorn::themes::themeForIndex (audioProcessor.theme.load()).colours;
    constexpr std::size_t kColours = 1 + vorn::themes::kTrackColours;

    std::vector<MixerView::Row> rows (mix.tracks.size());

    for (std::size_t i = 0; i < rows.size(); ++i)
    {
        const auto& track = mix.tracks[i];
        auto& row = rows[i];
        row.colour = colours[(i + 1) % kColours];
        row.name = editorui::relayTrackName (track.name, (int) i);
        row.role = automix::roleName (mix.roles[i]);
        row.hasMeasured = automix::isMeasuredLufs (track.shortTermLufs);
        row.measuredLufs = track.shortTermLufs;
        row.suggestion = mix.suggestions[i];
        row.pan = mix.pans[i];
        row.targetGainDb = track.targetGainDb;
        row.writerId = track.writerId;
        row.locked = lockedWriterIds.count (track.writerId) != 0;
    }

    mixerView.drivesRelays = on ? audioProcessor.ownsAutoMix.load() : true;
    showAutoMix (on);

    mixerView.genreName = genreName (genre);
    mixerView.hasMixRef = automix::isMeasuredLufs (mixRef);
    mixerView.mixRefLufs = mixRef;
    mixerView.autoOn = on;
    mixerView.rows = std::move (rows);
    mixerView.repaint();
}

// The page's own controls when it opens (the VIEWING row is brought in line by setActiveTab).
void CalyxaAudioProcessorEditor::syncAutoMixerPageOnOpen()
{
    genreBox.setSelectedId (audioProcessor.selectedGenre.load() + 1, juce::dontSendNotification);
    showAutoMix (audioProcessor.autoMix.load());
    autoModeButton.setToggleState (! mixerManual, juce::dontSendNotification);
    manualModeButton.setToggleState (mixerManual, juce::dontSendNotification);
}

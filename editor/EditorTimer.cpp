// The 33 ms tick: the hub's heartbeat on every page, then the results of the processor copied
// into the views of the page that shows, with the display ballistics the user sees.
#include "CalyxaAudioProcessorEditor.h"

#include "Ballistics.h"
#include "EditorText.h"
#include "engine/relaylink/SteadyClock.h"
#include "kit/Themes.h"

#include <array>

namespace
{
constexpr int kBins = CalyxaAudioProcessor::kSpectrumBins;
constexpr int kGonioSize = CalyxaAudioProcessor::kGonioSize;
constexpr auto kMaxRelayTracks = (std::size_t) vorn::themes::kTrackColours; // one colour each
constexpr double kSmoothingTolerance = 0.001;

static_assert (kBins == SpectrumAnalyzer::kMaxBins);
static_assert (kGonioSize == StereoFieldView::kGonioPairs);

// The processor's published spectrum, with its lock held only for the copy: the audio thread
// only try-locks it and skips its publish meanwhile.
void copyPublishedSpectrum (CalyxaAudioProcessor& processor, float (&into)[kBins])
{
    const juce::SpinLock::ScopedLockType lock (processor.spectrumLock);
    std::copy (std::begin (processor.publishedSpectrum), std::end (processor.publishedSpectrum), into);
}
} // namespace

void CalyxaAudioProcessorEditor::timerCallback()
{
    // Relays count the hub as open while its beat is fresh, even when the host has stopped
    // calling the audio callback.
    audioProcessor.pushAutoMixState();

    if (measuring)
        measurementStep();

    syncFreezeButton();
    tickSnapFeedback();

    switch (activeTab)
    {
    case kSingleChannelTab:
        feedSingleChannel();
        break;
    case kMultiTrackTab:
        refreshRelayNames();
        refreshMultiTrack (false);
        break;
    case kAutoMixerTab:
        refreshRelayNames();
        feedAutoMixerPage();
        break;
    case kSettingsTab:
        syncSettingsPage();
        break;
    default:
        break;
    }
}

void CalyxaAudioProcessorEditor::tickSnapFeedback()
{
    if (snapFeedbackTicks > 0 && --snapFeedbackTicks == 0)
        snapButton.setButtonText ("Snap");
}

//==============================================================================
void CalyxaAudioProcessorEditor::feedSingleChannel()
{
    // A restored state may have switched the layout.
    if (const bool singleHud = audioProcessor.singleHud.load(); spectrumView.singleHud != singleHud)
        showSingleHud (singleHud);

    feedSpectrum();
    feedGoniometer();
    feedStereoValues();
    feedDynamics();
}

void CalyxaAudioProcessorEditor::feedSpectrum()
{
    spectrumView.tiltDbPerOct = audioProcessor.spectrumTilt.load();
    spectrumView.calDb = audioProcessor.spectrumCalib.load();

    spectrumView.numBins = kBins;
    spectrumView.sampleRate = audioProcessor.currentSampleRate.load();
    copyPublishedSpectrum (audioProcessor, spectrumView.spectrum);
    editorui::decayPeakHold (spectrumView.peakHold, spectrumView.spectrum, kBins);
    spectrumView.repaint();
}

// Oldest sample first. A busy lock keeps the last copy: the audio thread is writing the ring.
void CalyxaAudioProcessorEditor::feedGoniometer()
{
    auto& lock = audioProcessor.gonioLock;

    if (! lock.tryEnter())
        return;

    const int start = audioProcessor.gonioWritePos;

    for (int i = 0; i < kGonioSize; ++i)
    {
        const int from = (start + i) % kGonioSize;
        stereoView.gonioLeft[(size_t) i] = audioProcessor.gonioLeft[from];
        stereoView.gonioRight[(size_t) i] = audioProcessor.gonioRight[from];
    }

    lock.exit();
    stereoView.gonioCount = kGonioSize;
}

void CalyxaAudioProcessorEditor::feedStereoValues()
{
    stereoView.stereoWidth = audioProcessor.stereoWidth.load();
    stereoView.stereoBalance = audioProcessor.stereoBalance.load();
    stereoView.stereoCorrelation = audioProcessor.stereoCorrelation.load();

    // The audio thread stamps lastActiveMs on the link's steady clock.
    stereoView.active = editorui::stereoActive (audioProcessor.signalPresent.load(),
                                                audioProcessor.freeze.load(),
                                                relay::steadyNowMs(),
                                                audioProcessor.lastActiveMs.load());

    if (! stereoView.active)
        stereoView.avgValid = false;
    else if (stereoView.avgValid)
    {
        stereoView.avgWidth += (stereoView.stereoWidth - stereoView.avgWidth) * editorui::kAverageRate;
        stereoView.avgCorrelation +=
            (stereoView.stereoCorrelation - stereoView.avgCorrelation) * editorui::kAverageRate;
    }
    else
    {
        stereoView.avgWidth = stereoView.stereoWidth;
        stereoView.avgCorrelation = stereoView.stereoCorrelation;
        stereoView.avgValid = true;
    }

    stereoView.repaint();
}

// The bars move every tick; the numbers under them change once per kLatchTicks.
void CalyxaAudioProcessorEditor::feedDynamics()
{
    auto& meter = dynamicsView;
    meter.cbAssist = audioProcessor.cbAssist.load();

    const float peakDb[] = { editorui::meterDb (audioProcessor.peakLeft.load()),
                             editorui::meterDb (audioProcessor.peakRight.load()) };
    const float rmsDb[] = { editorui::meterDb (audioProcessor.rmsLeft.load()),
                            editorui::meterDb (audioProcessor.rmsRight.load()) };

    for (size_t c = 0; c < 2; ++c)
    {
        meter.peakFallDb[c] = juce::jmax (meter.peakFallDb[c] - editorui::kMeterFallDb, peakDb[c]);
        meter.rmsSmoothDb[c] += (rmsDb[c] - meter.rmsSmoothDb[c]) * editorui::kRmsSmoothing;
        meter.runningPeakDb[c] = juce::jmax (meter.runningPeakDb[c], peakDb[c]);
    }

    if (meter.latchCounter++ >= editorui::kLatchTicks - 1)
    {
        meter.latchCounter = 0;
        meter.heldPeakDb = meter.runningPeakDb;
        meter.runningPeakDb = { editorui::kMeterFloorDb, editorui::kMeterFloorDb };
        meter.heldRmsDb = meter.rmsSmoothDb;
    }

    meter.momentaryLufs = audioProcessor.momentaryLufs.load();
    meter.shortTermLufs = audioProcessor.shortTermLufs.load();
    meter.integratedLufs = audioProcessor.integratedLufs.load();
    meter.loudnessRange = audioProcessor.loudnessRange.load();
    meter.truePeakMaxDb = audioProcessor.truePeakMaxDb.load();
    meter.repaint();
}

//==============================================================================
// The controls follow the processor (a restored state, another editor) unless the user is
// handling them, and without notification, so no handler fires.
void CalyxaAudioProcessorEditor::syncSettingsPage()
{
    const double smoothing = audioProcessor.smoothing.load();

    if (! smoothingSlider.isMouseButtonDown (true) &&
        std::abs (smoothingSlider.getValue() - smoothing) > kSmoothingTolerance)
        smoothingSlider.setValue (smoothing, juce::dontSendNotification);

    const int wantedTheme = themeBoxId();

    if (! themeBox.isPopupActive() && themeBox.getSelectedId() != wantedTheme)
    {
        themeBox.setSelectedId (wantedTheme, juce::dontSendNotification);
        repaint();
    }

    const int style = audioProcessor.labelStyle.load();

    if (chipsButton.getToggleState() != (style == 0))
        applyLabelStyle (style);

    cbAssistToggle.setToggleState (audioProcessor.cbAssist.load(), juce::dontSendNotification);
}

//==============================================================================
void CalyxaAudioProcessorEditor::refreshMultiTrack (bool force)
{
    auto& overlay = multiTrackView;

    // A frozen overlay keeps its curves; a first load still fills it.
    if (! force && audioProcessor.freeze.load() && ! overlay.tracks.empty())
        return;

    overlay.tracks.clear();
    overlay.relayTrackCount = 0;

    overlay.clashThreshDb = audioProcessor.clashThresh.load();
    overlay.tiltDbPerOct = audioProcessor.spectrumTilt.load();
    overlay.calDb = audioProcessor.spectrumCalib.load();
    overlay.floorDb = spectrumView.floorDb;

    overlay.labelStyle = audioProcessor.labelStyle.load();
    overlay.cbAssist = audioProcessor.cbAssist.load();
    overlay.relayGroup = audioProcessor.selectedRelay.load() + 1;

    const auto& colours = vorn::themes::themeForIndex (audioProcessor.theme.load()).colours;
    const double ownRate = audioProcessor.currentSampleRate.load();

    if (audioProcessor.mainCurve.load())
    {
        float main[kBins];
        copyPublishedSpectrum (audioProcessor, main);
        overlay.addTrack ("Main", main, ownRate, colours[0], "main", false);
    }

    // Colours follow the position in the snapshot, not the slot.
    const auto relays = audioProcessor.snapshotRelayData (audioProcessor.selectedRelay.load());

    for (std::size_t i = 0; i < relays.size() && i < kMaxRelayTracks; ++i)
    {
        const auto& relay = relays[i];
        overlay.addTrack (editorui::relayTrackName (relay.name, (int) i),
                          relay.spectrum,
                          relay.sampleRate > 0.0 ? relay.sampleRate : ownRate,
                          colours[i + 1],
                          "relay:" + juce::String (relay.writerId),
                          true);
    }

    overlay.repaint();
}

juce::String CalyxaAudioProcessorEditor::relayItemText (int index) const
{
    if (index < 0 || index >= CalyxaAudioProcessor::kRelayGroups)
        return {};

    return editorui::relayItemText (storedRelayName (index), index);
}

juce::String CalyxaAudioProcessorEditor::storedRelayName (int group) const
{
    const juce::ScopedLock lock (audioProcessor.stateLock);
    return audioProcessor.relayNames[group];
}

// Called on every tick of the pages that show the box: the stored names are copied under one
// lock, and the texts are only built when a name has changed since the last call.
void CalyxaAudioProcessorEditor::refreshRelayNames()
{
    RelayNames stored;
    {
        const juce::ScopedLock lock (audioProcessor.stateLock);
        std::copy (std::begin (audioProcessor.relayNames), std::end (audioProcessor.relayNames), stored.begin());
    }

    const bool full = relayGroupBox.getNumItems() == CalyxaAudioProcessor::kRelayGroups;

    if (full && stored == lastRelayNames)
        return;

    lastRelayNames = stored;
    bool same = full;

    for (int i = 0; same && i < CalyxaAudioProcessor::kRelayGroups; ++i)
        same = relayGroupBox.getItemText (i) == editorui::relayItemText (stored[(size_t) i], i);

    if (same)
        return;

    relayGroupBox.clear (juce::dontSendNotification);

    for (int i = 0; i < CalyxaAudioProcessor::kRelayGroups; ++i)
        if (const auto text = editorui::relayItemText (stored[(size_t) i], i); text.isNotEmpty())
            relayGroupBox.addItem (text, i + 1);

    relayGroupBox.setSelectedId (audioProcessor.selectedRelay.load() + 1, juce::dontSendNotification);
}

// The 33 ms tick, called directly: the hub's heartbeat on every page, the single-channel feed
// with its ballistics, the multi-track reload, the relay-group names and the settings page.
#include "EditorFixture.h"

#include "editor/Ballistics.h"
#include "editor/EditorText.h"
#include "kit/NameLength.h"
#include "kit/Themes.h"
#include "relay/LinkStatus.h"

#include <cmath>
#include <thread>

using editortest::EditorFixture;

namespace
{
// Adds nothing to the fixture. It gives these tests a suite name of their own, while open(),
// tick(), header(), liveSlot() and the shared memory block come from EditorFixture.
class EditorTimer : public EditorFixture
{
};

// Full scale is 0 dB, so 0.5 gives about -6.02. The argument must be above zero, since the
// logarithm of 0 is minus infinity and there is no floor here as there is in the meters.
float dbOf (float linear)
{
    return 20.0f * std::log10 (linear);
}
} // namespace

TEST_F (EditorTimer, EveryTickBeatsTheHubOnEveryPageWithTheTransportStopped)
{
    // No audio has ever run: only the editor keeps the relays' hub alive.
    auto& e = open();
    processor->smoothing = 0.5f;

    for (int tab : { 0, 1, 3 })
    {
        e.setActiveTab (tab);
        // Both fields are cleared on each pass, so a value left by the previous page cannot
        // satisfy the checks below.
        header().hubBeatMs = 0;
        header().smoothingPlusOne = 0.0f;
        // Read before the tick and on the same steady clock as the beat, so a beat written by this
        // tick cannot be smaller.
        const auto before = relay::steadyNowMs();
        tick();
        EXPECT_GE (header().hubBeatMs.load(), before) << "tab " << tab;
        EXPECT_EQ (header().smoothingPlusOne, 1.5f) << "tab " << tab;
    }

    // The beat alone must not look like a running auto mix: after ticks on three pages the active
    // flag and the owner id are still 0.
    EXPECT_EQ (header().autoMixActive.load(), 0u);
    EXPECT_EQ (header().autoMixOwnerId.load(), 0u);

    // What a relay's window makes of it: no hub until a tick, then an open one.
    header().hubBeatMs = 0;
    EXPECT_EQ (relay::linkStateOf (&shm.block(), 0, false, relay::steadyNowMs()), relay::LinkState::noHubOpen);
    tick();
    EXPECT_EQ (relay::linkStateOf (&shm.block(), 0, false, relay::steadyNowMs()), relay::LinkState::trackNotPlaying);
}

TEST_F (EditorTimer, SpectrumIsCopiedAndThePeakHoldFalls04DbPerTick)
{
    auto& e = open();
    processor->currentSampleRate = 96000.0;
    processor->spectrumTilt = 2.0f;
    processor->spectrumCalib = 1.5f;

    // A repeating ramp from 0 to 0.006, so neighbouring bins differ and a copy shifted by one bin
    // would show. Bin 13, checked below, holds 0.006.
    for (int k = 0; k < 2048; ++k)
        processor->publishedSpectrum[k] = 0.001f * (float) (k % 7);

    // The hold starts at full scale over a silent bin, so nothing lifts it and each tick shows the
    // bare fall: 1.0 times 10^(-0.4/20) is 0.95499.
    e.spectrumView.peakHold[100] = 1.0f;
    processor->publishedSpectrum[100] = 0.0f;
    tick();

    EXPECT_EQ (e.spectrumView.numBins, 2048);
    EXPECT_EQ (e.spectrumView.sampleRate, 96000.0);
    EXPECT_EQ (e.spectrumView.tiltDbPerOct, 2.0f);
    EXPECT_EQ (e.spectrumView.calDb, 1.5f);
    EXPECT_EQ (e.spectrumView.spectrum[13], processor->publishedSpectrum[13]);
    EXPECT_EQ (e.spectrumView.peakHold[13], processor->publishedSpectrum[13]) << "the live spectrum lifts the hold";
    EXPECT_FLOAT_EQ (e.spectrumView.peakHold[100], 0.95499259f);

    // Nine more ticks make ten in all: 10 times 0.4 dB is 4 dB, and 10^(-4/20) is about 0.631.
    tick (9);
    EXPECT_NEAR (e.spectrumView.peakHold[100], 0.631f, 0.0005f) << "-4 dB after ten ticks";
    EXPECT_NEAR (dbOf (e.spectrumView.peakHold[100]), -4.0f, 1.0e-3f);
}

TEST_F (EditorTimer, GoniometerIsCopiedOldestFirstAndKeptWhileItsLockIsBusy)
{
    auto& e = open();

    // Each sample carries its own index, negated on the right, so a value in the view tells which
    // ring position it came from and from which channel.
    for (int i = 0; i < 1024; ++i)
    {
        processor->gonioLeft[i] = (float) i;
        processor->gonioRight[i] = (float) -i;
    }

    processor->gonioWritePos = 1000; // the next sample to write, so the oldest
    tick();
    // View index i comes from ring position (1000 + i) modulo 1024: 0 reads 1000, 23 reads 1023,
    // 24 wraps to 0, and 1023 reads 999, the newest sample.
    EXPECT_EQ (e.stereoView.gonioCount, 1024);
    EXPECT_EQ (e.stereoView.gonioLeft[0], 1000.0f);
    EXPECT_EQ (e.stereoView.gonioLeft[23], 1023.0f);
    EXPECT_EQ (e.stereoView.gonioLeft[24], 0.0f);
    EXPECT_EQ (e.stereoView.gonioRight[1023], -999.0f);

    // The audio thread holds the lock: this tick keeps the last copy and does not wait.
    processor->gonioLeft[1000] = 55.0f;
    // Taken on the same thread that runs the tick. This works because the lock is not re-entrant:
    // the tick's own attempt fails just as it would against another thread.
    ASSERT_TRUE (processor->gonioLock.tryEnter());
    tick();
    processor->gonioLock.exit();
    EXPECT_EQ (e.stereoView.gonioLeft[0], 1000.0f);

    // With the lock free again the next tick picks up the change, so a missed copy costs one tick
    // of delay and nothing more.
    tick();
    EXPECT_EQ (e.stereoView.gonioLeft[0], 55.0f);
}

TEST_F (EditorTimer, SpectrumLockIsHeldOnlyForTheCopy)
{
    auto& e = open();
    processor->publishedSpectrum[5] = 0.25f;

    // Another thread holds the lock briefly, as the audio thread's publish does: the tick waits
    // for it, then copies, and leaves it free.
    processor->spectrumLock.enter();
    std::thread publisher (
        [this]
        {
            std::this_thread::sleep_for (std::chrono::milliseconds (20));
            // Written before the lock is released. A tick that did not wait would copy the 0.25
            // set earlier, so reading 0.5 afterwards proves it did.
            processor->publishedSpectrum[5] = 0.5f;
            processor->spectrumLock.exit();
        });
    tick();
    // Joined before any check. A std::thread destroyed while still joinable ends the program, so
    // nothing between its start and this line may return early.
    publisher.join();

    EXPECT_EQ (e.spectrumView.spectrum[5], 0.5f);
    EXPECT_TRUE (processor->spectrumLock.tryEnter()) << "released after the copy";
    processor->spectrumLock.exit();
}

TEST (StereoActivity, FiveHundredMillisecondsOnTheLinksClockUnlessFrozen)
{
    // The age is how long ago the signal was last active, in milliseconds. The stamp passed in is
    // 100000 minus the age, so an age of -50 gives 100050, later than the clock.
    struct Case
    {
        bool present, frozen;
        std::int64_t age;
        bool active;
    };

    // The limit is exclusive: 499 is active and 500 is not. Freezing lifts the age limit but does
    // not replace a present signal, as the frozen case without one shows.
    const Case cases[] = {
        { true, false, 0, true },     { true, false, 499, true }, { true, false, 500, false },
        { true, false, 9000, false }, { true, true, 9000, true }, { false, true, 0, false },
        { false, false, 0, false },   { true, false, -50, true }, // a stamp ahead of the clock
    };

    for (const auto& c : cases)
        EXPECT_EQ (editorui::stereoActive (c.present, c.frozen, 100000, 100000 - c.age), c.active)
            << c.present << c.frozen << " age " << c.age;
}

TEST_F (EditorTimer, StereoViewTurnsInactiveAndDropsItsAveragesAfterSilence)
{
    auto& e = open();
    processor->signalPresent = true;
    processor->stereoWidth = 0.5f;
    processor->stereoBalance = -0.2f;
    processor->stereoCorrelation = 0.8f;
    processor->lastActiveMs = relay::steadyNowMs();

    tick();
    EXPECT_TRUE (e.stereoView.active);
    EXPECT_EQ (e.stereoView.stereoBalance, -0.2f);
    EXPECT_TRUE (e.stereoView.avgValid);
    EXPECT_EQ (e.stereoView.avgWidth, 0.5f) << "the averages start from the current values";

    processor->stereoWidth = 1.5f;
    processor->stereoCorrelation = -0.2f;
    processor->lastActiveMs = relay::steadyNowMs(); // still playing, however slow the machine
    tick();
    // Each tick moves an average 0.011 of the way to the current value: width goes from 0.5 to
    // 0.511, correlation from 0.8 to 0.789.
    EXPECT_FLOAT_EQ (e.stereoView.avgWidth, 0.5f + (1.5f - 0.5f) * 0.011f);
    EXPECT_FLOAT_EQ (e.stereoView.avgCorrelation, 0.8f + (-0.2f - 0.8f) * 0.011f);

    // The host stopped calling the audio callback with the signal still marked present.
    processor->lastActiveMs = relay::steadyNowMs() - 600;
    tick();
    EXPECT_FALSE (e.stereoView.active);
    // Clearing the flag is what makes the averages start afresh: the next active tick takes the
    // current values instead of easing on from the old ones.
    EXPECT_FALSE (e.stereoView.avgValid);

    // The stamp is still at least 600 ms old, so only the freeze can turn the view active again.
    processor->freeze = true;
    tick();
    EXPECT_TRUE (e.stereoView.active) << "frozen with a signal: shown indefinitely";
    EXPECT_EQ (e.stereoView.avgWidth, 1.5f) << "restarted from the current values";

    processor->signalPresent = false;
    tick();
    EXPECT_FALSE (e.stereoView.active);
}

TEST_F (EditorTimer, MetersJumpUpFallSmoothlyAndLatchTheirNumbersEveryTenTicks)
{
    auto& e = open();
    auto& meter = e.dynamicsView;
    // The meters start at the -90 dB floor, which the first-tick figures below depend on.
    ASSERT_EQ (meter.peakFallDb[0], -90.0f);

    processor->peakLeft = 1.0f; // 0 dB
    processor->rmsLeft = 0.1f;  // -20 dB
    tick();
    EXPECT_EQ (meter.peakFallDb[0], 0.0f) << "up at once";
    EXPECT_EQ (meter.peakFallDb[1], -90.0f) << "silence reads the floor";
    // RMS covers 0.3 of the distance per tick in both directions. From -90 towards -20 that is 21
    // dB, giving -69.
    EXPECT_NEAR (meter.rmsSmoothDb[0], -90.0f + 70.0f * 0.3f, 1.0e-4f);
    EXPECT_EQ (meter.latchCounter, 1);

    processor->peakLeft = 0.0f;
    processor->rmsLeft = 0.0f;

    for (int t = 2; t <= 9; ++t)
    {
        tick();
        // The bar falls in a straight line in dB: about -0.87 at tick 2 and -6.93 at tick 9.
        EXPECT_NEAR (meter.peakFallDb[0], -0.8666667f * (float) (t - 1), 1.0e-4f) << "tick " << t;
        EXPECT_EQ (meter.heldPeakDb[0], -90.0f) << "numbers wait for the latch, tick " << t;
        EXPECT_EQ (meter.latchCounter, t);
    }

    // Kept from before the tenth tick because that tick smooths the RMS first and latches the
    // result afterwards.
    const float rmsBefore = meter.rmsSmoothDb[0];
    tick(); // the tenth
    EXPECT_EQ (meter.latchCounter, 0);
    // The bar has fallen to about -7.8 dB by now, yet the number reads 0: it comes from a separate
    // running maximum, which the latch then resets to the floor.
    EXPECT_EQ (meter.heldPeakDb[0], 0.0f) << "the loudest peak since the last latch";
    EXPECT_EQ (meter.runningPeakDb[0], -90.0f);
    EXPECT_NEAR (meter.heldRmsDb[0], rmsBefore + (-90.0f - rmsBefore) * 0.3f, 1.0e-4f) << "this tick's RMS";

    processor->peakLeft = 0.5f;
    tick (9);
    EXPECT_EQ (meter.heldPeakDb[0], 0.0f) << "kept until the next latch";
    // The tenth tick since the last latch. The running maximum was reset there, so the earlier 0
    // dB peak is gone and the number drops to about -6.02.
    tick();
    EXPECT_NEAR (meter.heldPeakDb[0], dbOf (0.5f), 1.0e-4f);
}

TEST_F (EditorTimer, LoudnessWordAssistAndLayoutFollowTheProcessor)
{
    auto& e = open();
    processor->momentaryLufs = -10.0f;
    processor->shortTermLufs = -11.0f;
    processor->integratedLufs = -12.0f;
    processor->loudnessRange = 5.0f;
    processor->truePeakMaxDb = -0.5f;
    processor->cbAssist = false;
    // Set after open(), so the flag has to reach the three views and the layout through the tick.
    processor->singleHud = true; // a restored project
    tick();

    EXPECT_EQ (e.dynamicsView.momentaryLufs, -10.0f);
    EXPECT_EQ (e.dynamicsView.shortTermLufs, -11.0f);
    EXPECT_EQ (e.dynamicsView.integratedLufs, -12.0f);
    EXPECT_EQ (e.dynamicsView.loudnessRange, 5.0f);
    EXPECT_EQ (e.dynamicsView.truePeakMaxDb, -0.5f);
    EXPECT_FALSE (e.dynamicsView.cbAssist);
    EXPECT_TRUE (e.spectrumView.singleHud && e.stereoView.singleHud && e.dynamicsView.singleHud);
    EXPECT_EQ (e.stereoView.getBounds(), juce::Rectangle<int> (0, 412, 520, 260));
}

TEST_F (EditorTimer, HiddenPagesKeepTheirLastValues)
{
    auto& e = open();
    processor->peakLeft = 1.0f;
    tick();
    e.setActiveTab (3);
    processor->peakLeft = 0.0f;
    processor->momentaryLufs = -5.0f;
    // On a visible feed page these five ticks would lower the bar by about 4.3 dB and copy the new
    // loudness. Here neither may happen.
    tick (5);
    EXPECT_EQ (e.dynamicsView.peakFallDb[0], 0.0f);
    EXPECT_EQ (e.dynamicsView.momentaryLufs, -120.0f);

    e.setActiveTab (0);
    tick();
    // One step down from 0, not six: the ballistics count ticks while the page is shown and do not
    // catch up on the time spent hidden.
    EXPECT_NEAR (e.dynamicsView.peakFallDb[0], -0.8666667f, 1.0e-4f) << "continues from where it stopped";
}

TEST_F (EditorTimer, SnapReadsSnapAgainSixtyTicksAfterASave)
{
    auto& e = open();
    e.snapButton.setButtonText ("Saved");
    e.snapFeedbackTicks = 60;
    // One tick short of the end, so the label must still stand. At 33 ms a tick, all sixty last
    // about two seconds.
    tick (59);
    EXPECT_EQ (e.snapButton.getButtonText(), "Saved");
    tick();
    EXPECT_EQ (e.snapButton.getButtonText(), "Snap");
    EXPECT_EQ (e.snapFeedbackTicks, 0);
}

//==============================================================================
TEST_F (EditorTimer, OverlayLoadsTheViewedGroupsFirstEightRelaysWithTheirKeysAndColours)
{
    processor->theme = 1; // NEON
    processor->selectedRelay = 4;
    processor->clashThresh = -9.0f;
    processor->spectrumTilt = 3.0f;
    processor->spectrumCalib = 2.0f;
    // The id lies above the signed 32-bit range, where a signed conversion would print it as -16
    // and give the track a different key.
    liveSlot (4, 1, 4294967280u, "Kick", 0.02f);
    liveSlot (4, 3, 7, "");
    liveSlot (4, 6, 8, "Hats");
    liveSlot (3, 0, 9, "Elsewhere");

    auto& e = open();
    e.spectrumView.floorDb = -72.0f; // the spectrum view's zoom is shared
    e.setActiveTab (1);
    tick();

    const auto& overlay = e.multiTrackView;
    ASSERT_EQ (overlay.tracks.size(), 3u);
    EXPECT_EQ (overlay.relayTrackCount, 3u);
    // The processor counts groups from 0 and the view shows them from 1, so selected relay 4 is
    // group 5. The relay in group index 3 must stay out.
    EXPECT_EQ (overlay.relayGroup, 5);
    EXPECT_EQ (overlay.clashThreshDb, -9.0f);
    EXPECT_EQ (overlay.tiltDbPerOct, 3.0f);
    EXPECT_EQ (overlay.calDb, 2.0f);
    EXPECT_EQ (overlay.floorDb, -72.0f);

    const auto& neon = vorn::themes::kThemes[1].colours;
    EXPECT_EQ (overlay.tracks[0].name, "Kick");
    EXPECT_EQ (overlay.tracks[0].key, "relay:4294967280") << "unsigned decimal";
    // Colour 0 belongs to the main curve even while that curve is off, so relays begin at colour 1
    // and keep their colours when it is switched on.
    EXPECT_EQ (overlay.tracks[0].colour, neon[1]);
    EXPECT_EQ (overlay.tracks[0].sampleRate, 48000.0);
    EXPECT_EQ (overlay.tracks[0].spectrum[100], 0.02f);
    EXPECT_FALSE (overlay.tracks[0].isMain);
    EXPECT_EQ (overlay.tracks[1].name, "Track 2") << "no name: its position";
    EXPECT_EQ (overlay.tracks[1].colour, neon[2]);
    EXPECT_EQ (overlay.tracks[2].name, "Hats");
    EXPECT_EQ (overlay.tracks[2].colour, neon[3]) << "by position in the snapshot, not slot";

    // A restored theme beyond the table colours as TIE-DYE, and the main curve comes first.
    processor->theme = 6;
    processor->mainCurve = true;
    processor->publishedSpectrum[10] = 0.3f;
    tick();
    ASSERT_EQ (overlay.tracks.size(), 4u);
    EXPECT_EQ (overlay.tracks[0].name, "Main");
    EXPECT_EQ (overlay.tracks[0].key, "main");
    EXPECT_TRUE (overlay.tracks[0].isMain);
    EXPECT_EQ (overlay.tracks[0].spectrum[10], 0.3f);
    EXPECT_EQ (overlay.tracks[0].colour, vorn::themes::kThemes[0].colours[0]);
    EXPECT_EQ (overlay.tracks[1].colour, vorn::themes::kThemes[0].colours[1]);
    // The main curve is not counted here, so this stays 3 while the track list has four entries.
    EXPECT_EQ (overlay.relayTrackCount, 3u);
}

TEST_F (EditorTimer, AFullGroupGivesNineTracksWithTheMainCurve)
{
    for (int j = 0; j < 8; ++j)
        liveSlot (0, j, 100 + (std::uint32_t) j, "Relay");

    processor->mainCurve = true;
    auto& e = open();
    e.setActiveTab (1);
    tick();
    EXPECT_EQ (e.multiTrackView.tracks.size(), 9u);
    // The main curve takes colour 0 and the eight relays 1 to 8, so a theme needs at least nine
    // colours.
    EXPECT_EQ (e.multiTrackView.tracks[8].colour, vorn::themes::kThemes[0].colours[8]);
}

TEST_F (EditorTimer, FrozenOverlayKeepsItsTracksButLoadsWhenEmptyAndWhenForced)
{
    auto& e = open();
    e.setActiveTab (1);
    processor->freeze = true;
    liveSlot (0, 0, 1, "Kick");
    tick();
    ASSERT_EQ (e.multiTrackView.tracks.size(), 1u) << "a first load still fills a frozen overlay";

    liveSlot (0, 1, 2, "Snare");
    tick (3);
    EXPECT_EQ (e.multiTrackView.tracks.size(), 1u) << "frozen: kept";

    e.refreshMultiTrack (true);
    EXPECT_EQ (e.multiTrackView.tracks.size(), 2u) << "forced";

    processor->freeze = false;
    // Freeing the slot takes the relay out at the next unfrozen reload. Snare becomes first in the
    // snapshot and changes from colour 2 to colour 1.
    shm.slot (0, 0).state = relay::kSlotFree;
    tick();
    ASSERT_EQ (e.multiTrackView.tracks.size(), 1u);
    EXPECT_EQ (e.multiTrackView.tracks[0].name, "Snare");
    EXPECT_EQ (e.multiTrackView.tracks[0].colour, vorn::themes::kThemes[0].colours[1]) << "moved up a colour";
}

TEST_F (EditorTimer, OverlayRepaintsOnEveryReloadEvenWithNothingToShow)
{
    auto& e = open();
    e.setActiveTab (1);
    auto& spy = spyOnRepaints();
    tick();
    EXPECT_TRUE (e.multiTrackView.tracks.empty());
    EXPECT_TRUE (spy.asked (e.multiTrackView.getBounds()));
}

TEST_F (EditorTimer, HiddenTracksStayHiddenAcrossReloads)
{
    liveSlot (0, 0, 1, "Kick");
    liveSlot (0, 1, 2, "Snare");
    auto& e = open();
    e.setActiveTab (1);
    tick();
    // Hiding is remembered by key, not by position or in the track itself, because a reload fills
    // the track list again and takes each track's visibility from this set.
    e.multiTrackView.hiddenKeys.insert ("relay:2");
    tick();
    ASSERT_EQ (e.multiTrackView.tracks.size(), 2u);
    EXPECT_TRUE (e.multiTrackView.tracks[0].visible);
    EXPECT_FALSE (e.multiTrackView.tracks[1].visible);
}

TEST_F (EditorTimer, NamesFromOtherProcessesShowSanely)
{
    // Exactly 64 bytes with no NUL, the last character (two bytes) cut after its first byte.
    auto& slot = liveSlot (0, 0, 1, "");
    std::memset (slot.trackName, 'a', 63);
    // The first byte of a two-byte UTF-8 character fills the last place, so the array has no
    // terminator and a reader must stop at its size.
    slot.trackName[63] = '\xc3';
    liveSlot (0, 1, 2, "Lead\x01Vox\n");
    liveSlot (0, 2, 3, "\t\t");

    auto& e = open();
    e.setActiveTab (1);
    tick();
    const auto& tracks = e.multiTrackView.tracks;
    ASSERT_EQ (tracks.size(), 3u);
    EXPECT_EQ (tracks[0].name, juce::String::repeatedString ("a", 63)) << "cut at the last whole character";
    // Control characters become spaces, one for one. A name of nothing but tabs is then blank and
    // is replaced by its position, as an empty one is.
    EXPECT_EQ (tracks[1].name, "Lead Vox ");
    EXPECT_EQ (tracks[2].name, "Track 3");
}

//==============================================================================
TEST_F (EditorTimer, RelayNamesAreRebuiltOnlyWhenOneChanges)
{
    auto& e = open();
    e.setActiveTab (1);
    tick();

    // Untouched while every text matches: not even the selection is reset.
    e.relayGroupBox.setSelectedId (6, juce::dontSendNotification);
    tick (3);
    // Id 6 disagrees with the processor's group 0 on purpose. Its survival shows that the ticks
    // did not rebuild the box.
    EXPECT_EQ (e.relayGroupBox.getSelectedId(), 6);

    {
        const juce::ScopedLock lock (processor->stateLock);
        processor->relayNames[1] = " Keys ";
    }

    tick();
    // The name is trimmed for display, and the number in front is the group index plus one.
    EXPECT_EQ (e.relayGroupBox.getItemText (1), "2: Keys");
    EXPECT_EQ (e.relayGroupBox.getNumItems(), 8);
    EXPECT_EQ (e.relayGroupBox.getSelectedId(), 1) << "rebuilt: the processor's group again";
    // A notification would have run the box's handler, which could write the box's choice back
    // over the processor's group.
    EXPECT_EQ (processor->selectedRelay.load(), 0) << "without notification";
}

TEST_F (EditorTimer, AHugeGroupNameGivesTheBoxOnlyWhatItCanShow)
{
    // A restored state can hold a name of any length; the box draws its text on every paint.
    const auto huge = juce::String::repeatedString ("Drums", 2 << 20); // 10 MB
    {
        const juce::ScopedLock lock (processor->stateLock);
        processor->relayNames[0] = huge;
    }

    auto& e = open();
    e.setActiveTab (1);
    tick();

    // The limit applies to the name before the number is put in front, so the whole item is three
    // characters longer than kMaxNameLength.
    const auto shown = "1: " + huge.substring (0, vorn::kMaxNameLength);
    EXPECT_EQ (e.relayGroupBox.getItemText (0), shown);
    EXPECT_EQ (e.relayGroupBox.getText(), shown) << "the text the box lays out";
    EXPECT_EQ (processor->relayNames[0], huge) << "stored as it is";
}

TEST_F (EditorTimer, SettingsPageFollowsTheProcessorWithoutNotification)
{
    auto& e = open();
    e.setActiveTab (3);
    auto& spy = spyOnRepaints();

    processor->smoothing = 0.6f;
    processor->theme = 2;
    processor->labelStyle = 1;
    processor->cbAssist = false;
    tick();

    EXPECT_NEAR (e.smoothingSlider.getValue(), 0.6, 1.0e-9);
    // Item ids start at 1 because JUCE keeps 0 for no selection, so theme 2 is item 3.
    EXPECT_EQ (e.themeBox.getSelectedId(), 3);
    EXPECT_TRUE (spy.wholeComponent) << "the swatches change with the theme";
    EXPECT_TRUE (e.calloutButton.getToggleState());
    EXPECT_EQ (e.multiTrackView.labelStyle, 1);
    EXPECT_FALSE (e.cbAssistToggle.getToggleState());

    // A value within 0.001 of the slider is left alone; a theme past the table shows item 1.
    processor->smoothing = 0.6005f;
    processor->theme = 7;
    tick();
    // 0.6005 is only 0.0005 away from the slider's 0.6, so the slider does not move.
    EXPECT_NEAR (e.smoothingSlider.getValue(), 0.6, 1.0e-9);
    EXPECT_EQ (e.themeBox.getSelectedId(), 1);
    // Item 1 stands for theme 0. Had selecting it run the handler, the restored 7 would have been
    // overwritten. The smoothing below keeps its exact 0.6005 in the same way.
    EXPECT_EQ (processor->theme.load(), 7) << "no handler ran";
    EXPECT_EQ (processor->smoothing.load(), 0.6005f);
}

// Apply: the five-second measurement and its count-down, the averages it takes, the gains it
// writes, and everything that ends it or leaves nothing to write. Time is the test's: it moves
// the measurement's deadline and ticks the editor itself.
#include "MixerPageFixture.h"

#include <functional>

using editortest::click;
using mixerpagetest::kPage;
using mixerpagetest::MixerPageFixture;

namespace
{
constexpr float kNone = -120.0f;
constexpr std::uint32_t kKickId = 11;
constexpr std::uint32_t kVocalId = 22;

// The worked example's pair in group 0: a kick (House profile -3 dB) in slot 1 and a lead
// vocal (-6 dB) in slot 5, with silent spectra so that no band clash moves the suggestions.
class MixerMeasure : public MixerPageFixture
{
protected:
    void SetUp() override
    {
        MixerPageFixture::SetUp();
        liveSlot (0, 1, kKickId, "Kick", 0.0f);
        liveSlot (0, 5, kVocalId, "Lead Vocal", 0.0f);
    }

    relay::RelaySlot& kick() const { return shm.slot (0, 1); }
    relay::RelaySlot& vocal() const { return shm.slot (0, 5); }

    // The two relays publish these levels, one pair per tick; the last tick is the one at which
    // the five seconds are over.
    void measure (const std::vector<std::pair<float, float>>& levels) const
    {
        click (editor->applyButton);
        ASSERT_TRUE (editor->measuring);

        for (std::size_t t = 0; t < levels.size(); ++t)
        {
            publish (kick(), levels[t].first);
            publish (vocal(), levels[t].second);

            if (t + 1 < levels.size())
                tickWithRemaining (2500.0);
            else
                tickAtDeadline();
        }
    }

    static void publish (relay::RelaySlot& slot, float level)
    {
        slot.shortTermLufs = level;
        slot.lastUpdateMs = relay::steadyNowMs();
    }

    bool untouched (float kickGain, float vocalGain) const
    {
        return kick().targetGainDb == kickGain && vocal().targetGainDb == vocalGain;
    }

    std::unique_ptr<CalyxaAudioProcessor> otherHub;
};
} // namespace

TEST_F (MixerMeasure, ApplyMeasuresForFiveSecondsCountingDown)
{
    processor->selectedGenre = 2;
    auto& e = openPage();

    const double before = juce::Time::getMillisecondCounterHiRes();
    click (e.applyButton);
    const double after = juce::Time::getMillisecondCounterHiRes();
    ASSERT_TRUE (e.measuring);
    EXPECT_GE (e.measureDeadlineMs, before + 5000.0);
    EXPECT_LE (e.measureDeadlineMs, after + 5000.0);
    EXPECT_EQ (e.applyButton.getButtonText(), "Measuring 5s");
    EXPECT_EQ (e.measureGroup, 0);
    EXPECT_EQ (e.measureGenre, 2);

    // A second click while measuring starts nothing new.
    const double deadline = e.measureDeadlineMs;
    tick();
    click (e.applyButton);
    EXPECT_EQ (e.measureDeadlineMs, deadline);
    EXPECT_EQ (e.measureSums.at (kKickId).count, 1);

    const struct
    {
        double remainingMs;
        const char* text;
    } countDown[] = { { 4800.0, "Measuring 5s" }, { 3900.0, "Measuring 4s" }, { 2500.0, "Measuring 3s" },
                      { 1100.0, "Measuring 2s" }, { 700.0, "Measuring 1s" },  { 5.0, "Measuring 1s" } };

    for (const auto& c : countDown)
    {
        tickWithRemaining (c.remainingMs);
        EXPECT_TRUE (e.measuring) << c.remainingMs;
        EXPECT_EQ (e.applyButton.getButtonText(), c.text) << c.remainingMs;
    }

    tickAtDeadline();
    EXPECT_FALSE (e.measuring);
    EXPECT_EQ (e.applyButton.getButtonText(), "Apply");
    EXPECT_TRUE (e.measureSums.empty());
}

// The group and genre are those of the moment Apply was clicked.
TEST_F (MixerMeasure, MeasurementKeepsTheGroupAndGenreItStartedWith)
{
    auto& e = openPage();
    publish (kick(), -9.0f);
    publish (vocal(), -14.0f);
    click (e.applyButton);
    processor->selectedRelay = 3;
    processor->selectedGenre = 1; // Hip-Hop/R&B would put the vocal on top
    tickWithRemaining (2000.0);
    ASSERT_EQ (e.measureSums.size(), 2u);

    tickAtDeadline();
    EXPECT_EQ (kick().targetGainDb, -1.0f) << "House, as when Apply was clicked";
    EXPECT_EQ (vocal().targetGainDb, 1.0f);
}

TEST_F (MixerMeasure, GainsComeFromTheAveragesOfTheMeasuredTicks)
{
    // House: kick profile -3, vocal -6. Levels above -119 count, others are left out.
    const struct
    {
        const char* what;
        std::vector<std::pair<float, float>> levels;
        float kickBefore, vocalBefore;
        bool lockVocal;
        float kickAfter, vocalAfter;
    } cases[] = {
        // Averages -9 and -14 at unity: offset -7, targets -10 and -13, changes -1 and +1.
        { "worked example",
          { { -8.0f, -14.0f }, { kNone, -14.0f }, { -10.0f, -119.0f }, { -119.0f, kNone } },
          0.0f,
          0.0f,
          false,
          -1.0f,
          1.0f },
        // The final snapshot's levels are no average: the measured ticks decide.
        { "final tick silent", { { -9.0f, -14.0f }, { kNone, kNone } }, 0.0f, 0.0f, false, -1.0f, 1.0f },
        // Vocal at +11 dB measured at -30 (-41 at unity): offset ((-9 - 41) - (-9)) / 2 = -20.5,
        // targets -23.5 and -26.5; the kick's -14.5 is limited to -12, the vocal's 11 + 3.5 to 12.
        { "limits", { { -9.0f, -30.0f } }, 0.0f, 11.0f, false, -12.0f, 12.0f },
        // A locked vocal keeps its gain; the kick still moves. The vocal's +4 dB puts it at -18
        // at unity: offset ((-9 - 18) - (-9)) / 2 = -9, kick target -12, change -3.
        { "locked", { { -9.0f, -14.0f } }, 0.0f, 4.0f, true, -3.0f, 4.0f },
        // A kick at +4 dB measuring -5 is at -9 at unity: the same targets, a change of -5, and
        // a new gain of 4 - 5.
        { "current gain added", { { -5.0f, -14.0f } }, 4.0f, 0.0f, false, -1.0f, 1.0f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        auto& e = openPage();
        kick().targetGainDb = c.kickBefore;
        vocal().targetGainDb = c.vocalBefore;

        if (c.lockVocal)
            e.mixerView.onToggleLock (kVocalId);

        measure (c.levels);
        EXPECT_FALSE (e.measuring);
        EXPECT_EQ (kick().targetGainDb, c.kickAfter);
        EXPECT_EQ (vocal().targetGainDb, c.vocalAfter);
        EXPECT_EQ (e.applyButton.getButtonText(), "Apply");
        EXPECT_TRUE (processor->autoMix.load()) << "a written gain switches auto-mix on";
        EXPECT_TRUE (holdsLease());
        EXPECT_TRUE (e.autoMixButton.getToggleState());
        EXPECT_EQ (e.autoMixButton.getButtonText(), "Auto: On");

        // Back to where the next case starts: auto-mix off, every gain at unity.
        click (e.autoMixButton);
        editor.reset();
    }
}

TEST_F (MixerMeasure, NothingMeasuredAsksForAudioAndLeavesAutoMixAlone)
{
    for (const bool autoMixBefore : { false, true })
    {
        SCOPED_TRACE (autoMixBefore ? "auto-mix on" : "auto-mix off");
        auto& e = openPage();

        if (autoMixBefore)
            click (e.autoMixButton);

        kick().targetGainDb = 2.0f;
        measure ({ { kNone, -119.0f }, { -119.0f, kNone }, { kNone, kNone } });
        EXPECT_EQ (e.applyButton.getButtonText(), "Play audio first");
        EXPECT_FALSE (e.measuring);
        EXPECT_EQ (processor->autoMix.load(), autoMixBefore);
        EXPECT_EQ (header().autoMixActive.load(), autoMixBefore ? 1u : 0u);
        EXPECT_TRUE (untouched (2.0f, 0.0f));

        // It stays until the next Apply starts.
        tick (3);
        EXPECT_EQ (e.applyButton.getButtonText(), "Play audio first");
        click (e.applyButton);
        EXPECT_EQ (e.applyButton.getButtonText(), "Measuring 5s");
        closeAndSwitchOff();
    }
}

TEST_F (MixerMeasure, TabChangeManualModeAndAutoOffEndItWithoutWriting)
{
    const struct
    {
        const char* what;
        void (*end) (CalyxaAudioProcessorEditor&);
        bool autoMixAfter;
    } cases[] = {
        { "another tab", [] (CalyxaAudioProcessorEditor& e) { e.setActiveTab (1); }, false },
        { "the same tab again", [] (CalyxaAudioProcessorEditor& e) { e.setActiveTab (kPage); }, false },
        { "MANUAL mode", [] (CalyxaAudioProcessorEditor& e) { click (e.manualModeButton); }, true },
        { "Auto on, then off",
          [] (CalyxaAudioProcessorEditor& e)
          {
              click (e.autoMixButton);
              EXPECT_TRUE (e.measuring) << "switching auto-mix on goes on measuring";
              click (e.autoMixButton);
          },
          false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        auto& e = openPage();
        click (e.applyButton);
        tickWithRemaining (3000.0);
        ASSERT_EQ (e.measureSums.size(), 2u);

        c.end (e);
        EXPECT_FALSE (e.measuring);
        EXPECT_EQ (e.applyButton.getButtonText(), "Apply");
        EXPECT_EQ (processor->autoMix.load(), c.autoMixAfter);

        tickAtDeadline();
        tick();
        EXPECT_TRUE (untouched (0.0f, 0.0f)) << "nothing written";
        EXPECT_EQ (e.applyButton.getButtonText(), "Apply");

        closeAndSwitchOff();
    }
}

// When no relay takes a gain, auto-mix stays as it was and the button says that nothing was
// applied, not "Auto: On" over relays that kept their gains.
TEST_F (MixerMeasure, NothingWrittenIsReportedAndLeavesAutoMixOff)
{
    const struct
    {
        const char* what;
        std::function<void()> before;
    } cases[] = {
        { "another hub holds the lease", [this] { otherHub = anotherHubWithTheLease(); } },
        { "both relays left before the end",
          [this]
          {
              kick().state = relay::kSlotFree;
              vocal().state = relay::kSlotFree;
          } },
        { "both relays locked",
          [this]
          {
              editor->mixerView.onToggleLock (kKickId);
              editor->mixerView.onToggleLock (kVocalId);
          } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        auto& e = openPage();
        liveSlot (0, 1, kKickId, "Kick", 0.0f);
        liveSlot (0, 5, kVocalId, "Lead Vocal", 0.0f);
        click (e.applyButton);
        tickWithRemaining (2000.0);
        kick().shortTermLufs = kNone;
        vocal().shortTermLufs = kNone;
        c.before();

        tickAtDeadline();
        EXPECT_FALSE (e.measuring);
        EXPECT_EQ (e.applyButton.getButtonText(), "Nothing applied");
        EXPECT_FALSE (processor->autoMix.load());
        EXPECT_FALSE (e.autoMixButton.getToggleState());
        EXPECT_EQ (e.autoMixButton.getButtonText(), "Auto: Off");
        EXPECT_TRUE (untouched (0.0f, 0.0f));

        tick();
        EXPECT_EQ (e.autoMixButton.getButtonText(), "Auto: Off");
        editor.reset();
        otherHub.reset();
    }
}

// Once the other hub lets go, the same Apply writes and switches auto-mix on.
TEST_F (MixerMeasure, ApplyWritesOnceTheOtherHubLetsGo)
{
    otherHub = anotherHubWithTheLease();
    auto& e = openPage();
    measure ({ { -9.0f, -14.0f } });
    ASSERT_EQ (e.applyButton.getButtonText(), "Nothing applied");

    otherHub->autoMix = false;
    otherHub->pushAutoMixState();
    measure ({ { -9.0f, -14.0f } });
    EXPECT_EQ (e.applyButton.getButtonText(), "Apply");
    EXPECT_TRUE (untouched (-1.0f, 1.0f));
    EXPECT_TRUE (processor->autoMix.load());
    EXPECT_TRUE (holdsLease());
}

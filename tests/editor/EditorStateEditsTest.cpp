// Every edit of a saved setting tells the host that the project changed, once, so that quitting
// asks to save it; edits that leave the saved state as it was, ticks and restores tell nothing.
#include "EditorFixture.h"

#include "tests/support/StateChangeCounter.h"

#include <functional>

using editortest::choose;
using editortest::click;
using editortest::drag;
using editortest::EditorFixture;
using testsupport::StateChangeCounter;

namespace
{
class EditorStateEdits : public EditorFixture
{
protected:
    juce::MemoryBlock saved() const
    {
        juce::MemoryBlock bytes;
        processor->getStateInformation (bytes);
        return bytes;
    }

    // Every page once, each for a second of ticks.
    void tickEveryPage (CalyxaAudioProcessorEditor& e) const
    {
        for (int tab : { e.kSingleChannelTab, e.kMultiTrackTab, e.kSettingsTab })
        {
            e.setActiveTab (tab);
            tick (30);
        }
    }
};

using Action = std::function<void (CalyxaAudioProcessorEditor&)>;

struct EditCase
{
    const char* what;
    Action edit;
    int reports;   // 1 when the edit changes the saved state, else 0
    Action repeat; // the same value arriving again, where a control can deliver it twice
};
} // namespace

TEST_F (EditorStateEdits, EachEditOfASavedSettingReportsOnceAndTheSameValueNothing)
{
    const EditCase cases[] = {
        { "theme", [] (auto& e) { choose (e.themeBox, 3); }, 1, [] (auto& e) { e.themeBox.onChange(); } },
        { "smoothing",
          [] (auto& e) { drag (e.smoothingSlider, 0.45); },
          1,
          [] (auto& e) { e.smoothingSlider.onValueChange(); } },
        { "tilt",
          [] (auto& e) { e.spectrumView.onTiltChanged (1.5f); },
          1,
          [] (auto& e) { e.spectrumView.onTiltChanged (1.5f); } },
        { "calibration",
          [] (auto& e) { e.spectrumView.onCalChanged (-3.5f); },
          1,
          [] (auto& e) { e.spectrumView.onCalChanged (-3.5f); } },
        { "label style", [] (auto& e) { click (e.calloutButton); }, 1, [] (auto& e) { click (e.calloutButton); } },
        { "colour-blind words",
          [] (auto& e) { click (e.cbAssistToggle); },
          1,
          [] (auto& e) { e.cbAssistToggle.onClick(); } },
        { "main curve", [] (auto& e) { click (e.mainCurveToggle); }, 1, [] (auto& e) { e.mainCurveToggle.onClick(); } },
        { "viewed relay group",
          [] (auto& e) { choose (e.relayGroupBox, 6); },
          1,
          [] (auto& e) { e.relayGroupBox.onChange(); } },
        { "clash threshold",
          [] (auto& e) { drag (e.clashSlider, -20.0); },
          1,
          [] (auto& e) { e.clashSlider.onValueChange(); } },
        { "view toggle", [] (auto& e) { e.spectrumView.onToggleView(); }, 1, nullptr },
        { "Chips while Chips is on", [] (auto& e) { click (e.chipsButton); }, 0, nullptr },
        { "Freeze (not saved)", [] (auto& e) { click (e.freezeButton); }, 0, nullptr },
        { "loudness RESET (not saved)", [] (auto& e) { e.dynamicsView.onReset(); }, 0, nullptr },
        { "Show all (not saved)", [] (auto& e) { click (e.showAllButton); }, 0, nullptr },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        processor = shm.make<CalyxaAudioProcessor>();
        auto& e = open();
        StateChangeCounter changes (*processor);
        const auto before = saved();

        c.edit (e);
        EXPECT_EQ (changes.take(), c.reports);
        EXPECT_EQ (saved() != before, c.reports == 1) << "reported exactly when the saved state changed";

        if (c.repeat)
        {
            const auto edited = saved();
            c.repeat (e);
            EXPECT_EQ (changes.take(), 0) << "the same value again";
            EXPECT_EQ (saved(), edited);
        }

        tickEveryPage (e);
        EXPECT_EQ (changes.count(), 0) << "ticks after the edit";
        EXPECT_EQ (changes.offMessageThread(), 0);
        editor.reset();
    }
}

// A restored project changes every setting behind the editor's back; the controls follow it on
// the next ticks without telling the host anything, as the host already holds that state.
TEST_F (EditorStateEdits, TicksAndRestoresReportNothing)
{
    auto& e = open();
    StateChangeCounter changes (*processor);
    tickEveryPage (e);
    EXPECT_EQ (changes.count(), 0) << "ticks with nothing changed";

    const auto other = shm.make<CalyxaAudioProcessor>();
    other->theme = 2;
    other->smoothing = 0.3f;
    other->spectrumTilt = 3.0f;
    other->spectrumCalib = 2.0f;
    other->labelStyle = 1;
    other->cbAssist = false;
    other->mainCurve = true;
    other->selectedRelay = 4;
    other->clashThresh = -24.0f;
    other->singleHud = true;
    other->relayNames[4] = "Drums";
    juce::MemoryBlock project;
    other->getStateInformation (project);

    processor->setStateInformation (project.getData(), (int) project.getSize());
    EXPECT_EQ (changes.count(), 0) << "the restore itself";

    tickEveryPage (e);
    EXPECT_EQ (e.themeBox.getSelectedId(), 3) << "the controls followed the restore";
    EXPECT_EQ (e.relayGroupBox.getSelectedId(), 5);
    EXPECT_EQ (e.relayGroupBox.getItemText (4), "5: Drums");
    EXPECT_EQ (changes.count(), 0) << "ticks after the restore";
}

// The beta notice in front of the first switch-on and the first Apply of a project: its texts
// and buttons, what accepting it does, and every way of not accepting it. The notice is an
// AlertWindow, which needs a display; keys are handed to it directly, so nothing depends on
// which window holds the keyboard focus.
#include "MixerPageFixture.h"

#include "editor/EditorText.h"
#include "tests/editor/DialogSupport.h"
#include "tests/support/DesktopWindow.h"

#include <functional>

using editortest::click;
using editortest::deliverMessages;
using mixerpagetest::kPage;
using mixerpagetest::MixerPageFixture;

namespace
{
const juce::String kTitle{ "Auto-Mixer  [BETA]" };
// Compared word for word with betaNoticeMessage (12), so the 12 dB in the text must be the number
// passed there.
const juce::String kMessage{
    "The Auto-Mixer is a beta feature, and the only part of Veltrix that changes your audio.\n\n"
    "Switching it on lets Veltrix adjust the gain of every track that has an Veltrix Relay on it, by up to 12 dB, "
    "using its own loudness and balance analysis.\n\n"
    "It is off by default and its suggested levels are still being tuned. Nothing is written to your project; "
    "switching Auto off returns every track to unity."
};

// Reaches the notice through the editor's activeDialog and offers ways to answer it. Dialogs close
// through the message loop, so each helper or test that ends one has to run messages before it
// looks at the outcome.
class MixerNotice : public MixerPageFixture
{
protected:
    // The base goes first, so that dialogs dismissed during its teardown are still deleted by the
    // messages delivered after it.
    void TearDown() override
    {
        MixerPageFixture::TearDown();
        deliverMessages(); // dismissed dialogs are deleted asynchronously
    }

    // Needs an open editor, and gives null once the dialog has been deleted. Ask again after
    // running messages, since an earlier raw pointer may be dangling.
    juce::AlertWindow* notice() const { return editor->activeDialog.getComponent(); }

    static std::vector<juce::TextButton*> buttonsOf (juce::AlertWindow& dialog)
    {
        return editortest::childrenOfType<juce::TextButton> (dialog);
    }

    // Clicks the notice's button that reads `text` and waits until the notice has gone.
    void answer (const juce::String& text) const
    {
        // A fatal failure leaves only this helper; the calling test carries on.
        ASSERT_NE (notice(), nullptr);

        // triggerClick posts the click and does not run it here, so the dialog and its button list
        // stay valid during the loop. The click takes effect in the message loop below.
        for (auto* button : buttonsOf (*notice()))
            if (button->getButtonText() == text)
                button->triggerClick();

        ASSERT_TRUE (testsupport::runMessageLoopUntil ([this] { return notice() == nullptr; }));
    }

    // The acknowledgement must be off too, otherwise declining once would count as consent and the
    // next switch-on would skip the notice.
    void expectAutoMixOff() const
    {
        EXPECT_FALSE (processor->autoMix.load());
        EXPECT_FALSE (processor->autoMixAck.load());
        EXPECT_FALSE (editor->autoMixButton.getToggleState());
        EXPECT_EQ (editor->autoMixButton.getButtonText(), "Auto: Off");
        EXPECT_TRUE (leaseIsFree());
    }
};
} // namespace

TEST_F (MixerNotice, FirstSwitchOnShowsTheNoticeAndAcceptingSwitchesAutoMixOn)
{
    // Passing false leaves the project without an acknowledgement; with the default the notice
    // would not appear.
    auto& e = openPage (false);
    click (e.autoMixButton);

    auto* d = notice();
    ASSERT_NE (d, nullptr);
    EXPECT_EQ (d->getParentComponent(), &e);
    EXPECT_TRUE (d->isCurrentlyModal());
    EXPECT_EQ (d->getName(), kTitle);
    EXPECT_EQ (editorui::betaNoticeTitle(), kTitle);
    EXPECT_EQ (editorui::betaNoticeMessage (12), kMessage); // the dialog keeps its text to itself
    editortest::expectCentred (*d, e);

    const auto buttons = buttonsOf (*d);
    ASSERT_EQ (buttons.size(), 2u);
    EXPECT_EQ (buttons[0]->getButtonText(), "Enable Auto-Mixer");
    EXPECT_EQ (buttons[0]->getCommandID(), 1);
    EXPECT_EQ (buttons[1]->getButtonText(), "Cancel");
    EXPECT_EQ (buttons[1]->getCommandID(), 0);

    // Enabling something that changes audio must not happen by a stray key. Escape still ends the
    // notice, but through the dialog and not through a button shortcut, as the Escape case in the
    // next test shows.
    for (auto* b : buttons)
        for (int key : { juce::KeyPress::returnKey, juce::KeyPress::escapeKey, juce::KeyPress::spaceKey })
            EXPECT_FALSE (b->isRegisteredForShortcut (juce::KeyPress (key))) << b->getButtonText();

    // Return picks neither button.
    editortest::press (*d, juce::KeyPress::returnKey);
    // Gives a dismissal time to take effect, so that finding the same dialog afterwards means
    // something.
    deliverMessages();
    EXPECT_EQ (notice(), d);

    // Nothing is switched on while the notice waits.
    tick();
    EXPECT_FALSE (processor->autoMix.load());
    EXPECT_TRUE (leaseIsFree());

    answer ("Enable Auto-Mixer");
    EXPECT_TRUE (processor->autoMixAck.load()) << "saved with the project";
    EXPECT_TRUE (processor->autoMix.load());
    // Accepting does the whole switch-on in one go: flag, lease and button all follow without
    // another click or tick.
    EXPECT_TRUE (holdsLease());
    EXPECT_TRUE (e.autoMixButton.getToggleState());
    EXPECT_EQ (e.autoMixButton.getButtonText(), "Auto: On");

    // Once accepted, never again in this project.
    click (e.autoMixButton);
    // The first click switched auto-mix off; this one is a new switch-on, the moment at which the
    // notice would return if the acknowledgement were not remembered.
    click (e.autoMixButton);
    EXPECT_EQ (notice(), nullptr);
    EXPECT_TRUE (processor->autoMix.load());
}

TEST_F (MixerNotice, EveryOtherEndOfTheNoticeLeavesAutoMixOff)
{
    // The actions are built before any editor is open, so they capture the fixture and look up the
    // notice only when they run.
    const struct
    {
        const char* what;
        std::function<void()> dismiss;
    } cases[] = {
        { "Cancel", [this] { answer ("Cancel"); } },
        { "Escape",
          [this]
          {
              editortest::press (*notice(), juce::KeyPress::escapeKey);
              ASSERT_TRUE (testsupport::runMessageLoopUntil ([this] { return notice() == nullptr; }));
          } },
        { "a newer dialog",
          [this]
          {
              // notice() follows activeDialog, which may point to the newer dialog by then.
              // Waiting for it to become null could miss the end of the first one, so that one is
              // tracked by itself.
              juce::Component::SafePointer<juce::AlertWindow> first (notice());
              editor->showNotice ("Screenshot not saved", "Something else");
              ASSERT_TRUE (testsupport::runMessageLoopUntil ([&] { return first == nullptr; }));
          } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        auto& e = openPage (false);
        click (e.autoMixButton);
        ASSERT_NE (notice(), nullptr);
        EXPECT_TRUE (e.autoMixButton.getToggleState()) << "the click flipped it";

        c.dismiss();
        // The click had already flipped the toggle, so declining has to set the button back as
        // well as leave the flags alone.
        expectAutoMixOff();
        // Each case starts with a new editor. The messages after it clear away dialogs that are
        // still waiting for deletion, such as the newer one of the last case.
        editor.reset();
        deliverMessages();
    }
}

TEST_F (MixerNotice, ClosingTheEditorWithTheNoticeOpenRunsNothing)
{
    // Both buttons lead to the notice and each has its own action on acceptance, so neither may
    // run when the editor goes away.
    for (const bool fromApply : { false, true })
    {
        SCOPED_TRACE (fromApply ? "Apply" : "Auto");
        auto& e = openPage (false);
        click (fromApply ? e.applyButton : e.autoMixButton);
        // Watches the dialog independently, because notice() reads through the editor and cannot
        // be called once that is reset.
        juce::Component::SafePointer<juce::AlertWindow> d (notice());
        ASSERT_NE (d, nullptr);

        editor.reset();
        ASSERT_TRUE (testsupport::runMessageLoopUntil ([&] { return d == nullptr; }));
        EXPECT_FALSE (processor->autoMix.load());
        EXPECT_FALSE (processor->autoMixAck.load());
        EXPECT_TRUE (leaseIsFree());
    }
}

TEST_F (MixerNotice, ApplyAsksFirstThenMeasuresAtOnceEveryLaterTime)
{
    auto& e = openPage (false);

    click (e.applyButton);
    ASSERT_NE (notice(), nullptr);
    EXPECT_FALSE (e.measuring);
    // Cancelling must neither start the measurement nor record consent, so the next click on Apply
    // asks again.
    answer ("Cancel");
    EXPECT_FALSE (e.measuring);
    EXPECT_EQ (e.applyButton.getButtonText(), "Apply");
    EXPECT_FALSE (processor->autoMixAck.load());

    click (e.applyButton);
    answer ("Enable Auto-Mixer");
    EXPECT_TRUE (processor->autoMixAck.load());
    // Accepting goes straight on to the measurement that was asked for; no second click is needed.
    EXPECT_TRUE (e.measuring);
    EXPECT_EQ (e.applyButton.getButtonText(), "Measuring 5s");
    EXPECT_FALSE (processor->autoMix.load()) << "only written gains switch auto-mix on";

    // Choosing even the same tab ends a measurement. Without this the next click would do nothing,
    // since Apply ignores clicks while measuring, and the checks below would pass on the old
    // measurement.
    e.setActiveTab (kPage); // ends it
    click (e.applyButton);
    EXPECT_EQ (notice(), nullptr);
    EXPECT_TRUE (e.measuring);
}

// The editor's dialogs and the Snap button's save dialog, which need a display (their windows
// start life on the desktop): one dialog at a time, cancel by replacement or by closing the
// editor, the rename, and screenshots written, refused or dropped. Keys are handed to the
// dialogs directly and the mouse goes through the editor's own window, so nothing depends on
// which window holds the keyboard focus.
#include "DialogSupport.h"
#include "EditorFixture.h"

#include "editor/EditorText.h"
#include "editor/Screenshot.h"
#include "kit/NameLength.h"
#include "kit/Palette.h"
#include "tests/editor/SmallFileSystem.h"
#include "tests/support/BrokenNames.h"
#include "tests/support/DesktopWindow.h"
#include "tests/support/PastedNames.h"
#include "tests/support/RawText.h"
#include "tests/support/StateChangeCounter.h"

#include <chrono>
#include <cstdlib>
#include <functional>
#include <thread>

using editortest::childrenOfType;
using editortest::click;
using editortest::deliverMessages;
using editortest::EditorFixture;
using editortest::press;
using editortest::SmallFileSystem;

namespace
{
// JUCE hands the save dialog to zenity or kdialog wherever `which` finds one, and asks only once
// per run. These tests work JUCE's own dialog, so the program runs with a PATH that holds `which`
// alone: on a desktop with zenity they see the same dialog as anywhere else.
class WithoutDesktopDialogs : public ::testing::Environment
{
public:
    void SetUp() override
    {
        originalPath = juce::SystemStats::getEnvironmentVariable ("PATH", {});
        bin = juce::File::createTempFile ("veltrix-bin");
        ASSERT_TRUE (bin.createDirectory());

        if (const auto which = findOnPath ("which"); which.existsAsFile())
        {
            ASSERT_TRUE (which.createSymbolicLink (bin.getChildFile ("which"), false));
        }

        ::setenv ("PATH", bin.getFullPathName().toRawUTF8(), 1);
        ASSERT_FALSE (juce::FileChooser::isPlatformDialogAvailable())
            << "a desktop dialog was looked for before the PATH changed";
    }

    void TearDown() override
    {
        ::setenv ("PATH", originalPath.toRawUTF8(), 1);
        bin.deleteRecursively();
    }

private:
    juce::File findOnPath (const juce::String& name) const
    {
        for (const auto& dir : juce::StringArray::fromTokens (originalPath, ":", {}))
            if (juce::File::isAbsolutePath (dir) && juce::File (dir).getChildFile (name).existsAsFile())
                return juce::File (dir).getChildFile (name);

        return {};
    }

    juce::String originalPath;
    juce::File bin;
};

[[maybe_unused]] auto* const withoutDesktopDialogs = ::testing::AddGlobalTestEnvironment (new WithoutDesktopDialogs());

std::vector<juce::FileChooserDialogBox*> saveDialogsOnDesktop()
{
    std::vector<juce::FileChooserDialogBox*> found;
    auto& desktop = juce::Desktop::getInstance();

    for (int i = 0; i < desktop.getNumComponents(); ++i)
        if (auto* box = dynamic_cast<juce::FileChooserDialogBox*> (desktop.getComponent (i)))
            found.push_back (box);

    return found;
}

// JUCE's own save dialog (WithoutDesktopDialogs): pick `file` and press Save.
void saveAs (juce::FileChooserDialogBox& dialog, const juce::File& file)
{
    auto browsers = childrenOfType<juce::FileBrowserComponent> (dialog);
    ASSERT_EQ (browsers.size(), 1u);
    browsers[0]->setRoot (file.getParentDirectory());
    browsers[0]->setFileName (file.getFileName());

    for (auto* button : childrenOfType<juce::TextButton> (dialog))
        if (button->getButtonText() == "Save")
            button->triggerClick();
}

// The first `length` characters of a name in words, as a user types them (a text field lays its
// text out word by word); at the lengths used here it ends in a letter, so trimming keeps it.
juce::String wordsOf (int length)
{
    return juce::String::repeatedString ("Drums ", length / 6 + 1).substring (0, length);
}

juce::File browserRoot (juce::FileChooserDialogBox& dialog)
{
    auto browsers = childrenOfType<juce::FileBrowserComponent> (dialog);
    return browsers.empty() ? juce::File() : browsers[0]->getRoot();
}

class EditorWindow : public EditorFixture
{
protected:
    void TearDown() override
    {
        EditorFixture::TearDown();
        deliverMessages(); // dismissed dialogs are deleted asynchronously
    }

    juce::AlertWindow& dialog() const
    {
        auto* shown = editor->activeDialog.getComponent();
        EXPECT_NE (shown, nullptr);
        return *shown;
    }

    int dialogsOnEditor() const { return (int) childrenOfType<juce::AlertWindow> (*editor).size(); }

    void expectCentred (const juce::Component& d) const { editortest::expectCentred (d, *editor); }

    juce::String storedName (int group) const
    {
        const juce::ScopedLock lock (processor->stateLock);
        return processor->relayNames[group];
    }

    void storeName (int group, const juce::String& name) const
    {
        const juce::ScopedLock lock (processor->stateLock);
        processor->relayNames[group] = name;
    }

    juce::TextEditor& nameField() const { return *dialog().getTextEditor ("name"); }

    void pressOk() const
    {
        press (dialog(), juce::KeyPress::returnKey);
        ASSERT_TRUE (testsupport::runMessageLoopUntil ([this] { return editor->activeDialog == nullptr; }));
    }

    juce::String storedMainName() const
    {
        const juce::ScopedLock lock (processor->stateLock);
        return processor->mainName;
    }

    // Types `text` into the rename dialog and presses Return.
    void rename (const juce::String& text) const
    {
        nameField().setText (text);
        pressOk();
    }
};
} // namespace

TEST_F (EditorWindow, NoticeIsACentredChildDrawnWithTheEditorsLook)
{
    auto& e = open();
    e.showNotice ("Screenshot not saved", "Something to say");

    auto& d = dialog();
    EXPECT_EQ (d.getParentComponent(), &e);
    EXPECT_FALSE (d.isOnDesktop());
    EXPECT_TRUE (d.isCurrentlyModal());
    EXPECT_EQ (&d.getLookAndFeel(), &e.lnf);
    EXPECT_EQ (d.getNumButtons(), 1);
    expectCentred (d);

    // Escape dismisses it like OK; the modal manager deletes it.
    press (d, juce::KeyPress::escapeKey);
    EXPECT_TRUE (testsupport::runMessageLoopUntil ([&] { return e.activeDialog == nullptr; }));
    EXPECT_EQ (dialogsOnEditor(), 0);
}

TEST_F (EditorWindow, DialogsStayCentredAsTheEditorResizes)
{
    auto& e = open();
    e.showNotice ("Note", "A message long enough to make the dialog a fair size");
    auto& d = dialog();

    e.setSize (1600, 1200);
    expectCentred (d);
    e.setSize (760, 100); // shorter than the dialog
    EXPECT_EQ (d.getY(), 0);
    expectCentred (d);
}

TEST_F (EditorWindow, RenameTrimsStoresAndShowsTheNameAtOnce)
{
    auto& e = open();
    processor->selectedRelay = 2;
    e.setActiveTab (1);

    const auto veryLong = juce::String::repeatedString ("Percussion ", 1000);

    struct Case
    {
        juce::String typed;
        juce::String stored;
        juce::String shown;
    };

    const Case cases[] = {
        { "  Drums \t", "Drums", "3: Drums" },
        { "", "Relay 3", "Relay 3" },
        { "     ", "Relay 3", "Relay 3" },
        { veryLong, veryLong.trim(), "3: " + veryLong.substring (0, vorn::kMaxNameLength).trim() },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.typed.substring (0, 20));
        click (e.renameButton);
        auto& d = dialog();
        EXPECT_EQ (d.getName(), "Rename relay group 3");
        EXPECT_EQ (d.getTextEditorContents ("name"), storedName (2)) << "preset with the stored name";
        expectCentred (d);

        rename (c.typed);
        EXPECT_EQ (storedName (2), c.stored);
        EXPECT_EQ (e.relayGroupBox.getItemText (2), c.shown);
        EXPECT_EQ (e.relayGroupBox.getSelectedId(), 3);
    }
}

// A stored name of any length, restored with a project: the dialog's field holds no more of it
// than it can lay out safely and cheaply, the dialog opens and paints, and OK without an edit
// keeps the whole name.
TEST_F (EditorWindow, RenameFieldHoldsOnlyUpToTheLimitAndAnUneditedOkKeepsTheWholeName)
{
    auto& e = open();
    const int limit = vorn::kMaxNameLength;

    const struct
    {
        const char* what;
        juce::String stored;
    } cases[] = {
        { "at the limit", wordsOf (limit) },
        { "one past it", wordsOf (limit + 1) },
        { "10 MB", wordsOf (10 << 20) },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        storeName (0, c.stored);
        e.promptRenameRelay();

        const auto text = nameField().getText();
        EXPECT_TRUE (text == wordsOf (limit)) << "the field holds " << text.length() << " characters";
        EXPECT_TRUE (e.createComponentSnapshot (e.getLocalBounds()).isValid());

        pressOk();
        EXPECT_TRUE (storedName (0) == c.stored) << "the stored name stays whole";
    }
}

// Names restored with a project may hold any bytes. The processor keeps their well-formed
// characters, which the VIEWING box and the rename dialog show (each walked only inside its
// bytes: the address sanitizer build checks) and which OK at once keeps.
TEST_F (EditorWindow, NamesOfAnyBytesAreKeptAsTheirCharactersWhichTheBoxAndTheFieldShow)
{
    auto& e = open();
    e.setActiveTab (1);

    for (const auto& n : testsupport::brokenNames())
    {
        SCOPED_TRACE (n.what);
        restoreNames (n.stored);
        const auto kept = juce::String::fromUTF8 (n.kept.data(), (int) n.kept.size());
        const auto shown = kept.substring (0, vorn::kMaxNameLength);
        EXPECT_EQ (testsupport::bytesOf (storedName (0)), n.kept);
        EXPECT_EQ (testsupport::bytesOf (storedMainName()), n.kept);

        tick();
        EXPECT_EQ (e.relayGroupBox.getItemText (0), shown.isEmpty() ? "Relay 1" : "1: " + shown);
        EXPECT_TRUE (e.createComponentSnapshot (e.getLocalBounds()).isValid());

        e.promptRenameRelay();
        EXPECT_EQ (nameField().getText(), shown);
        EXPECT_TRUE (e.createComponentSnapshot (e.getLocalBounds()).isValid());

        pressOk();
        EXPECT_EQ (testsupport::bytesOf (storedName (0)), n.kept) << "an OK without an edit keeps the name";
    }
}

// A restored name that differs from the shown one only in bytes that form no character still
// reaches the VIEWING box, and a rename of it is stored.
TEST_F (EditorWindow, ANameRestoredWithBrokenBytesIsShownAndRenamed)
{
    auto& e = open();
    e.setActiveTab (1);
    storeName (0, "Bass");
    tick();
    ASSERT_EQ (e.relayGroupBox.getItemText (0), "1: Bass");

    restoreNames ("Bass\xF0Snare");
    tick();
    EXPECT_EQ (e.relayGroupBox.getItemText (0), "1: BassSnare");

    restoreNames ("Kick\xC0\x80Snare");
    testsupport::StateChangeCounter edits (*processor);
    e.promptRenameRelay();
    deliverMessages(); // the field hears of its preset from the message loop before anyone types
    ASSERT_EQ (nameField().getText(), "KickSnare");
    nameField().setHighlightedRegion ({ 4, 9 });
    nameField().keyPressed (juce::KeyPress (juce::KeyPress::deleteKey));
    pressOk();
    EXPECT_EQ (storedName (0), "Kick");
    EXPECT_EQ (edits.take(), 1) << "the host hears of the rename";
    EXPECT_EQ (e.relayGroupBox.getItemText (0), "1: Kick");
}

// The field left as it opened keeps the stored name whole; an edit, even one that puts back
// the start of a long name, stores what the field holds.
TEST_F (EditorWindow, OnlyAnEditOfTheRenameFieldRenames)
{
    auto& e = open();
    const auto huge = juce::String::repeatedString ("Drums ", 1 << 20);
    const auto start = huge.substring (0, vorn::kMaxNameLength);

    const struct
    {
        const char* what;
        juce::String stored;
        std::function<void (juce::TextEditor&)> edit;
        juce::String renamed;
    } cases[] = {
        { "a short name left as it was", "Drums", [] (auto&) {}, "Drums" },
        { "a short name edited", "Drums", [] (auto& f) { f.setText ("Drum"); }, "Drum" },
        { "a short name edited and put back", "Drums", [] (auto& f) { f.setText ("Drum"); f.setText ("Drums"); }, "Drums" },
        { "a long name's start left as it was", huge, [] (auto&) {}, huge },
        { "a long name's start edited", huge, [&] (auto& f) { f.setText (start.dropLastCharacters (1)); },
          start.dropLastCharacters (1).trim() },
        { "a long name cleared", huge, [] (auto& f) { f.setText ({}); }, "Relay 1" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        storeName (0, c.stored);
        e.promptRenameRelay();
        c.edit (nameField());
        pressOk();
        EXPECT_TRUE (storedName (0) == c.renamed) << storedName (0).length() << " characters stored";
    }
}

TEST_F (EditorWindow, TypingInTheRenameFieldStopsAtTheLimit)
{
    auto& e = open();
    const auto full = wordsOf (vorn::kMaxNameLength);
    storeName (0, full + " and more");
    e.promptRenameRelay();
    deliverMessages(); // the field hears of its preset from the message loop before anyone types
    auto& field = nameField();
    field.moveCaretToEnd();

    field.insertTextAtCaret ("x");
    EXPECT_EQ (field.getText(), full) << "a full field takes no more";

    // Room for one character takes one of two typed, and OK stores what the field holds.
    field.setHighlightedRegion ({ vorn::kMaxNameLength - 1, vorn::kMaxNameLength });
    field.insertTextAtCaret ("xy");
    const auto edited = full.dropLastCharacters (1) + "x";
    EXPECT_EQ (field.getText(), edited);

    pressOk();
    EXPECT_EQ (storedName (0), edited);
}

// The field lets in pasted text without reading past it (the address sanitizer build checks
// JUCE's own length limit, which steps by trusting lead bytes).
TEST_F (EditorWindow, APasteIntoTheRenameFieldLetsInOneLineOfWellFormedCharacters)
{
    auto& e = open();

    for (const auto& c : testsupport::pastedNames())
    {
        SCOPED_TRACE (c.what);
        storeName (0, c.before);
        e.promptRenameRelay();
        deliverMessages();
        auto& field = nameField();
        field.moveCaretToEnd();
        juce::SystemClipboard::copyTextToClipboard (testsupport::rawString (c.pasted));
        field.keyPressed (juce::KeyPress ('v', juce::ModifierKeys::commandModifier, 0));
        EXPECT_EQ (field.getText(), c.after);

        pressOk();
        EXPECT_EQ (storedName (0), c.after);
    }
}

TEST_F (EditorWindow, RenameWritesUnderTheStateLock)
{
    // A host saving the project holds the lock while the user presses OK: whatever the host
    // reads meanwhile is the old name, and the new one lands once it lets go.
    auto& e = open();
    e.setActiveTab (1);
    e.promptRenameRelay();
    dialog().getTextEditor ("name")->setText ("Keys");

    std::atomic<bool> locked{ false };
    juce::String seenByHost;
    std::thread host (
        [&]
        {
            const juce::ScopedLock lock (processor->stateLock);
            locked = true;
            std::this_thread::sleep_for (std::chrono::milliseconds (300));
            seenByHost = processor->relayNames[0];
        });

    while (! locked)
        std::this_thread::yield();

    press (dialog(), juce::KeyPress::returnKey);
    EXPECT_TRUE (testsupport::runMessageLoopUntil ([&] { return e.relayGroupBox.getItemText (0) == "1: Keys"; }));
    host.join();

    EXPECT_EQ (seenByHost, "Relay 1");
    EXPECT_EQ (storedName (0), "Keys");
}

TEST_F (EditorWindow, CancelAndAReplacingDialogChangeNothing)
{
    auto& e = open();

    e.promptRenameRelay();
    dialog().getTextEditor ("name")->setText ("Bass");
    press (dialog(), juce::KeyPress::escapeKey);
    ASSERT_TRUE (testsupport::runMessageLoopUntil ([&] { return e.activeDialog == nullptr; }));
    EXPECT_EQ (storedName (0), "Relay 1");

    // A newer dialog ends the rename as if cancelled: one dialog at a time.
    e.promptRenameRelay();
    juce::Component::SafePointer<juce::AlertWindow> renameDialog (&dialog());
    dialog().getTextEditor ("name")->setText ("Bass");
    e.showNotice ("Note", "Newer");
    EXPECT_NE (e.activeDialog.getComponent(), renameDialog.getComponent());
    ASSERT_TRUE (testsupport::runMessageLoopUntil ([&] { return renameDialog == nullptr; }));
    EXPECT_EQ (dialogsOnEditor(), 1);
    EXPECT_EQ (storedName (0), "Relay 1");
}

TEST_F (EditorWindow, ClosingTheEditorCancelsTheRename)
{
    auto& e = open();
    e.promptRenameRelay();
    juce::Component::SafePointer<juce::AlertWindow> renameDialog (&dialog());
    dialog().getTextEditor ("name")->setText ("Never");

    editor.reset();
    ASSERT_TRUE (testsupport::runMessageLoopUntil ([&] { return renameDialog == nullptr; }))
        << "deleted by the modal manager";
    EXPECT_EQ (storedName (0), "Relay 1");
}

//==============================================================================
TEST_F (EditorWindow, SnapSavesThePngWhereTheUserChose)
{
    const SmallFileSystem scratch ("size=32m");
    ASSERT_TRUE (scratch.mounted);
    auto& e = open();
    e.screenshotDir = scratch.folder;

    click (e.snapButton);
    ASSERT_TRUE (testsupport::runMessageLoopUntil ([] { return saveDialogsOnDesktop().size() == 1; }));
    auto* chooser = saveDialogsOnDesktop()[0];
    EXPECT_EQ (browserRoot (*chooser), scratch.folder) << "opens in the screenshot folder";

    // The suggested name: the product, the date and the time.
    auto* browser = childrenOfType<juce::FileBrowserComponent> (*chooser)[0];
    const auto suggested = browser->getSelectedFile (0).getFileName();
    EXPECT_TRUE (suggested.startsWith ("Veltrix-") && suggested.endsWith (".png")) << suggested;
    EXPECT_TRUE (suggested.substring (8, 23).removeCharacters ("-").containsOnly ("0123456789")) << suggested;
    EXPECT_EQ (suggested.length(), 27) << suggested;

    const auto target = scratch.folder.getChildFile ("shots").getChildFile ("mine.png");
    ASSERT_TRUE (target.getParentDirectory().createDirectory());
    ASSERT_TRUE (target.replaceWithText ("an older file of the same name"));
    saveAs (*chooser, target);
    ASSERT_TRUE (testsupport::runMessageLoopUntil ([&] { return e.snapButton.getButtonText() == "Saved"; }));

    const auto png = juce::ImageFileFormat::loadFrom (target);
    ASSERT_TRUE (png.isValid());
    EXPECT_EQ (png.getWidth(), 1040) << "the display's scale is 1";
    EXPECT_EQ (png.getHeight(), 680);
    EXPECT_EQ (png.getPixelAt (2, 2), vorn::palette::kBackground);
    EXPECT_EQ (e.snapFeedbackTicks, 60);
    EXPECT_EQ (e.screenshotDir, target.getParentDirectory());
    EXPECT_TRUE (saveDialogsOnDesktop().empty());
    EXPECT_EQ (e.activeDialog.getComponent(), nullptr) << "no notice";
}

TEST_F (EditorWindow, ASecondSnapClosesTheFirstSaveDialog)
{
    const SmallFileSystem scratch ("size=32m");
    auto& e = open();
    e.screenshotDir = scratch.folder;

    e.saveScreenshot();
    ASSERT_TRUE (testsupport::runMessageLoopUntil ([] { return saveDialogsOnDesktop().size() == 1; }));
    juce::Component::SafePointer<juce::Component> first (saveDialogsOnDesktop()[0]);

    e.saveScreenshot();
    ASSERT_TRUE (testsupport::runMessageLoopUntil ([] { return saveDialogsOnDesktop().size() == 1; }));
    EXPECT_EQ (first, nullptr) << "closed, never reporting";

    saveAs (*saveDialogsOnDesktop()[0], scratch.folder.getChildFile ("second.png"));
    ASSERT_TRUE (testsupport::runMessageLoopUntil ([&] { return e.snapButton.getButtonText() == "Saved"; }));
    EXPECT_TRUE (scratch.folder.getChildFile ("second.png").existsAsFile());
    EXPECT_EQ (scratch.folder.findChildFiles (juce::File::findFiles, false).size(), 1);
}

TEST_F (EditorWindow, AFolderThatCannotBeWrittenGivesANoticeAndKeepsItsFile)
{
    const SmallFileSystem scratch ("size=32m");
    ASSERT_TRUE (scratch.mounted);
    const auto target = scratch.folder.getChildFile ("kept.png");
    ASSERT_TRUE (target.replaceWithText ("the user's own picture"));
    ASSERT_TRUE (scratch.makeReadOnly());

    auto& e = open();
    e.saveScreenshot();
    ASSERT_TRUE (testsupport::runMessageLoopUntil ([] { return saveDialogsOnDesktop().size() == 1; }));
    saveAs (*saveDialogsOnDesktop()[0], target);
    ASSERT_TRUE (testsupport::runMessageLoopUntil ([&] { return e.activeDialog != nullptr; }));

    auto& notice = dialog();
    EXPECT_EQ (notice.getName(), "Screenshot not saved");
    EXPECT_EQ (notice.getNumButtons(), 1);
    EXPECT_EQ (e.snapButton.getButtonText(), "Snap");
    EXPECT_EQ (target.loadFileAsString(), "the user's own picture");

    // The next save dialog opens in that folder.
    EXPECT_EQ (e.screenshotDir, scratch.folder);
    e.saveScreenshot();
    ASSERT_TRUE (testsupport::runMessageLoopUntil ([] { return saveDialogsOnDesktop().size() == 1; }));
    EXPECT_EQ (browserRoot (*saveDialogsOnDesktop()[0]), scratch.folder);
}

TEST_F (EditorWindow, ClosingTheEditorDropsTheSaveDialogAndWritesNothing)
{
    const SmallFileSystem scratch ("size=32m");
    auto& e = open();
    e.screenshotDir = scratch.folder;
    e.saveScreenshot();
    ASSERT_TRUE (testsupport::runMessageLoopUntil ([] { return saveDialogsOnDesktop().size() == 1; }));

    editor.reset();
    EXPECT_TRUE (saveDialogsOnDesktop().empty());
    deliverMessages();
    EXPECT_TRUE (
        scratch.folder.findChildFiles (juce::File::findFilesAndDirectories, false, "*", juce::File::FollowSymlinks::no)
            .isEmpty());
}

//==============================================================================
TEST_F (EditorWindow, SettingsSyncNeverFightsTheUser)
{
    auto& e = open();
    e.setActiveTab (3);
    e.addToDesktop (0);
    e.setVisible (true);
    auto* peer = e.getPeer();
    ASSERT_NE (peer, nullptr);

    // The mouse is held down on the smoothing slider's track: the slider is the user's.
    const auto press = [&] (juce::Point<int> at, bool down)
    {
        peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse,
                                at.toFloat(),
                                down ? juce::ModifierKeys::leftButtonModifier : juce::ModifierKeys(),
                                juce::MouseInputSource::defaultPressure,
                                juce::MouseInputSource::defaultOrientation,
                                juce::Time::currentTimeMillis());
    };

    const auto onTrack = e.smoothingSlider.getBounds().getCentre().withX (e.smoothingSlider.getX() + 20);
    press (onTrack, true);
    ASSERT_TRUE (e.smoothingSlider.isMouseButtonDown (true));
    const auto held = e.smoothingSlider.getValue();
    processor->smoothing = held > 0.5 ? 0.1f : 0.9f; // another editor moved it meanwhile
    tick();
    EXPECT_DOUBLE_EQ (e.smoothingSlider.getValue(), held);

    press (onTrack, false);
    tick();
    EXPECT_NEAR (e.smoothingSlider.getValue(), processor->smoothing.load(), 1.0e-6);

    // The theme's pop-up is open: the box is the user's.
    e.themeBox.showPopup();
    ASSERT_TRUE (testsupport::runMessageLoopUntil ([&] { return e.themeBox.isPopupActive(); }));
    processor->theme = 3;
    tick();
    EXPECT_EQ (e.themeBox.getSelectedId(), 1);

    e.themeBox.hidePopup();
    ASSERT_TRUE (testsupport::runMessageLoopUntil ([&] { return ! e.themeBox.isPopupActive(); }));
    tick();
    EXPECT_EQ (e.themeBox.getSelectedId(), 4);
    EXPECT_EQ (processor->theme.load(), 3);

    e.removeFromDesktop();
}

#include "JalvSession.h"

#include "PluginWindowFocus.h"
#include "ScreenGrab.h"
#include "ScreenInput.h"

#include "tests/support/DesktopWindow.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <unistd.h>

namespace hosttest
{
namespace
{
    constexpr int kStartPatienceMs = 20000;
    constexpr int kStartPollMs = 200;

    // jalv's menu bar lies right above the plug-in's UI; its File menu comes first and opens
    // with Save State first.
    const juce::Point<int> kFileMenu{ 16, -12 };
    const juce::String kSaveDialogTitle{ "Save State" };
    const juce::String kStateFolderName{ "state" };

    // The save dialog's Save button, from its bottom right corner; the dialog has no default
    // button for Return, and GTK's file chooser takes Alt+S for its search.
    const juce::Point<int> kSaveButtonFromCorner{ -50, -24 };

    juce::String programPath (const char* name)
    {
        for (const auto& folder : juce::StringArray::fromTokens (std::getenv ("PATH"), ":", ""))
            if (folder.isNotEmpty() && juce::File (folder).getChildFile (name).existsAsFile())
                return juce::File (folder).getChildFile (name).getFullPathName();

        return {};
    }

    juce::Rectangle<int> windowNamed (const juce::String& name)
    {
        return screenAreaOfOtherWindow ([&] (const juce::String& shown, int, int) { return shown == name; });
    }
} // namespace

ScopedEnvironment::ScopedEnvironment (const char* name, const juce::String& value) : variable (name)
{
    if (const char* old = std::getenv (name))
        previous = juce::String (old);

    ::setenv (name, value.toRawUTF8(), 1);
}

ScopedEnvironment::~ScopedEnvironment()
{
    if (previous.has_value())
        ::setenv (variable, previous->toRawUTF8(), 1);
    else
        ::unsetenv (variable);
}

juce::String JalvSession::missingPrograms()
{
    juce::StringArray missing;

    for (const auto* name : { "jalv.gtk3", "jackd", "openbox" })
        if (programPath (name).isEmpty())
            missing.add (name);

    return missing.joinIntoString (", ");
}

// Both programs inherit the variables: a JACK server no one else uses, and only the bundle under
// test. jalv opens its save dialog in the folder it runs in, which is the session's.
JalvSession::JalvSession (const juce::String& bundle, const juce::String& uri, juce::Point<int> size)
    : folder (juce::File::createTempFile ("jalv")), previousFolder (juce::File::getCurrentWorkingDirectory()),
      editorSize (size),
      server ("veltrix-test-" + juce::String ((int) ::getpid()) + "-" + juce::String (juce::Random().nextInt())),
      jackServer ("JACK_DEFAULT_SERVER", server), noReservation ("JACK_NO_AUDIO_RESERVATION", "1"),
      bundles ("LV2_PATH", juce::File (bundle).getParentDirectory().getFullPathName()),
      command (juce::StringArray{ programPath ("jalv.gtk3"), uri })
{
    folder.createDirectory();
    folder.setAsCurrentWorkingDirectory();
    jack = std::make_unique<Started> (
        juce::StringArray{ programPath ("jackd"), "-n", server, "-d", "dummy", "-r", "48000", "-p", "512" });
}

JalvSession::~JalvSession()
{
    host.reset();
    jack.reset();
    previousFolder.setAsCurrentWorkingDirectory();
    folder.deleteRecursively();
}

bool JalvSession::isShowingItsEditor (int width, int height) const
{
    return width == editorSize.x && height == editorSize.y;
}

juce::Image JalvSession::showEditor (const std::function<bool (const juce::Image&)>& drawn)
{
    juce::Image editor;

    for (int waited = 0; waited < kStartPatienceMs && ! (editor.isValid() && drawn (editor)); waited += kStartPollMs)
    {
        if (host == nullptr || ! host->isRunning())
            host = std::make_unique<Started> (command);

        juce::Thread::sleep (kStartPollMs);
        editor = grabEditor();
    }

    editorArea =
        screenAreaOfOtherWindow ([this] (const juce::String&, int w, int h) { return isShowingItsEditor (w, h); });
    return editor;
}

juce::Image JalvSession::grabEditor() const
{
    return grabOtherWindow ([this] (const juce::String&, int w, int h) { return isShowingItsEditor (w, h); });
}

void JalvSession::click (juce::Point<int> position) const
{
    clickScreen (toScreen (position));
}

juce::Point<int> JalvSession::toScreen (juce::Point<int> position) const
{
    return editorArea.getPosition() + position;
}

juce::MemoryBlock JalvSession::savedState()
{
    const auto stateFile = folder.getChildFile (kStateFolderName).getChildFile ("state.ttl");
    const int windowsBefore = desktopWindowsShowing();

    clickScreen (toScreen (kFileMenu));
    EXPECT_TRUE (testsupport::runMessageLoopUntil ([=] { return desktopWindowsShowing() > windowsBefore; }))
        << "jalv's File menu did not open";
    pressKeys ({ "Down", "Return" });
    EXPECT_TRUE (testsupport::runMessageLoopUntil ([] { return ! windowNamed (kSaveDialogTitle).isEmpty(); }))
        << "jalv's save dialog did not open";

    // Save is greyed out until GTK has seen the typed name: click it until the dialog goes.
    typeKeys (kStateFolderName);

    for (int waited = 0; waited < kPatienceMs; waited += kPollMs)
    {
        const auto dialog = windowNamed (kSaveDialogTitle);

        if (dialog.isEmpty())
            break;

        clickScreen (dialog.getBottomRight() + kSaveButtonFromCorner);
        testsupport::runMessageLoopUntil ([] { return windowNamed (kSaveDialogTitle).isEmpty(); }, kPollMs);
    }

    juce::MemoryBlock state;
    const auto written = [&] { return stateFile.loadFileAsData (state) && state.toString().contains ("state:state"); };
    EXPECT_TRUE (testsupport::runMessageLoopUntil (written)) << "jalv wrote no state";
    return state;
}
} // namespace hosttest

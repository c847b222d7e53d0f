#include "JalvSession.h"

#include "PluginWindowFocus.h"
#include "ScreenGrab.h"
#include "ScreenInput.h"

#include "tests/support/Deadline.h"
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

    // How long one question to the JACK server may take before it counts as unanswered.
    constexpr int kServerQuestionMs = 5000;

    // jalv's menu bar lies right above the plug-in's UI; its File menu comes first and opens
    // with Save State first.
    const juce::Point<int> kFileMenu{ 16, -12 };
    const juce::String kSaveDialogTitle{ "Save State" };
    const juce::String kStateFolderName{ "state" };
    const juce::String kServerLog{ "jackd.log" }, kHostLog{ "jalv.log" };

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

    // `command` with its output and errors going to `log`, for the failure messages.
    juce::StringArray loggingTo (const juce::File& log, const juce::StringArray& command)
    {
        juce::StringArray shell{ "/bin/sh", "-c", "log=$1; shift; exec \"$@\" >\"$log\" 2>&1", "sh",
                                 log.getFullPathName() };
        shell.addArray (command);
        return shell;
    }

    // Whether the JACK server takes clients: jack_lsp connects as one and ends at once either way.
    bool serverAnswers (const juce::String& server)
    {
        juce::ChildProcess lsp;

        if (! lsp.start (juce::StringArray{ programPath ("jack_lsp"), "-s", server }, 0))
            return false;

        if (! lsp.waitForProcessToFinish (kServerQuestionMs))
        {
            lsp.kill();
            return false;
        }

        return lsp.getExitCode() == 0;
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

    for (const auto* name : { "jalv.gtk3", "jackd", "jack_lsp", "openbox" })
        if (programPath (name).isEmpty())
            missing.add (name);

    return missing.joinIntoString (", ");
}

// Every program the session starts inherits the variables: a JACK server no one else uses, and
// only the bundle under test. A JACK client that finds no server starts one of the same name
// itself, with JACK's default driver on the sound card: the session's own server would then
// find its name taken and end, and the one the client started fails without a sound card. No
// client of the session may start a server. jalv opens its save dialog in the folder it runs
// in, which is the session's.
JalvSession::JalvSession (const juce::String& bundle, const juce::String& uri, juce::Point<int> size)
    : folder (juce::File::createTempFile ("jalv")), previousFolder (juce::File::getCurrentWorkingDirectory()),
      editorSize (size),
      server ("veltrix-test-" + juce::String ((int) ::getpid()) + "-" + juce::String (juce::Random().nextInt())),
      jackServer ("JACK_DEFAULT_SERVER", server), noReservation ("JACK_NO_AUDIO_RESERVATION", "1"),
      noServerStart ("JACK_NO_START_SERVER", "1"),
      bundles ("LV2_PATH", juce::File (bundle).getParentDirectory().getFullPathName()),
      command (juce::StringArray{ programPath ("jalv.gtk3"), uri })
{
    folder.createDirectory();
    folder.setAsCurrentWorkingDirectory();
    jack = std::make_unique<Started> (
        loggingTo (folder.getChildFile (kServerLog),
                   { programPath ("jackd"), "-n", server, "-d", "dummy", "-r", "48000", "-p", "512" }));
}

JalvSession::~JalvSession()
{
    host.reset();
    jack.reset();
    previousFolder.setAsCurrentWorkingDirectory();
    folder.deleteRecursively();
}

juce::String JalvSession::logs() const
{
    juce::String text;

    for (const auto& name : { kServerLog, kHostLog })
        text << name << ":\n" << folder.getChildFile (name).loadFileAsString() << "\n";

    return text;
}

bool JalvSession::isShowingItsEditor (int width, int height) const
{
    return width == editorSize.x && height == editorSize.y;
}

juce::Image JalvSession::showEditor (const std::function<bool (const juce::Image&)>& drawn)
{
    juce::Image editor;

    if (! testsupport::pollUntil ([this] { return serverAnswers (server); }, kStartPatienceMs, kStartPollMs))
    {
        ADD_FAILURE() << "the session's JACK server never took a client:\n" << logs();
        return editor;
    }

    host = std::make_unique<Started> (loggingTo (folder.getChildFile (kHostLog), command));
    const auto shown = [&]
    {
        editor = grabEditor();
        return ! host->isRunning() || (editor.isValid() && drawn (editor));
    };
    testsupport::pollUntil (shown, kStartPatienceMs, kStartPollMs);
    EXPECT_TRUE (host->isRunning()) << "jalv ended:\n" << logs();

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

    for (const testsupport::Deadline deadline (kPatienceMs); ! deadline.passed();)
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

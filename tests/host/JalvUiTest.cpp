// Veltrix's LV2 bundle in a host that is not JUCE's: Debian's jalv.gtk3, on a JACK server of
// the test's own with no sound card, finds the bundle's UI and shows the editor in its window.
// Skipped where jalv.gtk3 or jackd is not installed. Needs a display.
#include "HostedEditor.h"
#include "HostedPlugin.h"
#include "ScreenGrab.h"

#include "kit/Palette.h"
#include "tests/support/SnapshotPng.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <unistd.h>

using hosttest::Started;

namespace
{
constexpr int kPatienceMs = 20000;
constexpr int kPollMs = 200;

// Sets an environment variable for the programs this test starts, and puts it back after.
class ScopedEnvironment
{
public:
    ScopedEnvironment (const char* name, const juce::String& value) : variable (name)
    {
        if (const char* old = std::getenv (name))
            previous = juce::String (old);

        ::setenv (name, value.toRawUTF8(), 1);
    }

    ~ScopedEnvironment()
    {
        if (previous.has_value())
            ::setenv (variable, previous->toRawUTF8(), 1);
        else
            ::unsetenv (variable);
    }

private:
    const char* variable;
    std::optional<juce::String> previous;
};

juce::String programPath (const char* name)
{
    for (const auto& folder : juce::StringArray::fromTokens (std::getenv ("PATH"), ":", ""))
        if (juce::File (folder).getChildFile (name).existsAsFile())
            return juce::File (folder).getChildFile (name).getFullPathName();

    return {};
}
} // namespace

TEST (JalvHost, ShowsVeltrixsEditorFromItsLv2Bundle)
{
    const auto jalv = programPath ("jalv.gtk3");
    const auto jackd = programPath ("jackd");

    if (jalv.isEmpty() || jackd.isEmpty())
        GTEST_SKIP() << "jalv.gtk3 and jackd are needed (Debian: apt-get install jalv jackd2)";

    // Both programs inherit these: a JACK server no one else uses, and only the bundle under test.
    const auto server = "veltrix-test-" + juce::String ((int) ::getpid());
    const ScopedEnvironment jackServer ("JACK_DEFAULT_SERVER", server);
    const ScopedEnvironment noReservation ("JACK_NO_AUDIO_RESERVATION", "1");
    const ScopedEnvironment bundles ("LV2_PATH",
                                     juce::File (VELTRIX_LV2_BUNDLE).getParentDirectory().getFullPathName());

    const Started jack ({ jackd, "-n", server, "-d", "dummy", "-r", "48000", "-p", "512" });
    ASSERT_TRUE (jack.isRunning());

    // jalv gives up when the server is not up yet: start it again until it stays.
    std::unique_ptr<Started> host;
    juce::Image editor;

    for (int waited = 0; waited < kPatienceMs && ! editor.isValid(); waited += kPollMs)
    {
        if (host == nullptr || ! host->isRunning())
            host = std::make_unique<Started> (juce::StringArray{ jalv, VELTRIX_LV2_URI });

        juce::Thread::sleep (kPollMs);
        editor = hosttest::grabOtherWindow ([] (const juce::String&, int w, int h) { return w == 1040 && h == 680; });

        if (editor.isValid() && editor.getPixelAt (2, 2) != vorn::palette::kBackground)
            editor = {};
    }

    ASSERT_TRUE (editor.isValid()) << "no 1040 x 680 editor showed in jalv's window";
    EXPECT_EQ (editor.getPixelAt (2, 2), vorn::palette::kBackground);
    EXPECT_EQ (editor.getPixelAt (500, 300), vorn::palette::kPlot) << "the spectrum's plot";

    testsupport::writePng (editor, testsupport::snapshotFile ("veltrix-editor-jalv"));
}

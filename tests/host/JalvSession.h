#pragma once

#include "HostedEditor.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>
#include <optional>

namespace hosttest
{
// Sets an environment variable for the programs a test starts, and puts it back after.
class ScopedEnvironment
{
public:
    ScopedEnvironment (const char* name, const juce::String& value);
    ~ScopedEnvironment();

private:
    const char* variable;
    std::optional<juce::String> previous;

    JUCE_DECLARE_NON_COPYABLE (ScopedEnvironment)
};

// An LV2 bundle's UI in a host that is not JUCE's: Debian's jalv.gtk3, a GTK program, on a JACK
// server of the session's own with no sound card, in a folder of its own. The display and its
// window manager are the test program's.
class JalvSession
{
public:
    // The programs a session needs that this machine lacks (Debian: apt-get install jalv jackd2
    // openbox); empty when none.
    static juce::String missingPrograms();

    JalvSession (const juce::String& bundle, const juce::String& uri, juce::Point<int> editorSize);
    ~JalvSession();

    // Starts jalv once the session's JACK server takes clients, and waits until its window shows
    // the editor and `drawn` holds for what it shows; the last reading of the editor, invalid
    // when it never showed.
    juce::Image showEditor (const std::function<bool (const juce::Image&)>& drawn);

    // What the display shows of the editor now.
    juce::Image grabEditor() const;

    // A click at `position` in the editor, made by the X server's test extension.
    void click (juce::Point<int> position) const;

    // Where `position` in the editor lies on the display.
    juce::Point<int> toScreen (juce::Point<int> position) const;

    // The plug-in's state as jalv writes it when the user saves it through its File menu; empty
    // (and the current test failed) when no state came.
    juce::MemoryBlock savedState();

private:
    bool isShowingItsEditor (int width, int height) const;

    // What the JACK server and jalv have printed so far.
    juce::String logs() const;

    juce::File folder, previousFolder;
    juce::Point<int> editorSize;
    juce::Rectangle<int> editorArea;
    juce::String server;
    ScopedEnvironment jackServer, noReservation, noServerStart, bundles;
    std::unique_ptr<Started> jack, host;
    juce::StringArray command;

    JUCE_DECLARE_NON_COPYABLE (JalvSession)
};
} // namespace hosttest

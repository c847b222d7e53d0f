#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <functional>
#include <memory>

// What the tests of the plug-ins' editors in a host share: opening the host's window around an
// editor, running the host's loop until the screen shows what a test waits for, and the
// programs a test starts beside the host.
namespace hosttest
{
// How long a window may take to show what a test waits for: a loaded machine may be slow to
// map and paint the plug-in's window, and the editors tick only a few times a second.
constexpr int kPatienceMs = 15000;
constexpr int kPollMs = 100;

void runHostLoop (int milliseconds);

// The host's window around the plug-in's editor, on the desktop at `position`; null when the
// plug-in gives no editor.
std::unique_ptr<juce::AudioProcessorEditor> openEditor (juce::AudioPluginInstance& plugin, juce::Point<int> position);

// Closes the host's window around the plug-in's editor (and leaves `window` null). JUCE's XEmbed
// host, which embeds every LV2 editor and on Linux every VST3 one, answers each ConfigureNotify
// of the window it embeds with a callback holding a raw pointer to itself, and the host's loop
// may have read such an event at any moment before the close: its X events and its messages are
// handled in turns, so no wait, however long, leaves the queue free of those callbacks. The
// embeddings let go of their windows first, and the window goes once the callbacks queued before
// that have run.
void closeEditor (std::unique_ptr<juce::AudioProcessorEditor>& window);

// JUCE's LV2 host embeds the plug-in's window in one of its own through XEmbed, and on a display
// without a window manager that window at times keeps the 1 x 1 size it was made with, hiding
// the editor inside it. A change of the host window's size lays it out again, as a user resizing
// the window would. VST3 embeds directly and needs none of this: for it, nothing happens.
void settleEmbedding (const juce::AudioPluginInstance& plugin, juce::Component& window);

// Runs the host's loop until the window shows what `shows` looks for, or patience runs out;
// returns the last reading of the screen. `meanwhile` runs before each look.
juce::Image grabOnceItShows (
    juce::Component& window,
    const std::function<bool (const juce::Image&)>& shows,
    const std::function<void()>& meanwhile = [] {});

// A plug-in editor's background fills the window's top left corner.
bool showsTheEditor (const juce::Image& image);

// A program that the test starts, and ends when it goes.
class Started
{
public:
    explicit Started (const juce::StringArray& command) { running = process.start (command, 0); }

    ~Started()
    {
        if (running)
            process.kill();
    }

    bool isRunning() const { return running && process.isRunning(); }

private:
    juce::ChildProcess process;
    bool running = false;
};
} // namespace hosttest

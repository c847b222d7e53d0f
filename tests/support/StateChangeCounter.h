#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>

namespace testsupport
{
// Listens to a processor (or a hosted plug-in instance) as a host does and counts the times it
// says that its state beyond the parameters changed, the call that makes a host ask to save the
// project. Calls made on a thread other than the message thread are counted apart: a plug-in
// must never report an edit from the audio thread.
class StateChangeCounter : private juce::AudioProcessorListener
{
public:
    explicit StateChangeCounter (juce::AudioProcessor& p) : processor (p) { processor.addListener (this); }
    ~StateChangeCounter() override { processor.removeListener (this); }

    int count() const { return changes.load(); }
    int offMessageThread() const { return offThread.load(); }

    // The count so far, starting again from 0.
    int take() { return changes.exchange (0); }

private:
    void audioProcessorParameterChanged (juce::AudioProcessor*, int, float) override {}

    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails& details) override
    {
        if (! details.nonParameterStateChanged)
            return;

        ++changes;

        if (! juce::MessageManager::existsAndIsCurrentThread())
            ++offThread;
    }

    juce::AudioProcessor& processor;
    std::atomic<int> changes{ 0 };
    std::atomic<int> offThread{ 0 };
};
} // namespace testsupport

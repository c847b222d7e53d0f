#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <functional>
#include <thread>

namespace hosttest
{
// A sample of the left (0) or right (1) channel at a position counted from the track's start.
using Signal = std::function<float (int channel, long long sample)>;

inline const Signal kSilence = [] (int, long long) { return 0.0f; };

// A steady sine on both channels.
inline Signal sine (double hz, float amplitude, double sampleRate)
{
    return [=] (int, long long sample)
    { return amplitude * (float) std::sin (juce::MathConstants<double>::twoPi * hz * (double) sample / sampleRate); };
}

// The host's audio thread: blocks of `signal` on the main stereo pair of a plug-in prepared for
// `sampleRate` and `blockSize`, in real time, from sample `start` on, until it goes. The plug-in
// must see no other call meanwhile.
class AudioThread
{
public:
    AudioThread (juce::AudioPluginInstance& p, double sampleRate, int blockSize, Signal s, long long start = 0)
        : plugin (p), rate (sampleRate), block (blockSize), signal (std::move (s)), sample (start)
    {
        worker = std::thread ([this] { run(); });
    }

    ~AudioThread()
    {
        running = false;
        worker.join();
    }

private:
    void run()
    {
        const int channels = juce::jmax (plugin.getTotalNumInputChannels(), plugin.getTotalNumOutputChannels());
        const auto blockTime = std::chrono::duration<double> (block / rate);
        juce::AudioBuffer<float> buffer (channels, block);
        juce::MidiBuffer midi;

        while (running)
        {
            buffer.clear();

            for (int ch = 0; ch < juce::jmin (2, channels); ++ch)
                for (int i = 0; i < block; ++i)
                    buffer.setSample (ch, i, signal (ch, sample + i));

            plugin.processBlock (buffer, midi);
            sample += block;
            std::this_thread::sleep_for (blockTime);
        }
    }

    juce::AudioPluginInstance& plugin;
    const double rate;
    const int block;
    const Signal signal;
    long long sample;
    std::atomic<bool> running{ true };
    std::thread worker;
};
} // namespace hosttest

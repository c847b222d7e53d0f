#include "relay/CalyxaRelayProcessor.h"

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <thread>
#include <vector>

// Started by the plug-in host tests, in their private /dev/shm: tracks of a session that carry
// Veltrix Relay, playing in a process of their own. Usage: relay_publisher <relay 1..8> <seconds>
// <name>... Each named track plays a tone of its own (an octave apart, from 60 Hz up) with a
// little noise, in real time, so its slot stays live and its spectrum keeps coming.
int main (int argc, char** argv)
{
    constexpr double kRate = 48000.0;
    constexpr int kBlock = 512;

    if (argc < 4)
        return 2;

    const int relayNumber = std::atoi (argv[1]);
    const double seconds = std::atof (argv[2]);
    std::vector<std::unique_ptr<CalyxaRelayProcessor>> tracks;

    for (int i = 3; i < argc; ++i)
    {
        auto track = std::make_unique<CalyxaRelayProcessor>();
        track->relayNumber = relayNumber;
        track->setTrackName (juce::String::fromUTF8 (argv[i]));
        track->prepareToPlay (kRate, kBlock);
        tracks.push_back (std::move (track));
    }

    juce::AudioBuffer<float> buffer (2, kBlock);
    juce::MidiBuffer midi;
    juce::Random random (5);
    const auto blockTime = std::chrono::duration<double> (kBlock / kRate);
    auto due = std::chrono::steady_clock::now();
    long long sample = 0;

    for (double played = 0.0; played < seconds; played += kBlock / kRate)
    {
        for (size_t t = 0; t < tracks.size(); ++t)
        {
            const double hz = 60.0 * std::pow (2.0, (double) t);

            for (int i = 0; i < kBlock; ++i)
            {
                const auto tone =
                    (float) (0.4 * std::sin (juce::MathConstants<double>::twoPi * hz * (double) (sample + i) / kRate));
                const auto noise = 0.01f * (random.nextFloat() - 0.5f);
                buffer.setSample (0, i, tone + noise);
                buffer.setSample (1, i, tone - noise);
            }

            tracks[t]->processBlock (buffer, midi);
        }

        sample += kBlock;
        due += std::chrono::duration_cast<std::chrono::steady_clock::duration> (blockTime);
        std::this_thread::sleep_until (due);
    }

    return 0;
}

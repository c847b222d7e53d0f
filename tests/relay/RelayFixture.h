#pragma once

#include "relay/CalyxaRelayProcessor.h"
#include "tests/support/TestBlock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

namespace relaytest
{
constexpr double kRate = 48000.0;
constexpr int kBlock = 512;
constexpr int kHop = 1024;

// Frequency at the centre of spectrum bin k.
inline double binFrequency (int k, double rate = kRate)
{
    return k * rate / 4096.0;
}

// Sample i of channel ch of a test signal.
using Signal = std::function<float (int ch, std::int64_t i)>;

inline Signal sine (double frequency, float amplitude, double rate = kRate)
{
    return [=] (int, std::int64_t i) { return amplitude * (float) std::sin (2.0 * juce::MathConstants<double>::pi * frequency * (double) i / rate); };
}

inline Signal silence()
{
    return [] (int, std::int64_t) { return 0.0f; };
}

// Feeds `total` samples of a signal through processBlock in blocks of `blockSize`, counting
// samples from `start`. Returns the last block processed.
inline juce::AudioBuffer<float> feed (CalyxaRelayProcessor& relay, const Signal& signal, std::int64_t total,
                                      int blockSize = kBlock, int numChannels = 2, std::int64_t start = 0)
{
    juce::AudioBuffer<float> buffer (numChannels, blockSize);
    juce::MidiBuffer midi;

    for (std::int64_t done = 0; done < total;)
    {
        const int n = (int) std::min<std::int64_t> (blockSize, total - done);
        buffer.setSize (numChannels, n, false, false, true);

        for (int ch = 0; ch < numChannels; ++ch)
            for (int i = 0; i < n; ++i)
                buffer.setSample (ch, i, signal (ch, start + done + i));

        relay.processBlock (buffer, midi);
        done += n;
    }

    return buffer;
}

// Relays mapped to a block of the test's own.
class RelayFixture : public ::testing::Test
{
protected:
    std::unique_ptr<CalyxaRelayProcessor> makeRelay (int relayNumber = 1, double rate = kRate)
    {
        auto relay = shm.make<CalyxaRelayProcessor>();
        relay->relayNumber = relayNumber;
        relay->prepareToPlay (rate, kBlock);
        return relay;
    }

    relay::RelaySlot& slot (int group, int index) const { return shm.slot (group, index); }
    relay::RelayBlockHeader& header() const { return shm.block().header; }

    // Lets the first hop run: the relay claims its slot and publishes once.
    static void publishOnce (CalyxaRelayProcessor& relay, const Signal& signal = silence())
    {
        feed (relay, signal, kHop, kHop);
    }

    testsupport::TestBlock shm { "relay" };
};
} // namespace relaytest

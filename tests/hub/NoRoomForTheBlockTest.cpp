#include "engine/CalyxaAudioProcessor.h"
#include "relay/CalyxaRelayProcessor.h"
#include "tests/crossprocess/ChildProcess.h"
#include "tests/support/PrivateSharedMemory.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

namespace
{
constexpr double kRate = 48000.0;
constexpr int kBlock = 512;
constexpr int kBlocks = 200;  // enough for the relay's hops and the hub's beats

// What the child found; 0 when all went as it should.
enum Result
{
    kAsExpected = 0,
    kCannotMount = 10,
    kMapped = 11,
    kAudioChanged = 12,
    kRelaysRead = 13,
};

bool passesUntouched (juce::AudioProcessor& processor, int blockIndex)
{
    juce::AudioBuffer<float> buffer (2, kBlock);

    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < kBlock; ++i)
            buffer.setSample (ch, i, 0.5f * (float) std::sin (0.01 * (double) (blockIndex * kBlock + i) + ch));

    const juce::AudioBuffer<float> input (buffer);
    juce::MidiBuffer midi;
    processor.processBlock (buffer, midi);

    for (int ch = 0; ch < 2; ++ch)
        if (std::memcmp (buffer.getReadPointer (ch), input.getReadPointer (ch), sizeof (float) * kBlock) != 0)
            return false;

    return true;
}

// Runs in a child whose /dev/shm cannot hold the block, as in a small container.
int runBothPluginsWithoutRoom()
{
    std::string whyNot;

    if (! testsupport::mountSmallSharedMemory (64 * 1024, whyNot))
        return kCannotMount;

    CalyxaAudioProcessor hub;
    CalyxaRelayProcessor relay;
    hub.prepareToPlay (kRate, kBlock);
    relay.prepareToPlay (kRate, kBlock);

    for (int b = 0; b < kBlocks; ++b)
        if (! passesUntouched (hub, b) || ! passesUntouched (relay, b))
            return kAudioChanged;

    hub.pushAutoMixState();

    if (! hub.readRelaySnapshot (-1).empty())
        return kRelaysRead;

    return hub.relayShm.block() == nullptr && relay.relayShm.block() == nullptr ? kAsExpected : kMapped;
}
} // namespace

// A /dev/shm too small for the block must not crash a host that loads either plug-in (the
// first write to an unreserved page would raise SIGBUS): both run without the link, as when
// the block is refused, and pass their audio untouched.
TEST (NoRoomForTheBlock, BothPluginsRunWithoutTheLink)
{
    const auto child = crossprocess::spawn (runBothPluginsWithoutRoom);
    EXPECT_EQ (crossprocess::waitFor (child), kAsExpected) << "a negative result is the signal that ended the child";
}

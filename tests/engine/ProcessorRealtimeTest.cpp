#include "engine/CalyxaAudioProcessor.h"
#include "tests/support/AllocationCounter.h"

#include <gtest/gtest.h>

// The audio thread must never touch the heap: processBlock is run with every block size a host
// may send, including ones larger than it announced, and no allocation may happen.
TEST (ProcessorRealtime, ProcessBlockAllocatesNothing)
{
    CalyxaAudioProcessor processor;
    processor.prepareToPlay (48000.0, 512);

    juce::AudioBuffer<float> buffer (2, 4096);
    juce::Random random (3);

    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < buffer.getNumSamples(); ++i)
            buffer.setSample (ch, i, random.nextFloat() - 0.5f);

    juce::MidiBuffer midi;
    const int blockSizes[] = { 512, 1, 17, 480, 1024, 4096, 256, 3000 };

    for (int round = 0; round < 50; ++round)
    {
        for (const int n : blockSizes)
        {
            juce::AudioBuffer<float> view (buffer.getArrayOfWritePointers(), 2, n);
            testsupport::AllocationScope scope;
            processor.processBlock (view, midi);
            ASSERT_EQ (scope.count(), 0u) << "block of " << n << " samples";
        }
    }
}

// Without this the test above could pass on a counter that never counts.
TEST (ProcessorRealtime, CounterSeesNewAndMalloc)
{
    testsupport::AllocationScope scope;
    std::vector<float> fromNew (100);
    juce::HeapBlock<float> fromMalloc (100);
    asm volatile ("" : : "r"(fromNew.data()), "r"(fromMalloc.get()) : "memory");
    EXPECT_EQ (scope.count(), 2u);
}

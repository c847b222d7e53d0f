#include "tests/support/PrivateSharedMemory.h"

#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

#include <cstdlib>
#include <unistd.h>

// The host tests load the built plug-ins: in a private /dev/shm (so the plug-ins' relay block is
// the test's own) and with a HOME of their own, so that bundles installed under ~/.lv2 never
// stand in for the ones under test.
int main (int argc, char** argv)
{
    testsupport::isolateSharedMemoryOrExit();

    char home[] = "/tmp/veltrix-host-home-XXXXXX";

    if (::mkdtemp (home) == nullptr)
        return 2;

    ::setenv ("HOME", home, 1);

    ::testing::InitGoogleTest (&argc, argv);
    int result = 0;
    {
        juce::ScopedJuceInitialiser_GUI juce;
        result = RUN_ALL_TESTS();
    }

    juce::File (home).deleteRecursively();
    return result;
}

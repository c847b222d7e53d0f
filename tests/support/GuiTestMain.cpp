#include "PrivateSharedMemory.h"

#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

// For programs that draw or build components: one JUCE initialiser for the whole run makes
// this thread the message thread. Like every test program, it runs in a private /dev/shm.
int main (int argc, char** argv)
{
    testsupport::isolateSharedMemoryOrExit();
    ::testing::InitGoogleTest (&argc, argv);
    juce::ScopedJuceInitialiser_GUI juce;
    return RUN_ALL_TESTS();
}

#include "PrivateSharedMemory.h"

#include <gtest/gtest.h>

// Every test program runs against a private /dev/shm: the relay block of the person running
// the tests is never opened.
int main (int argc, char** argv)
{
    testsupport::isolateSharedMemoryOrExit();
    ::testing::InitGoogleTest (&argc, argv);
    return RUN_ALL_TESTS();
}

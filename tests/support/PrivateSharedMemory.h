#pragma once

#include <string>

namespace testsupport
{
// Gives this process (and every child it forks) a private, empty /dev/shm, so that nothing a
// test does, including plug-ins it loads, can reach a real user's relay block. Call it first
// thing in main, while the process still has one thread. Returns false with a reason when the
// system refuses a private mount namespace.
bool isolateSharedMemory (std::string& whyNot);

// Calls isolateSharedMemory and ends the process with a message when it fails: a test run must
// never fall back to the user's real block.
void isolateSharedMemoryOrExit();

// A block name no other test process uses.
std::string uniqueBlockName (const char* tag);
} // namespace testsupport

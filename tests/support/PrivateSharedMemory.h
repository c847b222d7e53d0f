#pragma once

#include <cstddef>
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

// For a forked child of a test: replaces its /dev/shm with an empty one that holds at most
// `bytes` (rounded up to whole pages), as in a small container. Only the child sees it.
// Returns false with a reason when the system refuses.
bool mountSmallSharedMemory (std::size_t bytes, std::string& whyNot);

// A block name no other test process uses.
std::string uniqueBlockName (const char* tag);
} // namespace testsupport

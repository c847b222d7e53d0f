#pragma once

#include "RelayBlock.h"

#include <atomic>
#include <cstdint>
#include <limits>

namespace relay
{
// Owns one process's descriptor and mapping of the shared block. open() creates or attaches
// the block and waits for, or performs, its one-time initialisation; it sleeps, so it never
// runs on an audio thread. The audio thread only reads `base`.
class SharedMemHandle
{
public:
    SharedMemHandle() = default;
    ~SharedMemHandle();

    SharedMemHandle (const SharedMemHandle&) = delete;
    SharedMemHandle& operator= (const SharedMemHandle&) = delete;

    // Maps the current user's block. Afterwards `base` is a ready block or null (fd -1); it
    // stays null when the block's memory cannot be reserved (a full /dev/shm).
    void open();

    // Same, for a block of the given name; tests use it so they never touch a user's block.
    void openNamed (const char* name);

    void close();

    RelayBlock* block() const noexcept { return base.load (std::memory_order_acquire); }

    std::int32_t fd = -1;
    std::atomic<RelayBlock*> base { nullptr };
    float lastSmoothingPushed = std::numeric_limits<float>::quiet_NaN();

private:
    bool ensureBlockSize();
    void closeDescriptor();
};

// True when the block is mapped and its magic says it is ready; readers test nothing else.
inline bool isReady (const RelayBlock* block) noexcept
{
    return block != nullptr && block->header.magic.load() == kMagicReady;
}
} // namespace relay

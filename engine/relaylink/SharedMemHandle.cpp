#include "SharedMemHandle.h"

#include "BlockName.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace relay
{
namespace
{
    constexpr int kMaxWaits = 250;

    void sleepOneMs()
    {
        std::this_thread::sleep_for (std::chrono::milliseconds (1));
    }

    // The name is predictable, so another local user could create the object first and read or
    // forge every relay's data. Only an object of our own that nobody else may open is used.
    bool isPrivateToCaller (const struct stat& st)
    {
        return st.st_uid == geteuid() && (st.st_mode & (S_IRWXG | S_IRWXO)) == 0;
    }

    // Sizing an object only sets its length. On a full /dev/shm the first write to a page then
    // raises SIGBUS, in the middle of the initialisation, and leaves the magic at INIT for the
    // next process to crash on in turn. So the pages are reserved before the mapping is touched.
    bool reserveBlockSpace (int fd)
    {
#if defined(__APPLE__)
        // Shared memory there is backed by virtual memory, not a file system that can fill up.
        (void) fd;
        return true;
#else
        int result = 0;

        do
            result = ::posix_fallocate (fd, 0, static_cast<off_t> (kBlockBytes));
        while (result == EINTR);

        return result == 0;
#endif
    }

    void initialise (RelayBlock& block)
    {
        auto* bytes = reinterpret_cast<unsigned char*> (&block);
        std::memset (bytes + 12, 0, kBlockBytes - 12);

        // version and groupCount go in as one 8-byte store, before the ready magic publishes them.
        const std::uint64_t versionAndGroups = (static_cast<std::uint64_t> (kGroupCount) << 32) | kFormatVersion;
        std::memcpy (bytes + 4, &versionAndGroups, sizeof (versionAndGroups));

        block.header.magic.exchange (kMagicReady);
    }

    // Waits while another process initialises; takes over a fresh, foreign or abandoned block.
    void awaitOrInitialise (RelayBlock& block)
    {
        int waits = 0;

        for (;;)
        {
            auto seen = block.header.magic.load();

            if (seen == kMagicReady)
                return;

            if (seen == kMagicInit && waits < kMaxWaits)
            {
                sleepOneMs();
                ++waits;
                continue;
            }

            if (block.header.magic.compare_exchange_strong (seen, kMagicInit))
            {
                initialise (block);
                return;
            }
        }
    }
} // namespace

SharedMemHandle::~SharedMemHandle()
{
    close();
}

void SharedMemHandle::open()
{
    openNamed (blockNameForCurrentUser().data());
}

void SharedMemHandle::openNamed (const char* name)
{
    if (block() != nullptr)
        return;

    fd = ::shm_open (name, O_RDWR | O_CREAT, 0600);

    if (fd < 0)
    {
        fd = -1;
        return;
    }

    struct stat st {};

    if (::fstat (fd, &st) != 0 || ! isPrivateToCaller (st))
        return closeDescriptor();

    if (static_cast<std::size_t> (st.st_size) < kBlockBytes && ! ensureBlockSize())
        return closeDescriptor();

    if (! reserveBlockSpace (fd))
        return closeDescriptor();

    void* mapping = ::mmap (nullptr, kBlockBytes, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);

    if (mapping == MAP_FAILED)
        return closeDescriptor();

    auto* mapped = static_cast<RelayBlock*> (mapping);
    base.store (mapped, std::memory_order_release);
    awaitOrInitialise (*mapped);
}

bool SharedMemHandle::ensureBlockSize()
{
    if (::ftruncate (fd, static_cast<off_t> (kBlockBytes)) == 0)
        return true;

    // Another process may be sizing the block right now: give it a moment.
    for (int i = 0; i < kMaxWaits; ++i)
    {
        sleepOneMs();
        struct stat st {};

        if (::fstat (fd, &st) == 0 && static_cast<std::size_t> (st.st_size) >= kBlockBytes)
            return true;
    }

    return false;
}

void SharedMemHandle::closeDescriptor()
{
    if (fd >= 0)
        ::close (fd);

    fd = -1;
}

void SharedMemHandle::close()
{
    if (auto* mapped = base.exchange (nullptr))
        ::munmap (mapped, kBlockBytes);

    closeDescriptor();
    lastSmoothingPushed = std::numeric_limits<float>::quiet_NaN();
}
} // namespace relay

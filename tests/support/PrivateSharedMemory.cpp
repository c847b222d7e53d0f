/*
 * Puts an empty tmpfs over /dev/shm in a mount namespace that belongs to the calling process. The
 * order matters: enter the namespace, stop mounts from propagating, then mount. Forked children
 * inherit the result, and one of them can then take a further namespace with a size limit. Each
 * step that fails ends the sequence and leaves its reason in whyNot.
 */
#include "PrivateSharedMemory.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

namespace testsupport
{
namespace
{
    bool writeFile (const char* path, const std::string& text)
    {
        const int fd = ::open (path, O_WRONLY);

        if (fd < 0)
            return false;

        // The kernel takes an id map in a single write, so a short write counts as failure and is
        // not continued.
        const bool ok = ::write (fd, text.data(), text.size()) == (ssize_t) text.size();
        ::close (fd);
        return ok;
    }

    bool mountSharedMemory (const std::string& options, std::string& whyNot)
    {
        if (::mount ("veltrix-test-shm", "/dev/shm", "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) != 0)
        {
            whyNot = std::string ("mount: ") + std::strerror (errno);
            return false;
        }

        return true;
    }

    // Without root, a user namespace that maps our own ids grants the right to mount.
    bool enterMountNamespace (std::string& whyNot)
    {
        if (::unshare (CLONE_NEWNS) == 0)
            return true;

        // Read before unshare: inside the new user namespace the ids show as the overflow id until
        // the maps are written.
        const auto uid = ::geteuid();
        const auto gid = ::getegid();

        if (::unshare (CLONE_NEWUSER | CLONE_NEWNS) != 0)
        {
            whyNot = std::string ("unshare: ") + std::strerror (errno);
            return false;
        }

        // Without privileges the kernel refuses gid_map until setgroups is denied, so that comes
        // first. Uid 1000 gives "1000 1000 1": one id, mapped to itself.
        if (! writeFile ("/proc/self/setgroups", "deny")
            || ! writeFile ("/proc/self/uid_map", std::to_string (uid) + " " + std::to_string (uid) + " 1")
            || ! writeFile ("/proc/self/gid_map", std::to_string (gid) + " " + std::to_string (gid) + " 1"))
        {
            whyNot = "could not map ids in the user namespace";
            return false;
        }

        return true;
    }
} // namespace

bool isolateSharedMemory (std::string& whyNot)
{
    if (! enterMountNamespace (whyNot))
        return false;

    // A new namespace copies the propagation type of each mount; where "/" is shared, the tmpfs
    // would otherwise also appear outside.
    if (::mount ("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
    {
        whyNot = std::string ("mount: ") + std::strerror (errno);
        return false;
    }

    return mountSharedMemory ("mode=1777", whyNot);
}

bool mountSmallSharedMemory (std::size_t bytes, std::string& whyNot)
{
    // The test process already has a mount namespace of its own, with the rights to make another.
    if (::unshare (CLONE_NEWNS) != 0)
    {
        whyNot = std::string ("unshare: ") + std::strerror (errno);
        return false;
    }

    return mountSharedMemory ("mode=1777,size=" + std::to_string (bytes), whyNot);
}

void isolateSharedMemoryOrExit()
{
    std::string whyNot;

    if (! isolateSharedMemory (whyNot))
    {
        std::fprintf (stderr, "cannot give the tests a private /dev/shm (%s); refusing to run "
                              "against the user's real relay block\n", whyNot.c_str());
        std::exit (2);
    }
}

std::string uniqueBlockName (const char* tag)
{
    // The pid separates processes running at once, the counter the names within one: tag "block"
    // in process 4242 gives "/VeltrixTest.block.4242.0", then "/VeltrixTest.block.4242.1".
    static std::atomic<int> counter { 0 };
    return "/VeltrixTest." + std::string (tag) + "." + std::to_string (::getpid()) + "."
           + std::to_string (counter.fetch_add (1));
}
} // namespace testsupport

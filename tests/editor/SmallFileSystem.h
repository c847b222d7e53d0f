#pragma once

#include <juce_core/juce_core.h>

#include <sys/mount.h>

namespace editortest
{
// A folder on a tmpfs of its own, `options` giving its size, so that a test can fill it up or
// make it read-only. Needs the mount namespace that the test mains give every test program.
class SmallFileSystem
{
public:
    explicit SmallFileSystem (const char* options)
    {
        folder = juce::File::createTempFile ("veltrix-files");
        folder.createDirectory();
        mounted = ::mount ("veltrix-test-files", folder.getFullPathName().toRawUTF8(), "tmpfs", 0, options) == 0;
    }

    ~SmallFileSystem()
    {
        if (mounted)
            ::umount2 (folder.getFullPathName().toRawUTF8(), MNT_DETACH);

        folder.deleteRecursively();
    }

    SmallFileSystem (const SmallFileSystem&) = delete;
    SmallFileSystem& operator= (const SmallFileSystem&) = delete;

    // Writing is refused from then on, whoever the test runs as.
    bool makeReadOnly() const
    {
        return ::mount (nullptr, folder.getFullPathName().toRawUTF8(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0;
    }

    juce::File folder;
    bool mounted = false;
};
} // namespace editortest

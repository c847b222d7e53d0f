/*
 * Tests how a handle opens, initialises, refuses and closes the named block that processes share.
 * Opening creates or attaches to the object, checks its owner and mode, makes sure there is memory
 * behind it and maps it; the magic in the header then tells whether the block is ready or still
 * has to be initialised. Closing gives up the mapping and descriptor but leaves the object for
 * others. Several tests plant an object by hand in some earlier state and then open it; the last
 * two use child processes, for a race and for a full /dev/shm.
 */
#include "engine/relaylink/SharedField.h"
#include "engine/relaylink/SharedMemHandle.h"
#include "tests/crossprocess/ChildProcess.h"
#include "tests/support/PrivateSharedMemory.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

using namespace relay;

namespace
{
// A block name of the test's own, removed again when the test ends.
class BlockFixture : public ::testing::Test
{
protected:
    void TearDown() override { ::shm_unlink (name.c_str()); }

    // Creates the object by hand, as another (possibly hostile or crashed) process would.
    int createRaw (std::size_t size, mode_t mode = 0600)
    {
        // O_EXCL makes a leftover object under this name an error instead of letting old contents
        // into the test. The fchmod is needed because the umask limits the mode given here: with
        // umask 022, 0666 would become 0644.
        const int fd = ::shm_open (name.c_str(), O_RDWR | O_CREAT | O_EXCL, mode);
        EXPECT_GE (fd, 0);
        ::fchmod (fd, mode);

        if (size > 0)
        {
            EXPECT_EQ (::ftruncate (fd, (off_t) size), 0);
        }

        return fd;
    }

    static RelayBlock* mapRaw (int fd)
    {
        // The object must already be kBlockBytes long, as touching a page past its end raises
        // SIGBUS. MAP_SHARED makes the writes visible to the handle that opens the object later.
        void* p = ::mmap (nullptr, kBlockBytes, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
        EXPECT_NE (p, MAP_FAILED);
        return static_cast<RelayBlock*> (p);
    }

    static void unmapRaw (RelayBlock* block, int fd)
    {
        ::munmap (block, kBlockBytes);
        ::close (fd);
    }

    static void expectClosed (const SharedMemHandle& h)
    {
        EXPECT_EQ (h.block(), nullptr);
        EXPECT_EQ (h.fd, -1);
    }

    static void expectFreshlyInitialised (const RelayBlock& block)
    {
        EXPECT_EQ (block.header.magic.load(), kMagicReady);
        EXPECT_EQ (block.header.version, kFormatVersion);
        EXPECT_EQ (block.header.groupCount, kGroupCount);
        EXPECT_EQ (block.header.hubBeatMs.load(), 0);
        EXPECT_EQ (block.header.smoothingPlusOne, 0.0f);
        EXPECT_EQ (block.groups[7].slots[7].writerId, 0u);
        EXPECT_EQ (block.groups[7].slots[7].spectrum[2047], 0.0f);
    }

    std::string name = testsupport::uniqueBlockName ("handle");
};

// What a child on a small /dev/shm found; 0 when all went as it should.
enum SmallShmResult
{
    // The child's result, each failing value naming a step. kMappedWithoutRoom and kMappedOnRetry
    // also report the reverse, a handle that stayed closed although there was room.
    kAsExpected = 0,
    kCannotMount = 10,
    kCannotFill = 11,
    kMappedWithoutRoom = 12,
    kMappedOnRetry = 13,
    kNotReadyWithRoom = 14,
};

std::size_t pageSize()
{
    return (std::size_t) ::sysconf (_SC_PAGESIZE);
}

// Takes `bytes` of the small /dev/shm with a file written the ordinary way.
bool fillSharedMemory (std::size_t bytes)
{
    const int fd = ::open ("/dev/shm/filler", O_CREAT | O_WRONLY | O_TRUNC, 0600);

    if (fd < 0)
        return false;

    const std::vector<char> zeros (pageSize(), 0);
    bool ok = true;

    // Written pages use up room on tmpfs, while a file merely grown with ftruncate would be a hole
    // and take none. The count is rounded up to whole pages, and a short write counts as failure.
    for (std::size_t done = 0; ok && done < bytes; done += zeros.size())
        ok = ::write (fd, zeros.data(), zeros.size()) == (ssize_t) zeros.size();

    ::close (fd);
    return ok;
}

// Runs in a child: opens the block on a /dev/shm of `shmPages` pages of which `fillerPages` are
// taken, twice, and then once more after the filler is gone when that leaves room.
int openOnSmallSharedMemory (const std::string& name, std::size_t shmPages, std::size_t fillerPages, bool fits)
{
    std::string whyNot;

    if (! testsupport::mountSmallSharedMemory (shmPages * pageSize(), whyNot))
        return kCannotMount;

    if (! fillSharedMemory (fillerPages * pageSize()))
        return kCannotFill;

    // Each turn needs a new handle, since an open one would simply keep its mapping. The second
    // turn meets whatever the first left under the name, which must not pass for a block with room
    // behind it.
    for (int attempt = 0; attempt < 2; ++attempt)
    {
        SharedMemHandle h;
        h.openNamed (name.c_str());

        if (fits != (h.block() != nullptr) || (! fits && h.fd != -1))
            return attempt == 0 ? kMappedWithoutRoom : kMappedOnRetry;

        if (fits && h.block()->header.magic.load() != kMagicReady)
            return kNotReadyWithRoom;
    }

    ::unlink ("/dev/shm/filler");
    SharedMemHandle h;
    h.openNamed (name.c_str());

    // With the filler gone only the size of the mount decides: twice the block is enough, half of
    // it is not.
    const bool roomNow = shmPages * pageSize() >= kBlockBytes;

    if (isReady (h.block()) != roomNow)
        return roomNow ? kNotReadyWithRoom : kMappedOnRetry;

    return kAsExpected;
}
} // namespace

TEST_F (BlockFixture, FirstOpenCreatesSizesAndInitialises)
{
    SharedMemHandle h;
    h.openNamed (name.c_str());

    ASSERT_NE (h.block(), nullptr);
    EXPECT_GE (h.fd, 0);
    expectFreshlyInitialised (*h.block());

    struct stat st {};
    ASSERT_EQ (::fstat (h.fd, &st), 0);
    EXPECT_EQ ((std::size_t) st.st_size, kBlockBytes);
    EXPECT_EQ (st.st_mode & 0777, 0600u);
}

TEST_F (BlockFixture, OpenAndCloseAreIdempotent)
{
    SharedMemHandle h;
    h.openNamed (name.c_str());
    auto* first = h.block();
    const int firstFd = h.fd;
    ASSERT_NE (first, nullptr);

    // 42 marks the contents: a second open that initialised the block again would reset it to 0.
    first->header.hubBeatMs = 42;
    h.openNamed (name.c_str());
    EXPECT_EQ (h.block(), first);
    EXPECT_EQ (h.fd, firstFd);
    EXPECT_EQ (h.block()->header.hubBeatMs.load(), 42);

    h.lastSmoothingPushed = 0.5f;
    h.close();
    expectClosed (h);
    EXPECT_TRUE (std::isnan (h.lastSmoothingPushed));
    h.close();
    expectClosed (h);
}

TEST_F (BlockFixture, ReadyBlockWithStaleSlotsIsAttachedUnchanged)
{
    {
        SharedMemHandle writer;
        writer.openNamed (name.c_str());
        auto& slot = writer.block()->groups[2].slots[3];
        slot.writerId = 77;
        slot.state = kSlotLive;
        slot.lastUpdateMs = 1;  // long stale
        std::strcpy (slot.trackName, "Kick");
        writer.block()->header.version = 99;  // a ready block is not checked further
    }

    SharedMemHandle h;
    h.openNamed (name.c_str());
    ASSERT_NE (h.block(), nullptr);
    const auto& slot = h.block()->groups[2].slots[3];
    EXPECT_EQ (slot.writerId, 77u);
    EXPECT_EQ (slot.state.load(), kSlotLive);
    EXPECT_EQ (slot.lastUpdateMs, 1);
    EXPECT_STREQ (slot.trackName, "Kick");
    EXPECT_EQ (h.block()->header.version, 99u);
}

TEST_F (BlockFixture, ObjectOfSizeZeroIsSizedByTheOpener)
{
    // This is what a creator leaves when it stops between shm_open and ftruncate.
    const int fd = createRaw (0);
    ::close (fd);

    SharedMemHandle h;
    h.openNamed (name.c_str());
    ASSERT_NE (h.block(), nullptr);
    expectFreshlyInitialised (*h.block());
}

TEST_F (BlockFixture, ForeignOrGarbageMagicIsReinitialised)
{
    const int fd = createRaw (kBlockBytes);
    auto* raw = mapRaw (fd);
    raw->header.magic = 0xDEADBEEF;
    // A value outside the header shows whether the slots are cleared too.
    raw->groups[0].slots[0].writerId = 5;
    unmapRaw (raw, fd);

    SharedMemHandle h;
    h.openNamed (name.c_str());
    ASSERT_NE (h.block(), nullptr);
    expectFreshlyInitialised (*h.block());
    EXPECT_EQ (h.block()->groups[0].slots[0].writerId, 0u);
}

TEST_F (BlockFixture, BlockStuckInInitIsTakenOverAfterAQuarterSecond)
{
    const int fd = createRaw (kBlockBytes);
    auto* raw = mapRaw (fd);
    raw->header.magic = kMagicInit;  // its initialiser died
    raw->header.hubBeatMs = 1234;
    unmapRaw (raw, fd);

    // steady_clock does not jump when the wall clock is set. Only the lower bound is checked: a
    // live initialiser must get its quarter second, while a busy machine may take any time longer.
    const auto start = std::chrono::steady_clock::now();
    SharedMemHandle h;
    h.openNamed (name.c_str());
    const auto waited = std::chrono::steady_clock::now() - start;

    ASSERT_NE (h.block(), nullptr);
    expectFreshlyInitialised (*h.block());
    EXPECT_GE (waited, std::chrono::milliseconds (250));
}

TEST_F (BlockFixture, ObjectThatOthersMayOpenIsRefused)
{
    // Size and owner are right, so the mode alone causes the refusal.
    const int fd = createRaw (kBlockBytes, 0666);
    ::close (fd);

    SharedMemHandle h;
    h.openNamed (name.c_str());
    expectClosed (h);
}

TEST_F (BlockFixture, ObjectOwnedByAnotherUserIsRefused)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can create an object owned by another user";

    // Root may open the object in spite of its 0600 mode, so a refusal here comes from the owner
    // check and not from shm_open.
    const int fd = createRaw (kBlockBytes);
    ASSERT_EQ (::fchown (fd, 4242, 4242), 0);
    ::close (fd);

    SharedMemHandle h;
    h.openNamed (name.c_str());
    expectClosed (h);
}

TEST_F (BlockFixture, NameTheSystemRejectsLeavesTheHandleClosed)
{
    SharedMemHandle h;
    h.openNamed ("/no/slashes/allowed");
    expectClosed (h);
}

TEST_F (BlockFixture, DestructorUnmapsButKeepsTheObject)
{
    {
        SharedMemHandle h;
        h.openNamed (name.c_str());
        h.block()->header.hubBeatMs = 7;
    }

    // Without O_CREAT this fails if the destructor removed the object.
    const int fd = ::shm_open (name.c_str(), O_RDWR, 0600);
    ASSERT_GE (fd, 0);
    auto* raw = mapRaw (fd);
    EXPECT_EQ (raw->header.hubBeatMs.load(), 7);
    unmapRaw (raw, fd);
}

// Many processes open a block that does not exist yet, all at the same moment. Each must come
// back with the ready block, and no late second initialisation may wipe what the first
// openers already wrote.
TEST_F (BlockFixture, ProcessesOpeningAFreshBlockTogetherInitialiseItOnce)
{
    constexpr int kProcesses = 8;
    constexpr int kRounds = 10;

    for (int round = 0; round < kRounds; ++round)
    {
        ::shm_unlink (name.c_str());
        // The pipe is the starting gate. Children block in read until every write end is closed,
        // which is why each closes its own copy of gate[1] and the parent closes its copy only
        // after the last fork. read then returns 0 and go stays unset.
        int gate[2];
        ASSERT_EQ (::pipe (gate), 0);
        std::vector<pid_t> children;

        for (int i = 0; i < kProcesses; ++i)
        {
            const pid_t pid = ::fork();
            ASSERT_GE (pid, 0);

            if (pid == 0)
            {
                ::close (gate[1]);
                char go;
                const bool released = ::read (gate[0], &go, 1) == 0;  // every child wakes on close
                SharedMemHandle h;
                h.openNamed (name.c_str());
                auto* block = h.block();

                // _exit skips the fixture's teardown, which would unlink the block under the other
                // processes.
                if (! released || block == nullptr || block->header.magic.load() != kMagicReady)
                    ::_exit (1);

                // Each child marks a slot of its own. A second initialisation after that would
                // reset the mark to 0, and the parent would miss 100 + i below.
                shared::store (block->groups[0].slots[i].writerId, (std::uint32_t) (100 + i));
                ::_exit (0);
            }

            children.push_back (pid);
        }

        ::close (gate[0]);
        ::close (gate[1]);

        for (auto pid : children)
        {
            int status = 0;
            ASSERT_EQ (::waitpid (pid, &status, 0), pid);
            EXPECT_TRUE (WIFEXITED (status) && WEXITSTATUS (status) == 0) << "round " << round;
        }

        SharedMemHandle h;
        h.openNamed (name.c_str());
        ASSERT_NE (h.block(), nullptr);

        for (int i = 0; i < kProcesses; ++i)
            EXPECT_EQ (h.block()->groups[0].slots[i].writerId, (std::uint32_t) (100 + i)) << "round " << round;
    }
}

// With too little room on /dev/shm the handle stays unmapped, at every attempt, instead of
// dying of SIGBUS on its first write to the block; once there is room it opens as usual.
TEST_F (BlockFixture, TooLittleRoomOnDevShmLeavesTheHandleClosed)
{
    // Rounded up to whole pages: 10000 bytes on 4096-byte pages would count as 3. The larger mount
    // holds twice the block, so a filler of blockPages + 1 leaves one page too few and a filler of
    // blockPages leaves just enough.
    const std::size_t blockPages = (kBlockBytes + pageSize() - 1) / pageSize();
    const std::size_t shmPages = 2 * blockPages;

    const struct
    {
        const char* what;
        std::size_t shmPages, fillerPages;
        bool fits;
    } cases[] = {
        { "a /dev/shm smaller than the block", blockPages / 2, 0, false },
        { "one page too few free", shmPages, blockPages + 1, false },
        { "exactly the block's pages free", shmPages, blockPages, true },
    };

    for (const auto& c : cases)
    {
        // The small mount and a possible SIGBUS are met in a child, so a crash fails one case and
        // not the whole run.
        const auto child =
            crossprocess::spawn ([&] { return openOnSmallSharedMemory (name, c.shmPages, c.fillerPages, c.fits); });
        EXPECT_EQ (crossprocess::waitFor (child), kAsExpected)
            << c.what << " (a negative result is the signal that ended it)";
    }
}

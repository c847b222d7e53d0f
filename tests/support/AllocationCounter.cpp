/*
 * Counts heap allocations by defining the malloc family and operator new and delete for the whole
 * program and forwarding them to glibc. Each allocating entry point calls noteAllocation, which
 * adds to a per-thread counter while that thread's flag is set. AllocationScope zeroes the counter
 * and sets the flag when it opens, and clears the flag when it closes.
 */
#include "AllocationCounter.h"

#include <cerrno>
#include <cstdlib>
#include <new>

// glibc's own entry points: a forward to plain malloc would come back to the wrappers below and
// recurse.
extern "C" void* __libc_malloc (std::size_t);
extern "C" void* __libc_calloc (std::size_t, std::size_t);
extern "C" void* __libc_realloc (void*, std::size_t);
extern "C" void* __libc_memalign (std::size_t, std::size_t);
extern "C" void __libc_free (void*);

namespace
{
// One flag and counter per thread, so other threads' allocations stay out. Scopes on one thread
// must not nest: an inner one zeroes the count, and its end stops the counting.
thread_local bool counting = false;
thread_local std::size_t allocations = 0;

inline void noteAllocation()
{
    if (counting)
        ++allocations;
}

// Goes to __libc_malloc directly, since going through the malloc below would count each new twice.
void* allocate (std::size_t size)
{
    noteAllocation();

    // operator new must return a non-null pointer even for size 0, which malloc does not promise,
    // hence the one byte.
    if (void* p = __libc_malloc (size == 0 ? 1 : size))
        return p;

    throw std::bad_alloc();
}

void* allocateAligned (std::size_t size, std::size_t alignment)
{
    noteAllocation();

    if (void* p = __libc_memalign (alignment, size == 0 ? 1 : size))
        return p;

    throw std::bad_alloc();
}
} // namespace

extern "C" void* malloc (std::size_t size)
{
    noteAllocation();
    return __libc_malloc (size);
}

extern "C" void* calloc (std::size_t n, std::size_t size)
{
    noteAllocation();
    return __libc_calloc (n, size);
}

// Adds one per call, also when the block shrinks or stays where it is.
extern "C" void* realloc (void* p, std::size_t size)
{
    noteAllocation();
    return __libc_realloc (p, size);
}

// The aligned forms too: FFTW takes its buffers with memalign.
extern "C" void* memalign (std::size_t alignment, std::size_t size)
{
    noteAllocation();
    return __libc_memalign (alignment, size);
}

extern "C" void* aligned_alloc (std::size_t alignment, std::size_t size)
{
    noteAllocation();
    return __libc_memalign (alignment, size);
}

extern "C" int posix_memalign (void** p, std::size_t alignment, std::size_t size)
{
    noteAllocation();
    *p = __libc_memalign (alignment, size);
    return *p != nullptr ? 0 : ENOMEM;
}

extern "C" void free (void* p)
{
    __libc_free (p);
}

void* operator new (std::size_t size) { return allocate (size); }
void* operator new[] (std::size_t size) { return allocate (size); }
void* operator new (std::size_t size, std::align_val_t a) { return allocateAligned (size, (std::size_t) a); }
void* operator new[] (std::size_t size, std::align_val_t a) { return allocateAligned (size, (std::size_t) a); }
// Every form of delete can end in __libc_free, because plain and aligned blocks both come from
// glibc's heap. Frees are not counted.
void operator delete (void* p) noexcept { __libc_free (p); }
void operator delete[] (void* p) noexcept { __libc_free (p); }
void operator delete (void* p, std::size_t) noexcept { __libc_free (p); }
void operator delete[] (void* p, std::size_t) noexcept { __libc_free (p); }
void operator delete (void* p, std::align_val_t) noexcept { __libc_free (p); }
void operator delete[] (void* p, std::align_val_t) noexcept { __libc_free (p); }
void operator delete (void* p, std::size_t, std::align_val_t) noexcept { __libc_free (p); }
void operator delete[] (void* p, std::size_t, std::align_val_t) noexcept { __libc_free (p); }

namespace testsupport
{
AllocationScope::AllocationScope()
{
    allocations = 0;
    counting = true;
}

AllocationScope::~AllocationScope()
{
    counting = false;
}

// Reads the calling thread's counter, so ask on the thread that opened the scope.
std::size_t AllocationScope::count() const
{
    return allocations;
}
} // namespace testsupport

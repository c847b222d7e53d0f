#pragma once

#include <cstdint>
#include <cstring>
#include <type_traits>

// Access to the plain fields of the shared block. Other processes read and write them at any
// time, so each access is one relaxed atomic load or store of the field's own width: a single
// field is never torn, while a frame as a whole may mix two publishes (which readers accept).
namespace relay::shared
{
template <typename T>
T load (const T& field) noexcept
{
    static_assert (std::is_trivially_copyable_v<T> && __atomic_always_lock_free (sizeof (T), 0));
    T value;
    __atomic_load (&field, &value, __ATOMIC_RELAXED);
    return value;
}

template <typename T>
void store (T& field, T value) noexcept
{
    static_assert (std::is_trivially_copyable_v<T> && __atomic_always_lock_free (sizeof (T), 0));
    __atomic_store (&field, &value, __ATOMIC_RELAXED);
}

// Copies count elements one relaxed access at a time (no memcpy, whose byte order of access
// is unspecified and which race detectors rightly flag on memory another process writes).
template <typename T>
void copyIn (T* sharedDest, const T* source, int count) noexcept
{
    for (int i = 0; i < count; ++i)
        store (sharedDest[i], source[i]);
}

template <typename T>
void copyOut (T* dest, const T* sharedSource, int count) noexcept
{
    for (int i = 0; i < count; ++i)
        dest[i] = load (sharedSource[i]);
}

// Two adjacent floats that the block moves as one 8-byte value (a slot's loudness and target
// gain), so a reader never sees one of them from a claim or release and the other from before.
struct FloatPair
{
    float first, second;
};

namespace detail
{
    typedef std::uint64_t __attribute__ ((may_alias)) PairBits;
}

inline void storePair (float& first, FloatPair value) noexcept
{
    static_assert (sizeof (FloatPair) == sizeof (std::uint64_t));
    std::uint64_t bits;
    std::memcpy (&bits, &value, sizeof (bits));
    __atomic_store_n (reinterpret_cast<detail::PairBits*> (&first), bits, __ATOMIC_RELAXED);
}

inline FloatPair loadPair (const float& first) noexcept
{
    const std::uint64_t bits = __atomic_load_n (reinterpret_cast<const detail::PairBits*> (&first), __ATOMIC_RELAXED);
    FloatPair value;
    std::memcpy (&value, &bits, sizeof (value));
    return value;
}
} // namespace relay::shared

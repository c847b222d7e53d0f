#pragma once

#include <cstdint>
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
} // namespace relay::shared

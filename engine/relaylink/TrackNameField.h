#pragma once

#include "RelayBlock.h"

// A slot's track name, moved without a lock. The writer fills bytes 63 down to 1 and stores
// byte 0 last (release); a reader loads byte 0 first (acquire). A reader that sees the new
// first byte therefore sees the whole new name, and one that still sees the zero a claim left
// there reads an empty name: a name over the remains of the slot's previous owner never shows.
namespace relay
{
inline void writeTrackName (RelaySlot& slot, const char (&source)[kTrackNameBytes]) noexcept
{
    for (int i = kTrackNameBytes - 1; i > 0; --i)
        __atomic_store_n (&slot.trackName[i], source[i], __ATOMIC_RELAXED);

    __atomic_store_n (&slot.trackName[0], source[0], __ATOMIC_RELEASE);
}

inline void readTrackName (const RelaySlot& slot, char (&dest)[kTrackNameBytes]) noexcept
{
    dest[0] = __atomic_load_n (&slot.trackName[0], __ATOMIC_ACQUIRE);

    for (int i = 1; i < kTrackNameBytes; ++i)
        dest[i] = __atomic_load_n (&slot.trackName[i], __ATOMIC_RELAXED);
}

// What a claim leaves until the new owner's first publish: the empty name.
inline void clearTrackName (RelaySlot& slot) noexcept
{
    __atomic_store_n (&slot.trackName[0], '\0', __ATOMIC_RELEASE);
}
} // namespace relay

#pragma once

#include <cstdint>
#include <functional>

// A steady clock that tests set by hand, for stamps that must fall exactly on a boundary.
// `onRead` runs at every reading with the reading's number (from 1), before it returns, so a
// test can act at a chosen moment of a protocol (another process publishing in between).
namespace testsupport::fakeclock
{
inline std::int64_t now = 0;
inline int reads = 0;
inline std::function<void (int)> onRead;

inline std::int64_t read() noexcept
{
    ++reads;

    if (onRead)
        onRead (reads);

    return now;
}

// Sets the time and forgets earlier readings and hooks.
inline void reset (std::int64_t startMs)
{
    now = startMs;
    reads = 0;
    onRead = nullptr;
}
} // namespace testsupport::fakeclock

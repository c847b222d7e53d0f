#pragma once

#include <cstddef>

namespace state
{
// True when the bytes are exactly one complete tree in JUCE's binary ValueTree stream form,
// holding only values the framework converts safely (no NaN or infinite doubles, no empty
// binary values). The framework's own reader accepts junk and truncated data as a valid tree,
// and may try to allocate absurd sizes from corrupted counts; saved states pass through this
// check first.
bool isCompleteValueTree (const void* data, std::size_t size) noexcept;
} // namespace state

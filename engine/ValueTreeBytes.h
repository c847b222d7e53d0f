#pragma once

#include <cstddef>

namespace state
{
// The length of the complete tree in JUCE's binary ValueTree stream form that the bytes begin
// with, or 0 when they do not begin with one. Whatever follows the tree is not looked at:
// JUCE's VST3 wrapper hands over its whole stream when its own trailer is not where it
// expects it. The framework's own reader takes junk and truncated data for a valid tree, may
// try to allocate absurd sizes from corrupted counts, and compares the two values of a
// property name that appears twice (undefined for two empty binary values): such trees are
// refused here, so saved states pass through this check first.
std::size_t completeTreeSize (const void* data, std::size_t size);
} // namespace state

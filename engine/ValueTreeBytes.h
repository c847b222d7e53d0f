#pragma once

#include <cstddef>

namespace state
{
// Properties, child trees and the items of array values (nested ones too) together, over the
// whole tree, that a saved state may hold. Veltrix writes 22 properties (its name, the eight
// group names and 13 settings) and the relay 2, neither with a child tree or an array; JUCE's
// reader searches the properties read so far on every insert, so that a forged tree of hundreds
// of thousands of them would keep the thread that restores it (usually the host's UI) busy for
// minutes, and it makes a value of every array item. This many still restore in a few
// milliseconds.
constexpr int kMaxTreeEntries = 1024;

// The length of the complete tree in JUCE's binary ValueTree stream form that the bytes begin
// with, or 0 when they do not begin with one. Whatever follows the tree is not looked at:
// JUCE's VST3 wrapper hands over its whole stream when its own trailer is not where it
// expects it. The framework's own reader takes junk and truncated data for a valid tree, may
// try to allocate absurd sizes from corrupted counts, and compares the two values of a
// property name that appears twice (undefined for two empty binary values): such trees are
// refused here, as are trees with more than kMaxTreeEntries entries, so saved states pass
// through this check first.
std::size_t completeTreeSize (const void* data, std::size_t size);
} // namespace state

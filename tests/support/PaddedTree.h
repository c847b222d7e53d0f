#pragma once

#include "engine/ValueTreeBytes.h"
#include "tests/support/HandWrittenTree.h"

#include <string>
#include <vector>

namespace testsupport
{
// A saved state padded towards the limit of entries a restore takes: `filler` int properties
// and, unless `items` is kNoArray, one more property that holds an array of that many items
// (the property itself is one more entry).
struct Padding
{
    static constexpr int kNoArray = -1;

    int filler;
    int items;
    bool applied;  // whether a restore still applies the state

    std::string what() const { return std::to_string (filler) + " filler, " + std::to_string (items) + " items"; }
};

// Paddings at both sides of the limit for a state of `written` properties, and far beyond it.
inline std::vector<Padding> paddingsAroundTheLimit (int written)
{
    const int room = state::kMaxTreeEntries - written;
    constexpr int kNone = Padding::kNoArray;

    return { { 0, kNone, true },           { room, kNone, true },   { room + 1, kNone, false },
             { 400000, kNone, false },     { 0, room - 1, true },   { 0, room, false },
             { 0, 1 << 20, false } };
}

inline juce::MemoryBlock paddedTree (const char* type, TreeProperties properties, const Padding& padding)
{
    if (padding.items != Padding::kNoArray)
        properties.emplace_back ("items", arrayOf (padding.items));

    return handWrittenTree (type, properties, {}, padding.filler);
}
} // namespace testsupport

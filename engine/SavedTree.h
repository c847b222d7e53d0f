#pragma once

#include <juce_data_structures/juce_data_structures.h>

#include <optional>

namespace state
{
// The tree that a host hands back as saved state, or an invalid tree unless the bytes begin
// with one complete tree: junk and truncated data restore nothing, bytes after the tree are
// ignored. A property holding a number that is not finite is left out, so that it counts as
// absent and the rest of the tree still applies.
juce::ValueTree readSavedTree (const void* data, int sizeInBytes);

// The property `key` by JUCE's int conversion, limited to low..high. Nothing when it is absent
// or holds a number that int cannot hold: only a damaged or forged state holds one, converting
// such a double is undefined, and the setting then counts as absent.
std::optional<int> limitedInt (const juce::ValueTree& tree, const juce::Identifier& key, int low, int high);
} // namespace state

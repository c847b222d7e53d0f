#pragma once

#include <juce_data_structures/juce_data_structures.h>

namespace state
{
// The tree that a host hands back as saved state, or an invalid tree unless the bytes are
// exactly one complete tree: junk, truncated or padded data restores nothing.
juce::ValueTree readSavedTree (const void* data, int sizeInBytes);
} // namespace state

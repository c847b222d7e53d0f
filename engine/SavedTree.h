#pragma once

#include <juce_data_structures/juce_data_structures.h>

namespace state
{
// The tree that a host hands back as saved state, or an invalid tree unless the bytes are
// exactly one complete tree: junk, truncated or padded data restores nothing.
juce::ValueTree readSavedTree (const void* data, int sizeInBytes);

// A stored value by JUCE's int conversion, limited to low..high. A double is limited before it
// is converted, since converting one outside int's range (which only a damaged or forged state
// holds) is undefined; NaN gives low.
int limitedInt (const juce::var& value, int low, int high);
} // namespace state

#pragma once

#include <juce_core/juce_core.h>

namespace state
{
// A name as either plug-in keeps it: its well-formed UTF-8 characters in order, with every byte
// that is part of none left out. A saved state (damaged, forged or written by another program)
// and the clipboard may hand over any bytes, and JUCE compares, converts and saves text by
// trusting a lead byte: a name that holds such bytes would be one thing to JUCE and another to
// the fields, the slot and the next save. So a name is made well-formed where it comes in, and a
// name that already is comes back as it is, byte for byte.
juce::String wellFormedText (const juce::String& text);
} // namespace state

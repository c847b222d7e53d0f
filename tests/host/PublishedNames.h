#pragma once

#include <juce_core/juce_core.h>

namespace hosttest
{
// The names of the live relays in `group` (numbered from 0) as Veltrix reads them, from a
// process of its own, one after the other.
juce::String publishedNames (int group);
} // namespace hosttest

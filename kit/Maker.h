#pragma once

#include <juce_core/juce_core.h>

// The maker's credit that both editors print with their product and version, e.g.
// "KESTROVA · RELAY 1.2.1". Needs the version's compile definition (the veltrix_version target).
#ifndef VELTRIX_VERSION
#error "VELTRIX_VERSION is not defined: link the veltrix_version target"
#endif

namespace vorn::maker
{
inline const juce::String kName{ "KESTROVA" };
inline const juce::String kVersion{ VELTRIX_VERSION };

// Between the parts of a credit line.
inline const juce::String kSeparator{ juce::CharPointer_UTF8 (" \xc2\xb7 ") };
} // namespace vorn::maker

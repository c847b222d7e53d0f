#pragma once

#include "kit/NameLength.h"

#include <juce_core/juce_core.h>

#include <string>
#include <vector>

// Text pasted at the end of a name field as another program may hand it over: its bytes as they
// came, a lead byte last among them, and line breaks and tabs. The field lets in its well-formed
// characters on one line, within the field's limit.
namespace testsupport
{
struct PastedName
{
    const char* what;
    juce::String before;
    std::string pasted;
    juce::String after;
};

inline std::vector<PastedName> pastedNames()
{
    const auto nearlyFull = juce::String::repeatedString ("a", vorn::kMaxNameLength - 2);

    return {
        { "a lead byte last", "Kick ", "Snare\xF0", "Kick Snare" },
        { "a line break and a tab", "Kick ", "Snare\r\nHat\tRide", "Kick Snare  Hat Ride" },
        { "cut at the limit, a lead byte last", nearlyFull, "Snare\xE2", nearlyFull + "Sn" },
    };
}
} // namespace testsupport

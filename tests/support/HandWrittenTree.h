#pragma once

#include <juce_core/juce_core.h>

#include <utility>
#include <vector>

namespace testsupport
{
// A tree written field by field in JUCE's binary ValueTree stream form. Unlike a ValueTree it
// can hold a property name twice, as damaged or forged saved state may.
inline juce::MemoryBlock handWrittenTree (const char* type,
                                          const std::vector<std::pair<const char*, juce::var>>& properties,
                                          const std::vector<juce::MemoryBlock>& children = {})
{
    juce::MemoryBlock block;
    {
        juce::MemoryOutputStream out (block, false);
        out.writeString (type);
        out.writeCompressedInt ((int) properties.size());

        for (const auto& [name, value] : properties)
        {
            out.writeString (name);
            value.writeToStream (out);
        }

        out.writeCompressedInt ((int) children.size());

        for (const auto& child : children)
            out << child;
    }
    return block;
}
} // namespace testsupport

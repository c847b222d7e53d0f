#pragma once

#include <juce_core/juce_core.h>

#include <utility>
#include <vector>

namespace testsupport
{
using TreeProperties = std::vector<std::pair<const char*, juce::var>>;

// An array value of `items` empty items, one byte each in the stream: the cheapest way for a
// forged state to make the framework build millions of values.
inline juce::var arrayOf (int items)
{
    juce::Array<juce::var> array;
    array.resize (items);
    return array;
}

// A tree written field by field in JUCE's binary ValueTree stream form: `properties`, then
// `filler` int properties named "filler0", "filler1" and so on, then `children`. Unlike a
// ValueTree it can hold a property name twice, as damaged or forged saved state may, and it
// writes a tree of many properties at once, where a ValueTree searches them on every insert.
inline juce::MemoryBlock handWrittenTree (const char* type,
                                          const TreeProperties& properties,
                                          const std::vector<juce::MemoryBlock>& children = {},
                                          int filler = 0)
{
    juce::MemoryBlock block;
    {
        juce::MemoryOutputStream out (block, false);
        out.writeString (type);
        out.writeCompressedInt ((int) properties.size() + filler);

        for (const auto& [name, value] : properties)
        {
            out.writeString (name);
            value.writeToStream (out);
        }

        for (int i = 0; i < filler; ++i)
        {
            out.writeString ("filler" + juce::String (i));
            juce::var (i).writeToStream (out);
        }

        out.writeCompressedInt ((int) children.size());

        for (const auto& child : children)
            out << child;
    }
    return block;
}
} // namespace testsupport

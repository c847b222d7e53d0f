#pragma once

#include <juce_core/juce_core.h>

#include <string>
#include <utility>
#include <vector>

// Text of any bytes, as a damaged or forged project, or another process, may hand over: JUCE's
// conversions from text and its own state writer check or re-encode the bytes, so tests that
// need them as they are build them here.
namespace testsupport
{
// A string that holds `bytes` exactly, a zero among them included.
inline juce::String rawString (const std::string& bytes)
{
    return juce::String (juce::CharPointer_UTF8 (bytes.data()), juce::CharPointer_UTF8 (bytes.data() + bytes.size()));
}

// The bytes a string holds, up to its terminator.
inline std::string bytesOf (const juce::String& text)
{
    return text.toRawUTF8();
}

// A saved state of type `type` whose string properties hold their bytes exactly as given.
inline juce::MemoryBlock stateWithRawStrings (const char* type,
                                              const std::vector<std::pair<const char*, std::string>>& properties)
{
    constexpr int kStringMarker = 5;
    juce::MemoryBlock state;
    {
        juce::MemoryOutputStream out (state, false);
        out.writeString (type);
        out.writeCompressedInt ((int) properties.size());

        for (const auto& [name, bytes] : properties)
        {
            out.writeString (name);
            out.writeCompressedInt ((int) bytes.size() + 2); // the marker and the terminator
            out.writeByte (kStringMarker);
            out.write (bytes.data(), bytes.size());
            out.writeByte (0);
        }

        out.writeCompressedInt (0); // no children
    }
    return state;
}
} // namespace testsupport

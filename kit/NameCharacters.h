#pragma once

#include <juce_core/juce_core.h>

#include <cstddef>

namespace vorn
{
// A walk through the characters of a name, whatever bytes it holds. Names come from restored
// projects and from other processes, and may hold any bytes; JUCE's own step through a text
// trusts a lead byte and skips the bytes it announces unseen, past the end of the text when it
// stands last. This walk reads each byte only once the ones before it belong to a character, so
// it stops at the name's end, and passes over every byte that is part of no well-formed
// character (a bare or cut-short lead byte, an overlong form, a surrogate, 0xFF).
class NameCharacters
{
public:
    // The name must outlive the walk.
    explicit NameCharacters (const juce::String& name) noexcept : current (name.toRawUTF8()) {}

    // Moves to the next character; false at the end of the name.
    bool next() noexcept;

    // The character moved to, and its bytes in the name.
    juce::juce_wchar character() const noexcept;
    const char* bytes() const noexcept { return current; }
    std::size_t numBytes() const noexcept { return length; }

    // Whether the walk has passed over any byte so far.
    bool passedOver() const noexcept { return skipped; }

private:
    const char* current;
    std::size_t length = 0;
    bool skipped = false;
};
} // namespace vorn

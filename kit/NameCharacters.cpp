#include "NameCharacters.h"

#include "engine/relaylink/Utf8.h"

namespace vorn
{
bool NameCharacters::next() noexcept
{
    current += length;

    while (*current != 0)
    {
        length = relay::characterLength (current);

        if (length > 0)
            return true;

        ++current;
        skipped = true;
    }

    length = 0;
    return false;
}

// The bytes are a well-formed character, so JUCE's decoding reads none past them.
juce::juce_wchar NameCharacters::character() const noexcept
{
    return *juce::CharPointer_UTF8 (current);
}
} // namespace vorn

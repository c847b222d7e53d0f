#include "WellFormedText.h"

#include "engine/relaylink/Utf8.h"

#include <cstring>

namespace state
{
// The bytes are counted as held, up to the terminator: JUCE's own count decodes them first.
juce::String wellFormedText (const juce::String& text)
{
    const char* held = text.toRawUTF8();
    const auto length = std::strlen (held);

    if (relay::validUtf8Length (held, length) == length)
        return text;

    const auto kept = relay::wellFormedUtf8 (held, length);
    return juce::String::fromUTF8 (kept.data(), (int) kept.size());
}
} // namespace state

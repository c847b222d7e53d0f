#include "Utf8.h"

#include <limits>

namespace relay
{
namespace
{
    bool isContinuation (unsigned char byte) noexcept
    {
        return (byte & 0xC0u) == 0x80u;
    }

    struct SequenceRule
    {
        int length;                // bytes in the sequence, 0 = not a lead byte
        unsigned char secondLow;   // the allowed range of the second byte, which rules out
        unsigned char secondHigh;  // overlong forms, surrogates and code points past U+10FFFF
    };

    SequenceRule ruleFor (unsigned char lead) noexcept
    {
        if (lead < 0x80u)
            return { 1, 0, 0 };

        if (lead >= 0xC2u && lead <= 0xDFu)
            return { 2, 0x80u, 0xBFu };

        if (lead == 0xE0u)
            return { 3, 0xA0u, 0xBFu };

        if (lead == 0xEDu)
            return { 3, 0x80u, 0x9Fu };

        if (lead >= 0xE1u && lead <= 0xEFu)
            return { 3, 0x80u, 0xBFu };

        if (lead == 0xF0u)
            return { 4, 0x90u, 0xBFu };

        if (lead >= 0xF1u && lead <= 0xF3u)
            return { 4, 0x80u, 0xBFu };

        if (lead == 0xF4u)
            return { 4, 0x80u, 0x8Fu };

        return { 0, 0, 0 };
    }

    // Length of the well-formed sequence at `at`, or 0, where at most `available` bytes may be
    // read. Each byte is read only once the one before it has passed, and a zero never passes as
    // a continuation, so in a zero-terminated text no read goes past the terminator.
    std::size_t sequenceLength (const unsigned char* at, std::size_t available) noexcept
    {
        const auto rule = ruleFor (at[0]);

        if (rule.length <= 1)
            return (std::size_t) rule.length;

        if ((std::size_t) rule.length > available)
            return 0;

        if (at[1] < rule.secondLow || at[1] > rule.secondHigh)
            return 0;

        for (int i = 2; i < rule.length; ++i)
            if (! isContinuation (at[i]))
                return 0;

        return (std::size_t) rule.length;
    }
} // namespace

std::size_t utf8CutLength (const char* bytes, std::size_t length, std::size_t maxBytes) noexcept
{
    if (length <= maxBytes)
        return length;

    const auto* u = reinterpret_cast<const unsigned char*> (bytes);

    for (std::size_t k = maxBytes; k >= 1; --k)
        if (! isContinuation (u[k]))
            return k;

    return 0;
}

std::size_t validUtf8Length (const char* bytes, std::size_t length) noexcept
{
    const auto* u = reinterpret_cast<const unsigned char*> (bytes);
    std::size_t at = 0;

    while (at < length)
    {
        const auto n = sequenceLength (u + at, length - at);

        if (n == 0)
            break;

        at += n;
    }

    return at;
}

std::size_t characterLength (const char* text) noexcept
{
    const auto* u = reinterpret_cast<const unsigned char*> (text);
    return *u == 0 ? 0 : sequenceLength (u, std::numeric_limits<std::size_t>::max());
}

std::string wellFormedUtf8 (const char* bytes, std::size_t length)
{
    const auto* u = reinterpret_cast<const unsigned char*> (bytes);
    std::string text;
    text.reserve (length);

    for (std::size_t at = 0; at < length;)
    {
        const auto n = sequenceLength (u + at, length - at);

        if (n == 0)
        {
            ++at;  // starts no character: left out, and the next byte is tried on its own
            continue;
        }

        text.append (bytes + at, n);
        at += n;
    }

    return text;
}
} // namespace relay

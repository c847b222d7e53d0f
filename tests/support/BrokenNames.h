#pragma once

#include <string>
#include <vector>

// Names with bytes that form no UTF-8 character, as a damaged or forged project may hold them,
// and what either plug-in keeps of each: its well-formed characters in order.
namespace testsupport
{
struct BrokenName
{
    const char* what;
    std::string stored;
    std::string kept;
};

inline const std::vector<BrokenName>& brokenNames()
{
    using namespace std::string_literals;

    static const std::vector<BrokenName> names{
        { "a bare 0xFF last", "Bass\xFF", "Bass" },
        { "a four-byte character cut short at the end", "Bass\xF0\x9F", "Bass" },
        { "a lead byte last", "Bass\xE0", "Bass" },
        { "a lead byte inside", "Bass\xF0Snare", "BassSnare" },
        { "a lead byte that decodes as a tab, alone", "\xC9", "" },
        { "stray continuation bytes first", "\x80\xBF" "abc", "abc" },
        { "an overlong zero inside", "Kick\xC0\x80Snare", "KickSnare" },
        { "overlong forms and a lone surrogate", "\xC0\xAF" "Ki\xED\xA0\x80" "ck\xE0\x80\xAF", "Kick" },
        { "a zero inside: the name ends there", "Kick\0\xF0"s, "Kick" },
        { "a long name with a bad byte at the start", "\xFF" + std::string (2000, 'a'), std::string (2000, 'a') },
    };

    return names;
}
} // namespace testsupport
